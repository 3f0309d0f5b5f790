/*
 * Collects the filters for manual reconciliations, runs the search and opens the list of what it
 * finds. The constructor builds the controls and gives each data list its columns; carregar then
 * fills the lists from the base. The kind chosen in cboVisualizar picks a row of kTipos, from
 * which configurarTipo decides which status lists, product and NSU filters can be used. localizar
 * checks administrator and store, takes the other filters as one FiltrosManual from filtros, and
 * passes the recordset on to the grid. A disabled status, product or NSU control counts as empty
 * in that structure.
 */
#include "reconciliation/frmConsConcilManual.h"

#include "data_access/Database.h"
#include "session/Envio.h"
#include "forms/DataCombo.h"
#include "forms/FormHelper.h"
#include "forms/InquiryResult.h"
#include "forms/Layout.h"
#include "forms/PeriodWidget.h"
#include "platform/core/Clock.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "reconciliation/frmConsConcilManualGrid.h"
#include "forms/FuncsControles.h"
#include "session/globals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

using conciliacao::TipoConcilManual;

// Lists of codes (products, statuses, justifications, users, exporters): none carries a store.
void encher(QComboBox& c, const QString& chamada) { DataCombo::definirOrigem(c, database::onData(database::Envio::semLoja(chamada))); }

// Sets the column the list shows and the column that supplies its value: dcAdmin shows
// Adm_Nome_Administradora and yields Adm_Codigo_Admin.
QComboBox* dataCombo(QComboBox* c, const char* lista, const char* vinculo) {
    DataCombo::definirColunas(*c, QString::fromLatin1(lista), QString::fromLatin1(vinculo));
    return c;
}

// The status lists of each kind; null: the list is cleared and disabled.
struct ConfiguracaoTipo {
    // Each text is the tail of a CNC_CONS_SC_IN call and goes into it unchanged, so it must stay a
    // complete IN list of quoted two-character codes, the blank one being two spaces.
    const char* mv;
    const char* mf;
    const char* mb;
    const char* ef;
    const char* lt;
    // Whether txtNsuAdmin can be used; when false it is emptied as well as disabled.
    bool nsu;
    enum { Habilitado, DesabilitadoMantido, Limpo } produto;
};

// Indexed by the position in cboVisualizar, so the rows must keep the order of its items: 0
// TRANSAÇÕES, 1 PARCELAS, 2 AJUSTES, 3 RECEBIMENTOS, 4 PREVISÕES. A new kind needs a row here, an
// item there and a wider range check in configurarTipo.
const ConfiguracaoTipo kTipos[] = {
    {"IN('  ','CM','DV','DL','EM','CN','CT','TP')", "IN('  ','CM','DV','DL','EM','CA','CT','DM')",
     "IN('  ','CM','DV','EM')", "IN('  ','DL','CB','CV','EM')", "IN('  ','CM','DV','EM')", true, ConfiguracaoTipo::Habilitado},
    {nullptr, "IN('  ','CM','DV','DL','EM','CA','CT','DM')", "IN('  ','CM','DV','EM')", "IN('  ','CM','DV','EM')",
     nullptr, false, ConfiguracaoTipo::Habilitado},
    {nullptr, "IN('  ','AP','CB','DL','AC','CA','CV','TA','TE')", nullptr, nullptr, nullptr, false,
     ConfiguracaoTipo::DesabilitadoMantido},
    {nullptr, nullptr, "IN('  ','CM','DV')", nullptr, nullptr, false, ConfiguracaoTipo::DesabilitadoMantido},
    // A forecast is reconciled on its financial and bank movements, with the forecast statuses.
    {nullptr, "IN('  ','CM','DV')", "IN('  ','CM','DV')", nullptr, nullptr, false, ConfiguracaoTipo::Limpo},
};

}  // namespace

frmConsConcilManual::frmConsConcilManual(QWidget* parent)
    : FilterForm(QStringLiteral("frmConsConcilManual"), QStringLiteral("Consulta - Conciliações Manuais (Analítico)"), parent) {
    using namespace forms::layout;
    // Both period widgets must exist before the layout expression below, which places them in the
    // "Período" group.
    periodo_ = new PeriodWidget(this, {QStringLiteral("chkPeriodo"), QStringLiteral("dtpInicio"), QStringLiteral("dtpFinal"),
                                       QStringLiteral("lblDe"), QStringLiteral("lblAte")},
                                QStringLiteral("Data de Movimento"));
    periodoCMan_ = new PeriodWidget(this, {QStringLiteral("chkPeriodoCMan"), QStringLiteral("dtpInicioCMan"),
                                           QStringLiteral("dtpFinalCMan"), QStringLiteral("Label23"), QStringLiteral("Label24")},
                                    QStringLiteral("Data Concil. Manual"));
    const auto combo = [](const char* nome) { return Combo(nome).editable().minChars(24); };
    Column {
        Grow(Tabs(QStringLiteral("tabCons"),
            {Tab{"Conciliação Manual", Row {
                Column {
                    Group("Visualizar", Row { Combo("cboVisualizar").chars(16).bind(cboVisualizar), st }),
                    Group("Administradora/Loja", Form {
                        "Administradora:", combo("dcAdmin").bind(dcAdmin),
                        "Loja:", combo("dcLoja").bind(dcLoja),
                        "Produto:", combo("dcProduto").bind(dcProduto) }),
                    Group("Filtros Por Tipo de Conciliação", Form {
                        "Movimento de Vendas (MV):", Row { combo("dcConcMV").bind(dcConcMV),
                                                           Combo("cboTipoDivergencia").chars(11).bind(cboTipoDivergencia) },
                        "Movimento Financeiro (MF):", combo("dcConcMF").bind(dcConcMF),
                        "Movimento Banco (MB):", combo("dcConcMB").bind(dcConcMB),
                        "Evento Futuro (EF):", combo("dcConcEF").bind(dcConcEF),
                        "Conciliação Loja x Tef (LxT):", combo("dcConcLT").bind(dcConcLT) }),
                    st },
                Column {
                    Group("Período", Column { periodo_, periodoCMan_ }),
                    Group("Filtros Adicionais", Form {
                        "NSU Admin.:", Edit("txtNsuAdmin").maxLength(12).chars(16).bind(txtNsuAdmin),
                        "Justificativa:", combo("dcJust").bind(dcJust),
                        "Usuário:", combo("dcUsuario").bind(dcUsuario) }),
                    st } }}},
            &tabCons)),
        Row { Button("cmdLocalizar", "Localizar").toolTip("Localizar").isDefault(),
              // Without an action, as the inquiry has always had it.
              Button("cmdImprime", "Imprimir").toolTip("Imprimir"), st,
              Button("cmdLimpar", "&Limpar"), Button("cmdAjuda", "&Ajuda").enabled(false),
              Button("cmdSair", "Sai&r").isCancel() },
    }.attachTo(this);

    // The wider of the two boxes sets the minimum for both, so they line up: hints of 180 and 210
    // give 210 to each.
    int largura = qMax(periodo_->box()->sizeHint().width(), periodoCMan_->box()->sizeHint().width());
    for (PeriodWidget* p : {periodo_, periodoCMan_}) p->box()->setMinimumWidth(largura);
    // Filled before the signal is connected below, so the first item becoming current does not run
    // configurarTipo during construction.
    cboVisualizar->addItems({QStringLiteral("TRANSAÇÕES"), QStringLiteral("PARCELAS"), QStringLiteral("AJUSTES"),
                             QStringLiteral("RECEBIMENTOS"), QStringLiteral("PREVISÕES")});
    // filtros passes on the position, not the text: 0 is Taxa, 1 Valor, 2 Vencimento.
    cboTipoDivergencia->addItems({QStringLiteral("Taxa"), QStringLiteral("Valor"), QStringLiteral("Vencimento")});
    dataCombo(dcAdmin, "Adm_Nome_Administradora", "Adm_Codigo_Admin");
    dataCombo(dcLoja, "Loj_Nome_Loja", "Loj_Numero_Loja");
    dataCombo(dcProduto, "Prod_Nome_Produto", "Prod_Codigo");
    for (QComboBox* c : {dcConcMV, dcConcMF, dcConcMB, dcConcEF, dcConcLT}) dataCombo(c, "SC_Descricao", "SC_Codigo");
    dataCombo(dcJust, "just_desc", "just_codigo");
    // The same column is shown and bound, so the filter value is the user text itself.
    dataCombo(dcUsuario, "Usuario_Incl", "Usuario_Incl");

    connect(cboVisualizar, &QComboBox::currentIndexChanged, this,
            [this] { FormHelper::operacao([this] { configurarTipo(); }); });
    // Follows the text rather than the index, because the list is editable and a status can be
    // typed as well as picked.
    connect(dcConcMV, &QComboBox::editTextChanged, this, [this] { divergencia(); });
    // cmdImprime stays without an action.
    ligar();
}

frmConsConcilManual::~frmConsConcilManual() = default;

// If the administrators and stores cannot be filled, the load ends there and the remaining lists
// get no source.
void frmConsConcilManual::carregar() {
    FormHelper::trap(ErrorBoxes::kCarga, [this] {
        // The dates and the divergence list are set before the first list is filled, so they are
        // in place even when the load stops early.
        for (PeriodWidget* p : {periodo_, periodoCMan_}) p->setDates(Clock::today());
        divergencia();
        if (!funcs::FC_Preenche_Administradoras_Lojas(*dcAdmin, *dcLoja)) return;
        encher(*dcProduto, QStringLiteral("CNC_CONS_PROD NULL, NULL"));
        // These lists start without a code filter; configurarTipo narrows them when the kind
        // changes.
        for (QComboBox* c : {dcConcMV, dcConcMF, dcConcMB, dcConcEF, dcConcLT}) encher(*c, QStringLiteral("CNC_CONS_SC"));
        encher(*dcJust, QStringLiteral("CNC_CONS_JUST NULL"));
        encher(*dcUsuario, QStringLiteral("CNC_CONS_USU_TRANS"));
        limpar();
        // Called directly because clearing a status text that is already empty emits no change
        // signal.
        divergencia();
    });
}

// The divergence type applies only to the sales status DV; any other value, or none, disables the
// list but leaves its selection.
void frmConsConcilManual::divergencia() {
    cboTipoDivergencia->setEnabled(DataCombo::valorDoTexto(*dcConcMV) == QStringLiteral("DV"));
}

void frmConsConcilManual::configurarTipo() {
    const int tipo = cboVisualizar->currentIndex();
    // An index of -1 means no kind is selected; this check also keeps the access to kTipos within
    // its five rows.
    if (tipo < 0 || tipo > 4) return;
    const ConfiguracaoTipo& k = kTipos[tipo];
    const struct {
        QComboBox* lista;
        const char* filtro;
    } listas[] = {{dcConcMV, k.mv}, {dcConcMF, k.mf}, {dcConcMB, k.mb}, {dcConcEF, k.ef}, {dcConcLT, k.lt}};
    for (const auto& l : listas) {
        if (l.filtro) {
            l.lista->setEnabled(true);
            // For RECEBIMENTOS the bank movement list gets "CNC_CONS_SC_IN IN('  ','CM','DV')",
            // while the other four are cleared and disabled.
            encher(*l.lista, QStringLiteral("CNC_CONS_SC_IN ") + QString::fromLatin1(l.filtro));
        } else {
            DataCombo::limpar(*l.lista);
            l.lista->setEnabled(false);
        }
    }
    if (!k.nsu) txtNsuAdmin->clear();
    txtNsuAdmin->setEnabled(k.nsu);
    // PREVISÕES drops the chosen product. AJUSTES and RECEBIMENTOS only disable the list, so the
    // choice is still there on returning to TRANSAÇÕES or PARCELAS.
    if (k.produto == ConfiguracaoTipo::Limpo) DataCombo::limpar(*dcProduto);
    dcProduto->setEnabled(k.produto == ConfiguracaoTipo::Habilitado);
    // Only the caption changes with the kind; the same two dates feed the filter.
    periodo_->box()->setText(tipo == conciliacao::Recebimentos ? QStringLiteral("Data de Vencimento")
                                                                : QStringLiteral("Data de Movimento"));
    divergencia();
}

// Administrator and store are not included: localizar hands their lists directly to
// montarBuscaManual.
conciliacao::FiltrosManual frmConsConcilManual::filtros() const {
    conciliacao::FiltrosManual f;
    // With no kind selected, -1 becomes 0 and the search is for TRANSAÇÕES.
    f.tipo = qMax(0, cboVisualizar->currentIndex());
    // Keeps a product that is still displayed but disabled, as under AJUSTES, out of the search.
    const auto valor = [](const QComboBox* c) { return c->isEnabled() ? DataCombo::valorDoTexto(*c) : QString(); };
    f.mv = valor(dcConcMV);
    f.mf = valor(dcConcMF);
    f.mb = valor(dcConcMB);
    f.ef = valor(dcConcEF);
    f.lt = valor(dcConcLT);
    f.tipoDivergencia = cboTipoDivergencia->currentIndex();
    f.justificativa = DataCombo::valorDoTexto(*dcJust);
    f.usuario = DataCombo::valorDoTexto(*dcUsuario);
    // The dates are copied even when the period is inactive; this flag tells the two cases apart.
    f.periodo = periodo_->active();
    f.de = periodo_->start()->date();
    f.ate = periodo_->end()->date();
    f.periodoCMan = periodoCMan_->active();
    f.deCMan = periodoCMan_->start()->date();
    f.ateCMan = periodoCMan_->end()->date();
    f.nsuAdmin = txtNsuAdmin->isEnabled() ? txtNsuAdmin->text() : QString();
    f.produto = valor(dcProduto);
    return f;
}

void frmConsConcilManual::localizar() {
    ui::Hourglass ampulheta;
    // The store is checked only once the administrator has passed.
    if (!funcs::FC_Valida_Administradora(*dcAdmin) || !funcs::FC_Valida_Loja(*dcLoja)) {
        ui::restorePointer();
        return;
    }
    const conciliacao::FiltrosManual f = filtros();
    const QString conn = inquiry::conexao();
    inquiry::InquiryStatement q(conciliacao::molduraManual(f.tipo), visibilidade::Regra::atual());
    // A false result ends the search before anything is executed, with no message from here.
    if (!conciliacao::montarBuscaManual(f, *dcAdmin, *dcLoja, q, conn)) {
        ui::restorePointer();
        return;
    }
    // The result lives only while its list is open.
    const odbc::Recordset rs = q.executar(conn);
    // The normal pointer is restored before the message or the result list appears, not at the end
    // of the method.
    ui::restorePointer();
    if (!rs.isOpen() || rs.recordCount() == 0) {
        ui::MsgBox(QStringLiteral("Não foram encontrados registros!"), ui::vbOKOnly | ui::vbInformation);
        return;
    }
    // The kind comes from the same filters that built the statement, so the grid matches the
    // recordset.
    frmConsConcilManualGrid::mostrar(rs, f.tipo, this);
}

void frmConsConcilManual::limpar() {
    for (QComboBox* c : {dcAdmin, dcLoja, dcJust, dcUsuario, dcProduto}) DataCombo::limpar(*c);
    // -1 leaves no divergence type selected.
    cboTipoDivergencia->setCurrentIndex(-1);
    // A change of kind sets its lists up at once.
    cboVisualizar->setCurrentIndex(0);
    for (PeriodWidget* p : {periodo_, periodoCMan_}) {
        p->tick();
        p->setDates(Clock::today());
    }
    // Comes after the kind is reset, since that change can give these lists new sources. If the
    // kind was already 0, no signal is emitted and they keep their current sources.
    for (QComboBox* c : {dcConcMV, dcConcMF, dcConcMB, dcConcEF, dcConcLT}) DataCombo::limpar(*c);
    txtNsuAdmin->clear();
    tabCons->setCurrentIndex(0);
}
