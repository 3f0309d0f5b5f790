#include "reports/frmRelat.h"
#include "session/Envio.h"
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
#include "forms/JanelaMdi.h"
#include "forms/Layout.h"
#include "session/funcs.h"
#include "session/Visibilidade.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>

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
    using namespace forms::layout;
    // The panels stacked in one place: the window is as large as the largest from the start,
    // and choosing a report never resizes or squeezes it. Their blocks are laid out with the
    // window, so that their controls follow the list in the tab order.
    pilha_ = new QStackedWidget;
    pilha_->addWidget(new QWidget(pilha_));   // no report chosen
    for (const auto& [nome, fabrica] : CatalogoRelatorios::paineis()) {
        PainelRelatorio* p = fabrica(pilha_);
        pilha_->addWidget(p);
        paineis_ << p;
    }
    // In a small workspace the tallest panels scroll rather than being squeezed or cut.
    auto* rolagem = new QScrollArea;
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setFocusPolicy(Qt::NoFocus);
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setWidget(pilha_);
    Item paineis(rolagem);
    for (PainelRelatorio* p : paineis_) paineis.pages.append({p, std::make_shared<Layout>(p->disposicao())});

    Row {
        Group("Relatórios Disponíveis", Column {
            "Lista",
            Grow(Control<QListWidget>("lstRelat").bind(lstRelat_).with([](QListWidget& l) {
                // Long report names wrap instead of widening the window: about 50 characters wide.
                l.setWordWrap(true);
                l.setResizeMode(QListView::Adjust);
                l.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                l.setMinimumWidth(l.fontMetrics().averageCharWidth() * 50);
            })),
            "Descrição",
            Label("lblDesc", QString()).bind(lblDesc_).with([](QLabel& d) {
                d.setWordWrap(true);
                d.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                d.setAlignment(Qt::AlignLeft | Qt::AlignTop);
                d.setMinimumHeight(d.fontMetrics().lineSpacing() * 6);
            }),
        }),
        Grow(Group("Filtros", Column {
            Label("lblMensagemRelat", kNenhum).bind(lblMensagemRelat_),
            Grow(paineis),
            Row { st, PrintButton().onClicked([this] { cmdImprime_Click(); }) },
        })),
        Column {
            Button("cmdLimpar", "&Limpar").onClicked([this] { cmdLimpar_Click(); }),
            // Not the window's Escape: a key pressed to close a preview must never close the
            // window and lose every filter typed.
            Button("cmdSair", "Sai&r").onClicked([this] { close(); }),
            Button("cmdAjuda", "&Ajuda").enabled(false),
            st,
        },
    }.attachTo(this);
    connect(lstRelat_, &QListWidget::currentRowChanged, this, [this] { lstRelat_Click(); });

    rolagem->setMinimumWidth(pilha_->minimumSizeHint().width() + rolagem->verticalScrollBar()->sizeHint().width());
    // Tall enough for the tallest panel, up to what a 1024x768 workspace leaves the window.
    rolagem->setMinimumHeight(qMin(pilha_->sizeHint().height(), kAlturaMaximaPaineis));
}

// ------------------------------------------------------------------------------ load
void frmRelat::Form_Load() {
    // A failure stops the load with the general box; the window opens with what was filled
    // and is not counted among the open windows.
    const bool ok = FormHelper::operacao([this] {
        forms::posicionar(*this, 50);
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
    // The reference lists (plan types, statuses, exporters, products, reasons) carry no
    // administrator or store; the administrators and stores come from the rule's loaders.
    const auto lista = [](const QString& chamada) { return database::onData(database::Envio::semLoja(chamada)); };

    // Plan types: the same items in each list.
    QList<QComboBox*> planos;
    for (PainelRelatorio* p : paineis_) planos << p->planos();
    for (QComboBox* c : planos) c->clear();
    odbc::Recordset tp = lista(QStringLiteral("CNC_CONS_TIPO_PLANO NULL"));
    if (tp.isOpen() && tp.recordCount() > 0)
        for (tp.moveFirst(); !tp.isEOF(); tp.moveNext())
            for (QComboBox* c : planos)
                c->addItem(tp.text(QStringLiteral("TP_Descricao")).trimmed(),
                           PainelRelatorio::numeroInicial(tp.text(QStringLiteral("TP_Codigo"))));
    for (QComboBox* c : planos) c->setCurrentIndex(-1);

    const QDate hoje = Clock::today();
    for (QDateEdit* d : findChildren<QDateEdit*>()) d->setDate(hoje);

    // Each kind of list asked once, in order, and bound to every list of that kind: the user's
    // administrators and every one of his stores, active or not.
    for (int k = 0; k < kListasRelatorio; ++k) {
        const auto tipo = ListaRelatorio(k);
        QList<QComboBox*> listas;
        for (PainelRelatorio* p : paineis_)
            for (const PainelRelatorio::Lista& l : p->listas())
                if (l.tipo == tipo) listas << l.combo;
        if (listas.isEmpty()) continue;
        const odbc::Recordset rs = tipo == ListaRelatorio::Administradora ? funcs::administradorasVisiveis()
                                   : tipo == ListaRelatorio::Loja ? funcs::lojasVisiveis(funcs::QuaisLojas::Todas)
                                                                  : lista(chamadaDaLista(tipo));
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
