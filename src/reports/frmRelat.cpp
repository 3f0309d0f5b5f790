#include "reports/frmRelat.h"
#include "data_access/Database.h"
#include "data_access/LogAtividade.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/core/Clock.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "reports/CatalogoRelatorios.h"
#include "reports/PainelRelatorio.h"
#include "forms/DataCombo.h"
#include "forms/FormHelper.h"
#include "shell/funcs.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const QString kNenhum = QStringLiteral("Nenhum relatório foi selecionado");
}  // namespace

frmRelat::frmRelat(QWidget* parent) : QWidget(parent), crystalReport_(report::createEngine()) {
    setObjectName(QStringLiteral("frmRelat"));
    setWindowTitle(QStringLiteral("Relatórios"));
    base_ = new FormHelper(*this, FormHelper::Conta);
    base_->setCarga([this] { Form_Load(); });
    construir();
}

frmRelat::~frmRelat() = default;

// ------------------------------------------------------------------------------ layout
namespace {
constexpr int kAlturaMaximaPaineis = 520;
}

void frmRelat::construir() {
    auto* principal = new QHBoxLayout(this);

    auto* fraLista = new QGroupBox(QStringLiteral("Relatórios Disponíveis"), this);
    auto* ll = new QVBoxLayout(fraLista);
    ll->addWidget(new QLabel(QStringLiteral("Lista"), fraLista));
    lstRelat_ = new QListWidget(fraLista);
    lstRelat_->setObjectName(QStringLiteral("lstRelat"));
    // Long report names wrap instead of widening the window.
    lstRelat_->setWordWrap(true);
    lstRelat_->setResizeMode(QListView::Adjust);
    lstRelat_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ll->addWidget(lstRelat_, 1);
    // About 50 characters wide: long names and descriptions wrap instead of widening the window.
    lstRelat_->setMinimumWidth(lstRelat_->fontMetrics().averageCharWidth() * 50);
    ll->addWidget(new QLabel(QStringLiteral("Descrição"), fraLista));
    lblDesc_ = new QLabel(fraLista);
    lblDesc_->setObjectName(QStringLiteral("lblDesc"));
    lblDesc_->setWordWrap(true);
    lblDesc_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblDesc_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDesc_->setMinimumHeight(lblDesc_->fontMetrics().lineSpacing() * 6);
    ll->addWidget(lblDesc_);
    principal->addWidget(fraLista);

    auto* fraFiltros = new QGroupBox(QStringLiteral("Filtros"), this);
    auto* lf = new QVBoxLayout(fraFiltros);
    lblMensagemRelat_ = new QLabel(kNenhum, fraFiltros);
    lblMensagemRelat_->setObjectName(QStringLiteral("lblMensagemRelat"));
    lf->addWidget(lblMensagemRelat_);
    // The panels stacked in one place: the window is as large as the largest from the start,
    // and choosing a report never resizes or squeezes it.
    pilha_ = new QStackedWidget(fraFiltros);
    pilha_->addWidget(new QWidget(pilha_));   // no report chosen
    for (const auto& [nome, fabrica] : CatalogoRelatorios::paineis()) {
        PainelRelatorio* p = fabrica(pilha_);
        // The blocks keep their own heights at the top; the room left stays below them.
        if (auto* g = qobject_cast<QGridLayout*>(p->layout()))
            g->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), g->rowCount(), 0, 1, 2);
        pilha_->addWidget(p);
        paineis_ << p;
    }
    // In a small workspace the tallest panels scroll rather than being squeezed or cut.
    auto* rolagem = new QScrollArea(fraFiltros);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setWidget(pilha_);
    rolagem->setMinimumWidth(pilha_->minimumSizeHint().width() + rolagem->verticalScrollBar()->sizeHint().width());
    // Tall enough for the tallest panel, up to what a 1024x768 workspace leaves the window.
    rolagem->setMinimumHeight(qMin(pilha_->sizeHint().height(), kAlturaMaximaPaineis));
    lf->addWidget(rolagem, 1);
    auto* cmdImprime = new QPushButton(fraFiltros);
    cmdImprime->setObjectName(QStringLiteral("cmdImprime"));
    cmdImprime->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    cmdImprime->setToolTip(QStringLiteral("Imprimir"));
    lf->addWidget(cmdImprime, 0, Qt::AlignRight);
    principal->addWidget(fraFiltros, 1);

    auto* fraAcoes = new QWidget(this);
    auto* la = new QVBoxLayout(fraAcoes);
    auto botao = [&](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, fraAcoes);
        b->setObjectName(QString::fromLatin1(nome));
        la->addWidget(b);
        return b;
    };
    QPushButton* cmdLimpar = botao("cmdLimpar", QStringLiteral("&Limpar"));
    QPushButton* cmdSair = botao("cmdSair", QStringLiteral("Sai&r"));
    botao("cmdAjuda", QStringLiteral("&Ajuda"));   // no action
    la->addStretch();
    principal->addWidget(fraAcoes);

    connect(cmdImprime, &QPushButton::clicked, this, [this] { cmdImprime_Click(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { cmdLimpar_Click(); });
    connect(cmdSair, &QPushButton::clicked, this, &QWidget::close);
    // Escape leaves the window as "Sai&r" does (the button keeps its Alt+R).
    auto* esc = new QShortcut(Qt::Key_Escape, this, this, [cmdSair] { cmdSair->click(); });
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(lstRelat_, &QListWidget::currentRowChanged, this, [this] { lstRelat_Click(); });
}

// ------------------------------------------------------------------------------ load
void frmRelat::Form_Load() {
    // A failure stops the load with the general box; the window opens with what was filled
    // and is not counted among the open windows.
    const bool ok = FormHelper::operacao([this] {
        move(3, 3);   // 50 twips from the top left of the main window's client area
        adjustSize();   // the size the layout asks for, before the frame is measured around it
        carregarListas();
        montarCatalogo();
    });
    if (!ok) {
        base_->setContagem(FormHelper::NaoConta);
        return;
    }
    cmdLimpar_Click();
}

void frmRelat::carregarListas() {
    ui::Hourglass ampulheta;
    cConexaoSQL& cx = database::shared();
    const QString dados = database::connection(database::Base::Dados);
    const QString acesso = database::connection(database::Base::Acesso);

    // Plan types: the same items in each list.
    QList<QComboBox*> planos;
    for (PainelRelatorio* p : paineis_) planos << p->planos();
    for (QComboBox* c : planos) c->clear();
    Recordset tp = cx.ExecutarSpSQL(QStringLiteral("CNC_CONS_TIPO_PLANO NULL"), dados);
    if (tp.isOpen() && tp.recordCount() > 0)
        for (tp.moveFirst(); !tp.isEOF(); tp.moveNext())
            for (QComboBox* c : planos)
                c->addItem(tp.text(QStringLiteral("TP_Descricao")).trimmed(),
                           PainelRelatorio::numeroInicial(tp.text(QStringLiteral("TP_Codigo"))));
    for (QComboBox* c : planos) c->setCurrentIndex(-1);

    const QDate hoje = Clock::today();
    for (QDateEdit* d : findChildren<QDateEdit*>()) d->setDate(hoje);

    // Each kind of list asked once, in order, and bound to every list of that kind.
    const bool admin = funcs::fnUsuarioAdmin(globals::gsUsuario);
    sListaLojasUsuario.clear();
    for (int k = 0; k < kListasRelatorio; ++k) {
        const auto tipo = ListaRelatorio(k);
        QList<QComboBox*> listas;
        for (PainelRelatorio* p : paineis_)
            for (const PainelRelatorio::Lista& l : p->listas())
                if (l.tipo == tipo) listas << l.combo;
        if (listas.isEmpty()) continue;
        Recordset rs;
        if (tipo == ListaRelatorio::Administradora) {
            rs = cx.ExecutarSpSQL(admin ? QStringLiteral("CNC_CONS_ADMIN NULL, NULL")
                                        : QStringLiteral("CNC_CONS_ADMIN_POR_USUARIO NULL, NULL, ") + modDralo::fnAspas(globals::gsUsuario),
                                  acesso);
        } else if (tipo == ListaRelatorio::Loja && admin) {
            rs = cx.ExecutarSpSQL(QStringLiteral("CNC_CONS_LOJA NULL, NULL, NULL, NULL"), dados);
        } else if (tipo == ListaRelatorio::Loja) {
            sListaLojasUsuario = funcs::FC_Lista_Loja_Usuario(globals::gsUsuario);
            // A user without top stores sees no store, without asking the base for "IN()".
            if (sListaLojasUsuario == QStringLiteral("NULL")) {
                for (QComboBox* c : listas) c->clear();
                continue;
            }
            rs = cx.ExecutarSpSQL(QStringLiteral("CNC_CONS_LOJA_USUARIO_IN IN(") + sListaLojasUsuario + u')', dados);
        } else {
            rs = cx.ExecutarSpSQL(chamadaDaLista(tipo), dados);
        }
        for (QComboBox* c : listas) DataCombo::definirOrigem(*c, rs);
    }
    for (PainelRelatorio* p : paineis_) p->carregar();
}

void frmRelat::montarCatalogo() {
    lstRelat_->clear();
    for (const CatalogoRelatorios::Entrada& e : CatalogoRelatorios::entradas()) {
        // A failing existence question ends the load; a failing grant question only skips.
        if (!funcs::FC_Existe_Opcao_Menu(QString::number(e.codigo))) continue;
        if (!funcs::FC_Verifica_Acesso(globals::gsUsuario, e.codigo)) continue;
        auto* item = new QListWidgetItem(e.texto, lstRelat_);
        item->setData(Qt::UserRole, e.codigo);
    }
}

// ------------------------------------------------------------------------------ handlers
qint32 frmRelat::codigoEscolhido() const {
    const int i = lstRelat_->currentRow();
    return i < 0 ? 0 : lstRelat_->item(i)->data(Qt::UserRole).toInt();
}

void frmRelat::lstRelat_Click() {
    FormHelper::operacao([this] {
        pilha_->setCurrentIndex(0);
        const qint32 codigo = codigoEscolhido();
        if (codigo == 0) return;
        if (const CatalogoRelatorios::Entrada* e = CatalogoRelatorios::entrada(codigo)) {
            PainelRelatorio* p = CatalogoRelatorios::painel(*this, e->painel);
            pilha_->setCurrentWidget(p);
            lblDesc_->setText(e->descricao);
            if (const CatalogoRelatorios::Escolha escolha = CatalogoRelatorios::escolha(codigo)) escolha(*p);
        }
        lblMensagemRelat_->hide();
    });
}

void frmRelat::cmdLimpar_Click() {
    FormHelper::operacao([this] { limpar(); });
}

void frmRelat::limpar() {
    // Through the view, so that the list taking the focus does not choose its first report.
    lstRelat_->setCurrentIndex(QModelIndex());
    lstRelat_->clearSelection();
    lstRelat_Click();
    for (PainelRelatorio* p : paineis_) p->limpar();
    lblMensagemRelat_->setText(kNenhum);
    lblMensagemRelat_->show();
    lblDesc_->clear();
    pilha_->setCurrentIndex(0);
}

// ------------------------------------------------------------------------------ run
void frmRelat::cmdImprime_Click() {
    FormHelper::operacao([this] {
        const ParametrosRelatorio::ContextoRelatorio ctx = ParametrosRelatorio::fnContextoRelatorio();
        const qint32 codigo = codigoEscolhido();
        if (codigo == 0) return;
        const CatalogoRelatorios::Ramo ramo = CatalogoRelatorios::ramo(codigo);
        const CatalogoRelatorios::Entrada* e = CatalogoRelatorios::entrada(codigo);
        if (!ramo || !e) return;
        if (!ramo(*this, ctx, *crystalReport_)) return;
        if (e->codigoLog != 0)
            sbGravaLogAtividade(globals::gsUsuario, e->codigoLog, QString(), nullptr, QString(), QString());
    });
}

void frmRelat::sbMostraErroRelatorio(const QString& sNumero, const QString& sDescricao) {
    ui::restorePointer();
    ui::MsgBox(QStringLiteral("Erro: ") + sNumero + QStringLiteral(" - Descrição: ") + sDescricao);
}
