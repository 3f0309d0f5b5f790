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
#include "reports/PaineisRelatorio.h"
#include "shell/DataCombo.h"
#include "shell/ErrorBoxes.h"
#include "shell/FormBase.h"
#include "shell/funcs.h"
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

using PaineisRelatorio::PainelPeriodo;

namespace {

const QString kNenhum = QStringLiteral("Nenhum relatório foi selecionado");

// The numbers of the panels and of their shared controls.
QStringList nomes(const QString& prefixo, std::initializer_list<int> numeros) {
    QStringList r;
    for (int n : numeros) r << prefixo + QString::number(n);
    return r;
}

// The statuses, exporters, products, administrators, stores and justifications, each call
// bound to every list of its row.
struct ListaCarga {
    QString chamada;   // empty: computed (administrators, stores)
    QStringList listas;
};

QRadioButton* opcao(QWidget* pai, QLayout* l, const QString& nome, const QString& texto) {
    auto* o = new QRadioButton(texto, pai);
    o->setObjectName(nome);
    l->addWidget(o);
    return o;
}

QCheckBox* caixa(QWidget* pai, QLayout* l, const QString& nome, const QString& texto, bool marcada = false) {
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(nome);
    c->setChecked(marcada);
    l->addWidget(c);
    return c;
}

// A frame of two exclusive options "(0)" and "(1)".
QGroupBox* duasOpcoes(QWidget* pai, const QString& titulo, const QString& nome, const QString& a, const QString& b) {
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(QStringLiteral("fra") + nome);
    auto* l = new QHBoxLayout(g);
    opcao(g, l, nome + QStringLiteral("(0)"), a)->setChecked(true);
    opcao(g, l, nome + QStringLiteral("(1)"), b);
    return g;
}

bool numerico(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    if (!ok) QLocale::c().toDouble(t, &ok);
    return ok;
}

// The leading number of a text ("5 " reads 5, blanks read 0).
int numeroInicial(const QString& texto) {
    const QString t = texto.trimmed();
    int i = 0;
    while (i < t.size() && t[i].isDigit()) ++i;
    return t.left(i).toInt();
}

}  // namespace

frmRelat::frmRelat(QWidget* parent) : QWidget(parent), crystalReport_(report::createEngine()) {
    setObjectName(QStringLiteral("frmRelat"));
    setWindowTitle(QStringLiteral("Relatórios"));
    base_ = new FormBase(*this, FormBase::Conta);
    base_->setCarga([this] { Form_Load(); });
    construir();
}

frmRelat::~frmRelat() = default;

PainelPeriodo* frmRelat::periodo(const QString& nomeInicio) const {
    return findChild<PainelPeriodo*>(QStringLiteral("fra") + nomeInicio);
}

// ------------------------------------------------------------------------------ layout
void frmRelat::construir() {
    auto* principal = new QHBoxLayout(this);

    auto* fraLista = new QGroupBox(QStringLiteral("Relatórios Disponíveis"), this);
    auto* ll = new QVBoxLayout(fraLista);
    ll->addWidget(new QLabel(QStringLiteral("Lista"), fraLista));
    lstRelat_ = new QListWidget(fraLista);
    lstRelat_->setObjectName(QStringLiteral("lstRelat"));
    ll->addWidget(lstRelat_, 1);
    ll->addWidget(new QLabel(QStringLiteral("Descrição"), fraLista));
    lblDesc_ = new QLabel(fraLista);
    lblDesc_->setObjectName(QStringLiteral("lblDesc"));
    lblDesc_->setWordWrap(true);
    ll->addWidget(lblDesc_);
    principal->addWidget(fraLista, 1);

    auto* fraFiltros = new QGroupBox(QStringLiteral("Filtros"), this);
    auto* lf = new QVBoxLayout(fraFiltros);
    lblMensagemRelat_ = new QLabel(kNenhum, fraFiltros);
    lblMensagemRelat_->setObjectName(QStringLiteral("lblMensagemRelat"));
    lf->addWidget(lblMensagemRelat_);

    // One builder per kind of block; each panel lists its blocks.
    QWidget* p = nullptr;
    QGridLayout* g = nullptr;
    auto painel = [&](const QString& nome) {
        p = new QWidget(fraFiltros);
        p->setObjectName(nome);
        p->hide();
        g = new QGridLayout(p);
        lf->addWidget(p);
        paineis_ << p;
    };
    auto bloco = [&](QWidget* w) { g->addWidget(w, g->rowCount(), 0, 1, 2); };
    auto linha = [&]() {
        auto* w = new QWidget(p);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        bloco(w);
        return std::pair<QWidget*, QHBoxLayout*>(w, l);
    };
    auto admin = [&](int n) { PaineisRelatorio::novaLista(p, *g, QStringLiteral("Administradora:"), QStringLiteral("dcAdmin%1").arg(n), "Adm_Nome_Administradora", "Adm_Codigo_Admin"); };
    auto loja = [&](int n) { PaineisRelatorio::novaLista(p, *g, QStringLiteral("Loja:"), QStringLiteral("dcLoja%1").arg(n), "Loj_Nome_Loja", "Loj_Numero_Loja"); };
    auto produto = [&](int n) { PaineisRelatorio::novaLista(p, *g, QStringLiteral("Produto:"), QStringLiteral("dcProduto%1").arg(n), "Prod_Nome_Produto", "Prod_Codigo"); };
    auto plano = [&](int i, const QString& rotulo = QStringLiteral("Tipo Plano:")) {
        auto* c = new QComboBox(p);
        c->setObjectName(QStringLiteral("cboTipoPlano(%1)").arg(i));
        c->setEditable(true);
        const int r = g->rowCount();
        g->addWidget(new QLabel(rotulo, p), r, 0);
        g->addWidget(c, r, 1);
    };
    auto status = [&](QWidget* pai, QGridLayout& gg, const QString& rotulo, const QString& nome) {
        PaineisRelatorio::novaLista(pai, gg, rotulo, nome, "SC_Descricao", "SC_Codigo");
    };
    auto conciliacao = [&](int n) {
        auto* fr = new QGroupBox(QStringLiteral("Filtros Por Tipo de Conciliação"), p);
        auto* gg = new QGridLayout(fr);
        status(fr, *gg, QStringLiteral("Movimento de Vendas (MV):"), QStringLiteral("dcConcMV%1").arg(n));
        status(fr, *gg, QStringLiteral("Movimento Financeiro (MF):"), QStringLiteral("dcConcMF%1").arg(n));
        status(fr, *gg, QStringLiteral("Movimento Banco (MB):"), QStringLiteral("dcConcMB%1").arg(n));
        bloco(fr);
    };
    auto exportacao = [&](int n) {
        auto* fr = new QGroupBox(p);
        fr->setObjectName(QStringLiteral("fraExportacao%1").arg(n));
        auto* gg = new QGridLayout(fr);
        auto* chk = new QCheckBox(QStringLiteral("Filtrar Por Status da Exportação e Exportador"), fr);
        chk->setObjectName(QStringLiteral("chkFiltroExportacao%1").arg(n));
        gg->addWidget(chk, 0, 0, 1, 2);
        auto* o = new QWidget(fr);
        auto* lo = new QHBoxLayout(o);
        opcao(o, lo, QStringLiteral("optStatusExportacao%1(0)").arg(n), QStringLiteral("Registros Não Exportados"))->setChecked(true);
        opcao(o, lo, QStringLiteral("optStatusExportacao%1(1)").arg(n), QStringLiteral("Registros Exportados"));
        gg->addWidget(o, 1, 0, 1, 2);
        PaineisRelatorio::novaLista(fr, *gg, QStringLiteral("Exportador:"), QStringLiteral("dcExportador%1").arg(n),
                                    "ArqS_Nome_Exportacao", "ArqS_Num_Exportador");
        bloco(fr);
        // The box of the instalment-sales panel has no handler: its choices stay enabled.
        if (n != 12) connect(chk, &QCheckBox::toggled, this, [this, n] { exportacaoMudou(n); });
    };
    auto tipoRelatorio = [&](int n) {
        QGroupBox* fr = duasOpcoes(p, QStringLiteral("Tipo de Relatório"), QStringLiteral("optTipoRelatorio%1").arg(n),
                                   QStringLiteral("Analitico"), QStringLiteral("Sintético"));
        bloco(fr);
        return fr;
    };
    auto periodo = [&](const QString& titulo, const QString& chk, const QString& ini, const QString& fim,
                       const QString& formato = QStringLiteral("dd/MM/yyyy")) {
        auto* fr = new PainelPeriodo(p, titulo, chk, ini, fim, formato);
        bloco(fr);
        return fr;
    };
    auto dataAvulsa = [&](const QString& rotulo, const QString& nome, const QString& formato = QStringLiteral("dd/MM/yyyy")) {
        const int r = g->rowCount();
        g->addWidget(new QLabel(rotulo, p), r, 0);
        g->addWidget(PaineisRelatorio::novaData(p, nome, formato), r, 1);
    };
    auto dataContabTrans = [&](QWidget* fr, const QString& contab, const QString& trans) {
        auto* l = static_cast<QHBoxLayout*>(fr->layout());
        auto* w = new QWidget(fr);
        auto* lo = new QVBoxLayout(w);
        opcao(w, lo, contab, QStringLiteral("Dt Contábil"));
        opcao(w, lo, trans, QStringLiteral("Dt Transação"))->setChecked(true);
        l->addWidget(w);
    };
    auto caixaTexto = [&](const QString& rotulo, const QString& nome) {
        auto* t = new QLineEdit(p);
        t->setObjectName(nome);
        const int r = g->rowCount();
        g->addWidget(new QLabel(rotulo, p), r, 0);
        g->addWidget(t, r, 1);
        return t;
    };

    // framFiltros0 (4610)
    painel(QStringLiteral("framFiltros0"));
    admin(0); loja(0); plano(0, QStringLiteral("Tipo Plano :"));
    caixaTexto(QStringLiteral("Intervalo de Valor:"), QStringLiteral("txtIntervaloValor0"))->installEventFilter(this);
    {
        auto* fr = new QGroupBox(QStringLiteral("Valores"), p);
        auto* l = new QHBoxLayout(fr);
        auto* chk = caixa(fr, l, QStringLiteral("chkValores0"), QString());
        auto* ini = new QLineEdit(fr);
        ini->setObjectName(QStringLiteral("txtValorInic0"));
        auto* fim = new QLineEdit(fr);
        fim->setObjectName(QStringLiteral("txtValorFim0"));
        l->addWidget(new QLabel(QStringLiteral("de:"), fr));
        l->addWidget(ini);
        l->addWidget(new QLabel(QStringLiteral("até:"), fr));
        l->addWidget(fim);
        ini->setEnabled(false);
        fim->setEnabled(false);
        ini->installEventFilter(this);
        connect(chk, &QCheckBox::toggled, this, [ini, fim](bool m) {
            fim->setEnabled(m);
            ini->setEnabled(m);
            if (m) ini->setFocus();
        });
        // Checked at every change of the text, not on leaving the box.
        connect(fim, &QLineEdit::textChanged, this, [this, fim] { valorNumerico(*fim); });
        bloco(fr);
    }
    periodo(QStringLiteral("Período"), QStringLiteral("chkPeriodo0"), QStringLiteral("dtpDataInic0"), QStringLiteral("dtpDataFim0"));

    // framFiltros1 (4611, 4637, 4638)
    painel(QStringLiteral("framFiltros1"));
    admin(1); loja(1); produto(1);
    status(p, *g, QStringLiteral("Movimento de Vendas (MV):"), QStringLiteral("dcConcMV1"));
    plano(1);
    dataContabTrans(periodo(QStringLiteral("Período"), QStringLiteral("chkPeriodo1"), QStringLiteral("dtpDataInic1"),
                            QStringLiteral("dtpDataFim1")),
                    QStringLiteral("OptRelSinteticoPorDataContab"), QStringLiteral("OptRelSinteticoPorDataTrans"));

    // framFiltros2 (4612)
    painel(QStringLiteral("framFiltros2"));
    admin(2); loja(2); produto(2); plano(2);
    conciliacao(2);
    exportacao(2);
    {
        auto* fr = periodo(QStringLiteral("Período"), QStringLiteral("chkPeriodo2"), QStringLiteral("dtpDataInic2"),
                           QStringLiteral("dtpDataFim2"));
        dataContabTrans(fr, QStringLiteral("OptRelEstratifPorDataContab"), QStringLiteral("OptRelEstratifPorDataTrans"));
        auto [w, l] = linha();
        caixa(w, l, QStringLiteral("chkQuebraEstratificacao"), QStringLiteral("Quebra Por Data"));
        caixa(w, l, QStringLiteral("chkEscondeDetalhe"), QStringLiteral("Esconde Detalhe"));
    }

    // framFiltros3 (4613)
    painel(QStringLiteral("framFiltros3"));
    admin(3); loja(3); produto(3); plano(3);
    conciliacao(3);
    exportacao(3);
    tipoRelatorio(3);
    periodo(QStringLiteral("Período"), QStringLiteral("chkPeriodo3"), QStringLiteral("dtpDataInic3"), QStringLiteral("dtpDataFim3"));

    // framFiltros4 (4614), framFiltros5 (4615)
    painel(QStringLiteral("framFiltros4"));
    admin(4); loja(4);
    tipoRelatorio(4);
    periodo(QStringLiteral("Período"), QStringLiteral("chkPeriodo4"), QStringLiteral("dtpDataInic4"), QStringLiteral("dtpDataFim4"));
    painel(QStringLiteral("framFiltros5"));
    admin(5); loja(5); produto(5);
    tipoRelatorio(5);
    periodo(QStringLiteral("Período"), QStringLiteral("chkPeriodo5"), QStringLiteral("dtpDataInic5"), QStringLiteral("dtpDataFim5"));

    // framFiltros6 (4616, 4617, 4618)
    painel(QStringLiteral("framFiltros6"));
    admin(6); loja(6); produto(6); plano(5);
    conciliacao(6);
    exportacao(6);
    tipoRelatorio(6);
    periodo(QStringLiteral("Período"), QStringLiteral("chkPeriodo6"), QStringLiteral("dtpDataInic6"), QStringLiteral("dtpDataFim6"));

    // framFiltros9 (4619)
    painel(QStringLiteral("framFiltros9"));
    admin(9); loja(9); produto(9); plano(6);
    tipoRelatorio(9);
    periodo(QStringLiteral("Período de Pagamento"), QStringLiteral("chkPeriodo9"), QStringLiteral("dtpDataInic9"),
            QStringLiteral("dtpDataFim9"));
    periodo(QStringLiteral("Período de Movimento"), QStringLiteral("chkPeriodo92"), QStringLiteral("dtpDataInic91"),
            QStringLiteral("dtpDataFim92"));

    // framFiltros10 (4620, 4621, 4622)
    painel(QStringLiteral("framFiltros10"));
    admin(10); loja(10); produto(10); plano(7);
    conciliacao(10);
    exportacao(10);
    {
        auto* c = new QComboBox(p);
        c->setObjectName(QStringLiteral("cmbVisualizar"));
        const QStringList itens = {QStringLiteral("Quantidade"), QStringLiteral("Valor Bruto"), QStringLiteral("Ticket Medio"),
                                   QStringLiteral("Venda líquida"), QStringLiteral("Volume de Tarifa")};
        for (int i = 0; i < itens.size(); ++i) c->addItem(itens[i], i);
        c->setCurrentIndex(-1);
        const int r = g->rowCount();
        g->addWidget(new QLabel(QStringLiteral("Visualizar por:"), p), r, 0);
        g->addWidget(c, r, 1);
    }
    periodo(QStringLiteral("Período"), QStringLiteral("chkPeriodo10"), QStringLiteral("dtpDataInic10"), QStringLiteral("dtpDataFim10"));
    {
        QGroupBox* fr = tipoRelatorio(10);
        auto* sub = new QWidget(fr);
        sub->setObjectName(QStringLiteral("Frame14"));
        auto* l = new QHBoxLayout(sub);
        opcao(sub, l, QStringLiteral("optAdmProd10(0)"), QStringLiteral("Administradora"))->setChecked(true);
        opcao(sub, l, QStringLiteral("optAdmProd(1)"), QStringLiteral("Meio Pagto"));
        fr->layout()->addWidget(sub);
    }

    // framFiltros11 (4623, 4624)
    painel(QStringLiteral("framFiltros11"));
    admin(11); loja(11);
    periodo(QStringLiteral("Período"), QStringLiteral("chkPeriodo11"), QStringLiteral("dtpDataInic11"), QStringLiteral("dtpDataFim11"));

    // FramFiltros12 (4625)
    painel(QStringLiteral("FramFiltros12"));
    admin(12); loja(12); produto(12); plano(8);
    conciliacao(12);
    exportacao(12);
    {
        QLineEdit* t = caixaTexto(QStringLiteral("Quantidade de Parcelas:"), QStringLiteral("txtParcelas"));
        t->setMaxLength(2);
        t->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), t));
        t->setText(QStringLiteral("0"));
        auto* fr = new QGroupBox(QStringLiteral("Quebra"), p);
        auto* l = new QHBoxLayout(fr);
        auto* porLoja = opcao(fr, l, QStringLiteral("OptRelVendasParcLoja"), QStringLiteral("Por Loja"));
        auto* porData = opcao(fr, l, QStringLiteral("OptRelVendasParcData"), QStringLiteral("Por Data"));
        auto* cross = caixa(fr, l, QStringLiteral("chkVenParcLojaEmLinha"), QStringLiteral("Cross-Tab"), true);
        connect(porData, &QRadioButton::clicked, cross, [cross] { cross->setEnabled(false); });
        connect(porLoja, &QRadioButton::clicked, cross, [cross] { cross->setEnabled(true); });
        bloco(fr);
        dataContabTrans(periodo(QStringLiteral("Período"), QStringLiteral("chkPeriodo12"), QStringLiteral("dtDataIni"),
                                QStringLiteral("dtDataFin"), QStringLiteral("MM/yyyy")),
                        QStringLiteral("OptRelVendasParcPorDataContab"), QStringLiteral("OptRelVendasParcPorDataTrans"));
    }

    // FramFiltros13 (4626)
    painel(QStringLiteral("FramFiltros13"));
    admin(13); produto(13);
    dataAvulsa(QStringLiteral("Data:"), QStringLiteral("dtpDataBase"), QStringLiteral("MM/yyyy"));
    { auto [w, l] = linha(); caixa(w, l, QStringLiteral("chkAjustes"), QStringLiteral("Considerar Ajustes")); }

    // FramFiltros14 (4627)
    painel(QStringLiteral("FramFiltros14"));
    admin(14); loja(14); produto(14);
    dataAvulsa(QStringLiteral("Data Base:"), QStringLiteral("dtpDataBase14"));
    bloco(duasOpcoes(p, QStringLiteral("Aging Tipo:"), QStringLiteral("optTipoAging"), QStringLiteral("A Vencer"),
                     QStringLiteral("Vencido")));
    {
        auto caixaNumero = [&](const QString& rotulo, const QString& nome, const QString& setas) {
            auto [w, l] = linha();
            l->addWidget(new QLabel(rotulo, w));
            auto* t = new QLineEdit(w);
            t->setObjectName(nome);
            t->setInputMask(QStringLiteral("00"));
            l->addWidget(t);
            auto* s = new QSpinBox(w);
            s->setObjectName(setas);
            s->setRange(1, 99);
            l->addWidget(s);
            return std::pair<QLineEdit*, QSpinBox*>(t, s);
        };
        auto [dias, evento] = caixaNumero(QStringLiteral("Range (Dias):"), QStringLiteral("txtRangeDias"), QStringLiteral("UpDnEvento"));
        auto [niveis, qtd] = caixaNumero(QStringLiteral("Qtd. Níveis:"), QStringLiteral("txtQtdRange"), QStringLiteral("UpDnQtdRange"));
        connect(dias, &QLineEdit::textChanged, this, [this, dias, evento] {
            if (sincronizando_) return;
            sincronizando_ = true;
            evento->setValue(dias->text().trimmed().isEmpty() ? 1 : numeroInicial(dias->text()));
            sincronizando_ = false;
        });
        connect(evento, &QSpinBox::valueChanged, this, [this, dias](int v) {
            if (sincronizando_) return;
            sincronizando_ = true;
            dias->setText(QString::number(v));
            sincronizando_ = false;
        });
        // The arrows reach 15 while leaving the box brings it to 12.
        connect(qtd, &QSpinBox::valueChanged, this, [this, niveis, qtd](int v) {
            if (sincronizando_) return;
            sincronizando_ = true;
            v = std::clamp(v, 2, 15);
            qtd->setValue(v);
            niveis->setText(QString::number(v));
            sincronizando_ = false;
        });
        niveis->installEventFilter(this);
        auto [w, l] = linha();
        caixa(w, l, QStringLiteral("chkAjusteAging"), QStringLiteral("Considerar Ajustes"), true);
    }

    // FramFiltros15 (4628)
    painel(QStringLiteral("FramFiltros15"));
    admin(15); loja(15);
    dataAvulsa(QStringLiteral("Data Base:"), QStringLiteral("dtpDataBase15"));

    // FramFiltros16 (4632): its period boxes have no handler, their pickers stay enabled.
    painel(QStringLiteral("FramFiltros16"));
    admin(16); loja(16);
    PaineisRelatorio::novaLista(p, *g, QStringLiteral("Justificativa:"), QStringLiteral("dcJustificativa"), "just_desc",
                                "just_codigo");
    {
        auto* c = new QComboBox(p);
        c->setObjectName(QStringLiteral("cboTipoConciliacao"));
        for (const char* t : {"Movimento de Vendas", "Movimento Financeiro", "Movimento do Banco", "Evento Futuro", "Loja com TEF"})
            c->addItem(QString::fromUtf8(t), 0);
        c->setCurrentIndex(-1);
        const int r = g->rowCount();
        g->addWidget(new QLabel(QStringLiteral("Tipo de Conciliação"), p), r, 0);
        g->addWidget(c, r, 1);
    }
    for (auto* fr : {periodo(QStringLiteral("Período de Movimento"), QStringLiteral("chkPeriodo16"),
                             QStringLiteral("dtpDataInic12"), QStringLiteral("dtpDataFim12")),
                     periodo(QStringLiteral("Período de Pagamento"), QStringLiteral("chkPeriodo18"),
                             QStringLiteral("dtpDataInic14"), QStringLiteral("dtpDataFim14"))})
        disconnect(fr->chk, nullptr, fr, nullptr);
    { auto [w, l] = linha(); caixa(w, l, QStringLiteral("chkAjustes16"), QStringLiteral("Considerar Ajustes"), true); }

    // FramFiltros17 (4633)
    painel(QStringLiteral("FramFiltros17"));
    admin(17); loja(17);
    dataAvulsa(QStringLiteral("Data de Referência:"), QStringLiteral("dtpDataRef"));
    periodo(QStringLiteral("Período"), QStringLiteral("chkPeriodo17"), QStringLiteral("dtpDataInic13"), QStringLiteral("dtpDataFim13"));

    // FramFiltros18 (4634)
    painel(QStringLiteral("FramFiltros18"));
    admin(18); loja(18);
    dataAvulsa(QStringLiteral("Data de Corte:"), QStringLiteral("dtpCorte18"));
    periodo(QStringLiteral("Período"), QString(), QStringLiteral("dtpDataInic18"), QStringLiteral("dtpDataFim18"));

    // FramFiltros19 (4640)
    painel(QStringLiteral("FramFiltros19"));
    admin(19); loja(19); produto(19);
    periodo(QStringLiteral("Período de Pagamento"), QStringLiteral("chkPeriodo19"), QStringLiteral("dtpDataInic19"),
            QStringLiteral("dtpDataFim19"));

    // FramFiltros22 (4639)
    painel(QStringLiteral("FramFiltros22"));
    { auto [w, l] = linha(); caixa(w, l, QStringLiteral("ChkLoja22"), QStringLiteral("Agrupar Por Loja")); }
    periodo(QStringLiteral("Período"), QString(), QStringLiteral("dtpDataInic22"), QStringLiteral("dtpDataFim22"));

    lf->addStretch();
    auto* cmdImprime = new QPushButton(fraFiltros);
    cmdImprime->setObjectName(QStringLiteral("cmdImprime"));
    cmdImprime->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    cmdImprime->setToolTip(QStringLiteral("Imprimir"));
    lf->addWidget(cmdImprime, 0, Qt::AlignRight);
    principal->addWidget(fraFiltros, 2);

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
    connect(lstRelat_, &QListWidget::currentRowChanged, this, [this] { lstRelat_Click(); });
}

// ------------------------------------------------------------------------------ load
void frmRelat::Form_Load() {
    // A failure stops the load with the general box; the window opens with what was filled
    // and is not counted among the open windows.
    const bool ok = FormBase::operacao([this] {
        move(3, 3);   // 50 twips from the top left of the main window's client area
        carregarListas();
        montarCatalogo();
    });
    if (!ok) {
        base_->setContagem(FormBase::NaoConta);
        return;
    }
    cmdLimpar_Click();
}

void frmRelat::carregarListas() {
    ui::Hourglass ampulheta;
    cConexaoSQL& cx = database::shared();
    const QString dados = database::connection(database::Base::Dados);
    const QString acesso = database::connection(database::Base::Acesso);

    // Plan types: the same items in each of the eight lists.
    QList<QComboBox*> planos;
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8}) {
        QComboBox* c = controle<QComboBox>(QStringLiteral("cboTipoPlano(%1)").arg(i));
        c->clear();
        planos << c;
    }
    Recordset tp = cx.ExecutarSpSQL(QStringLiteral("CNC_CONS_TIPO_PLANO NULL"), dados);
    if (tp.isOpen() && tp.recordCount() > 0)
        for (tp.moveFirst(); !tp.isEOF(); tp.moveNext())
            for (QComboBox* c : planos) c->addItem(tp.text(QStringLiteral("TP_Descricao")).trimmed(),
                                                   numeroInicial(tp.text(QStringLiteral("TP_Codigo"))));
    for (QComboBox* c : planos) c->setCurrentIndex(-1);

    const QDate hoje = Clock::today();
    for (QDateEdit* d : findChildren<QDateEdit*>()) d->setDate(hoje);

    const bool admin = funcs::fnUsuarioAdmin(globals::gsUsuario);
    const QStringList conc2 = nomes(QStringLiteral("dcConcMF"), {2}) + nomes(QStringLiteral("dcConcMV"), {2}) +
                              nomes(QStringLiteral("dcConcMB"), {2}) + nomes(QStringLiteral("dcConcMF"), {10}) +
                              nomes(QStringLiteral("dcConcMV"), {10}) + nomes(QStringLiteral("dcConcMB"), {10}) +
                              nomes(QStringLiteral("dcConcMF"), {12}) + nomes(QStringLiteral("dcConcMV"), {12}) +
                              nomes(QStringLiteral("dcConcMB"), {12});
    const QList<ListaCarga> dadosListas = {
        {QStringLiteral("CNC_CONS_SC_IN IN('  ','CM','DL','DV','EM')"), {QStringLiteral("dcConcMV6")}},
        {QStringLiteral("CNC_CONS_SC_IN IN('  ','CM','DL','DV','EM','CA')"), {QStringLiteral("dcConcMF6")}},
        {QStringLiteral("CNC_CONS_SC_IN IN('  ','CM','DV','EM')"), {QStringLiteral("dcConcMB6")}},
        {QStringLiteral("CNC_CONS_SC_IN NOT IN ('CO')"), conc2},
        {QStringLiteral("CNC_CONS_SC"), {QStringLiteral("dcConcMV1")}},
        {QStringLiteral("CNC_CONS_SC_IN IN('DV','DL')"),
         {QStringLiteral("dcConcMF3"), QStringLiteral("dcConcMV3"), QStringLiteral("dcConcMB3")}},
        {QStringLiteral("CNC_CONS_ARQS NULL, NULL, NULL"), nomes(QStringLiteral("dcExportador"), {2, 3, 6, 10, 12})},
        {QStringLiteral("CNC_CONS_PROD NULL, NULL"), nomes(QStringLiteral("dcProduto"), {1, 2, 3, 5, 6, 9, 10, 12, 13, 14, 19})},
    };
    auto vincular = [this](const Recordset& rs, const QStringList& listas) {
        for (const QString& n : listas) DataCombo::definirOrigem(*controle<QComboBox>(n), rs);
    };
    for (const ListaCarga& l : dadosListas) vincular(cx.ExecutarSpSQL(l.chamada, dados), l.listas);

    vincular(cx.ExecutarSpSQL(admin ? QStringLiteral("CNC_CONS_ADMIN NULL, NULL")
                                    : QStringLiteral("CNC_CONS_ADMIN_POR_USUARIO NULL, NULL, ") + modDralo::fnAspas(globals::gsUsuario),
                              acesso),
             nomes(QStringLiteral("dcAdmin"), {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));

    const QStringList lojas = nomes(QStringLiteral("dcLoja"), {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19});
    sListaLojasUsuario.clear();
    if (admin) {
        vincular(cx.ExecutarSpSQL(QStringLiteral("CNC_CONS_LOJA NULL, NULL, NULL, NULL"), dados), lojas);
    } else {
        sListaLojasUsuario = funcs::FC_Lista_Loja_Usuario(globals::gsUsuario);
        // A user without top stores sees no store, without asking the base for "IN()".
        if (sListaLojasUsuario != QStringLiteral("NULL"))
            vincular(cx.ExecutarSpSQL(QStringLiteral("CNC_CONS_LOJA_USUARIO_IN IN(") + sListaLojasUsuario + u')', dados), lojas);
        else
            for (const QString& n : lojas) controle<QComboBox>(n)->clear();
    }
    vincular(cx.ExecutarSpSQL(QStringLiteral("CNC_CONS_JUST NULL"), dados), {QStringLiteral("dcJustificativa")});

    for (int n : {10, 2, 3, 6}) exportacaoMudou(n);
    controle<QLineEdit>(QStringLiteral("txtRangeDias"))->setText(QStringLiteral("30"));
    controle<QSpinBox>(QStringLiteral("UpDnEvento"))->setValue(30);
    controle<QLineEdit>(QStringLiteral("txtQtdRange"))->setText(QStringLiteral("12"));
    sincronizando_ = true;
    controle<QSpinBox>(QStringLiteral("UpDnQtdRange"))->setValue(12);
    sincronizando_ = false;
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
void frmRelat::exportacaoMudou(int n) {
    const bool m = controle<QCheckBox>(QStringLiteral("chkFiltroExportacao%1").arg(n))->isChecked();
    controle<QWidget>(QStringLiteral("optStatusExportacao%1(0)").arg(n))->setEnabled(m);
    controle<QWidget>(QStringLiteral("optStatusExportacao%1(1)").arg(n))->setEnabled(m);
    controle<QWidget>(QStringLiteral("dcExportador%1").arg(n))->setEnabled(m);
}

void frmRelat::valorNumerico(QLineEdit& txt) {
    if (numerico(txt.text())) {
        if (txt.text().contains(u',')) txt.setText(QString(txt.text()).replace(u',', u'.'));
        return;
    }
    ui::MsgBox(QStringLiteral("Você deve digitar um valor numérico!"));
    txt.setText(QStringLiteral("0"));
}

bool frmRelat::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        const QString n = o->objectName();
        if (n == QStringLiteral("txtIntervaloValor0") || n == QStringLiteral("txtValorInic0")) {
            valorNumerico(*static_cast<QLineEdit*>(o));
        } else if (n == QStringLiteral("txtQtdRange")) {
            auto* t = static_cast<QLineEdit*>(o);
            const int v = std::clamp(numeroInicial(t->text()), 2, 12);
            t->setText(QString::number(v));
            sincronizando_ = true;
            controle<QSpinBox>(QStringLiteral("UpDnQtdRange"))->setValue(v);
            sincronizando_ = false;
        }
    }
    return QWidget::eventFilter(o, e);
}

void frmRelat::lstRelat_Click() {
    FormBase::operacao([this] {
        for (QWidget* p : paineis_) p->hide();
        const int i = lstRelat_->currentRow();
        if (i < 0) return;
        const qint32 codigo = lstRelat_->item(i)->data(Qt::UserRole).toInt();
        if (const CatalogoRelatorios::Entrada* e = CatalogoRelatorios::entrada(codigo)) {
            controle<QWidget>(e->painel)->show();
            lblDesc_->setText(e->descricao);
        }
        if (codigo >= 4620 && codigo <= 4622) {
            controle<QWidget>(QStringLiteral("Frame14"))->setVisible(codigo == 4621);
            controle<QComboBox>(QStringLiteral("cmbVisualizar"))->setCurrentIndex(0);
        }
        lblMensagemRelat_->hide();
    });
}

void frmRelat::cmdLimpar_Click() {
    FormBase::operacao([this] { limpar(); });
}

void frmRelat::limpar() {
    lstRelat_->setCurrentRow(-1);
    lstRelat_->clearSelection();
    lstRelat_Click();
    for (const QString& n : nomes(QStringLiteral("dcAdmin"), {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 14, 15, 16, 17, 19}) +
                                nomes(QStringLiteral("dcLoja"), {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 14, 15, 16, 17, 19}) +
                                nomes(QStringLiteral("dcProduto"), {1, 2, 3, 5, 6, 9, 10, 14, 19}))
        DataCombo::limpar(*controle<QComboBox>(n));
    for (const char* n : {"txtIntervaloValor0", "txtValorInic0", "txtValorFim0"})
        controle<QLineEdit>(QString::fromLatin1(n))->setText(QString());
    const QDate hoje = Clock::today();
    for (const QString& n : nomes(QStringLiteral("dtpDataInic"), {0, 1, 2, 3, 4, 5, 6, 9, 91, 10, 11, 12, 13}) +
                                nomes(QStringLiteral("dtpDataFim"), {0, 1, 2, 3, 4, 5, 6, 9, 92, 10, 11, 12, 13}) +
                                QStringList{QStringLiteral("dtpDataRef")})
        controle<QDateEdit>(n)->setDate(hoje);
    controle<QCheckBox>(QStringLiteral("chkValores0"))->setChecked(false);
    for (const QString& n : nomes(QStringLiteral("chkPeriodo"), {0, 1, 2, 3, 4, 5, 6, 9, 92, 10, 11, 12, 16, 17}))
        controle<QCheckBox>(n)->setChecked(true);
    for (int n : {10, 2, 3, 6}) {
        controle<QCheckBox>(QStringLiteral("chkFiltroExportacao%1").arg(n))->setChecked(false);
        exportacaoMudou(n);
    }
    for (const QString& n : nomes(QStringLiteral("dcConcMF"), {2, 10, 6, 3}) + nomes(QStringLiteral("dcConcMV"), {2, 10, 6, 3}) +
                                nomes(QStringLiteral("dcConcMB"), {2, 10, 6, 3}) +
                                nomes(QStringLiteral("dcExportador"), {2, 3, 6, 10}) + QStringList{QStringLiteral("dcJustificativa")})
        DataCombo::limpar(*controle<QComboBox>(n));
    for (int n : {3, 4, 6, 9, 10}) controle<QRadioButton>(QStringLiteral("optTipoRelatorio%1(0)").arg(n))->setChecked(true);
    if (controle<QWidget>(QStringLiteral("Frame14"))->isVisibleTo(controle<QWidget>(QStringLiteral("framFiltros10"))))
        controle<QRadioButton>(QStringLiteral("optAdmProd10(0)"))->setChecked(true);
    controle<QComboBox>(QStringLiteral("cmbVisualizar"))->setCurrentIndex(-1);
    lblMensagemRelat_->setText(kNenhum);
    lblMensagemRelat_->show();
    lblDesc_->clear();
    for (QWidget* p : paineis_) p->hide();
    controle<QRadioButton>(QStringLiteral("OptRelEstratifPorDataTrans"))->setChecked(true);
    controle<QRadioButton>(QStringLiteral("OptRelVendasParcPorDataTrans"))->setChecked(true);
    controle<QRadioButton>(QStringLiteral("OptRelVendasParcData"))->click();
}

// ------------------------------------------------------------------------------ run
void frmRelat::cmdImprime_Click() {
    FormBase::operacao([this] {
        const ParametrosRelatorio::ContextoRelatorio ctx = ParametrosRelatorio::fnContextoRelatorio();
        const int i = lstRelat_->currentRow();
        if (i < 0) return;
        const qint32 codigo = lstRelat_->item(i)->data(Qt::UserRole).toInt();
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
