#include "reconciliation/frmAuditor_Det.h"
#include "session/Envio.h"

#include "data_access/Database.h"
#include "forms/AcoesSobreLinhas.h"
#include "forms/FormHelper.h"
#include "forms/GridColumns.h"
#include "forms/InquiryResult.h"
#include "forms/Layout.h"
#include "forms/ResultGrid.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "reconciliation/Auditoria.h"
#include "reconciliation/ChaveTransacao.h"
#include "reconciliation/DetalhesTransacao.h"
#include "reconciliation/DialogoManual.h"
#include "reconciliation/ListaMassa.h"
#include "reconciliation/frmConcil_Det.h"
#include "reconciliation/frmConcilManual.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

namespace {

using odbc::ColumnFormat;
using odbc::ModelColumn;

using inquiry::coluna;
using inquiry::colunaMilhar;
using inquiry::colunaData;

QList<ModelColumn> colunasTransacoes() {
    return QList<ModelColumn>{coluna("NSU_Admin", "NSU Admin.", ColumnFormat::Integer),
                              coluna("Adm_Nome_Administradora", "Administradora"),
                              coluna("Loj_Nome_Loja", "Loja"),
                              coluna("Conc_Data_Transacao", "Data", ColumnFormat::Date, "dd/MM/yyyy"),
                              coluna("Valor_Valido", "  Valor (R$)", ColumnFormat::Decimal)} +
           conciliacao::colunasStatusTransacao();
}

QList<ModelColumn> colunasMV() {
    return {coluna("Adm_Nome_Administradora", "Administradora"),
            coluna("Loj_Nome_Loja", "Loja"),
            colunaData("Data_RV", "Data Mov."),
            colunaMilhar("Valor_Loja", "Valor Bruto Loja"),
            colunaMilhar("Valor_Tef", "Valor Bruto Tef"),
            colunaMilhar("Valor_Bruto", " Valor Bruto Admin.")};
}

// "MF" and "MB" name fields the audit does not return: their cells stay empty.
QList<ModelColumn> colunasMF() {
    return {coluna("Adm_Nome_Administradora", "Administradora"),
            coluna("Loj_Nome_Loja", "Loja"),
            coluna("PRec_Numero_RO", "Número RO"),
            coluna("Data_RV", "Data Mov.", ColumnFormat::Auto),
            coluna("PRec_Numero_Parcelas", "#P"),
            coluna("Data_Pag", "Data Pagto.", ColumnFormat::Auto),
            coluna("PRec_Conc_Mov_Finan", "MF"),
            coluna("PRec_Conc_Mov_Banco", "MB"),
            coluna("Valor_Bruto", "Vlr Bruto", ColumnFormat::Decimal),
            coluna("Valor_Ajustado", "Vlr Ajustado", ColumnFormat::Decimal),
            coluna("Valor_Credito", " Vlr Crédito", ColumnFormat::Auto)};
}

QList<ModelColumn> colunasDescartes() {
    return {coluna("Or_Nome", "Origem"), coluna("DConc_Data_Ocorrencia", "Data Ocorrência", ColumnFormat::Auto),
            coluna("DConc_Ocorrencia", "Ocorrência")};
}

ResultGrid* grade(const char* nome, const char* barra, QList<ModelColumn> colunas) {
    auto* g = new ResultGrid(QString::fromLatin1(nome), QString::fromLatin1(barra));
    g->model()->setColumns(colunas);
    return g;
}

}  // namespace

void frmAuditor_Det::mostrar(const odbc::Recordset& rs, int iAbaDisplay, const TotaisMV& totais,
                             std::function<odbc::Recordset()> reler, QWidget* parent) {
    frmAuditor_Det f(rs, iAbaDisplay, totais, std::move(reler), parent);
    FormHelper::mostrarModal(f);
}

frmAuditor_Det::frmAuditor_Det(const odbc::Recordset& rs, int iAbaDisplay, const TotaisMV& totais,
                               std::function<odbc::Recordset()> reler, QWidget* parent)
    : ListForm(QStringLiteral("frmAuditor_Det"), QStringLiteral("Auditor"), rs, std::move(reler), parent), aba_(iAbaDisplay),
      totais_(totais) {
    using namespace forms::layout;
    dgCons = grade("dgCons", "stBarCons", colunasTransacoes());
    dgDescartes = grade("dgDescartes", "stBarDescartes", colunasDescartes());
    dgConsMV = grade("dgConsMV", "stBar", colunasMV());
    dgConsMF = grade("dgConsMF", "stBarMF", colunasMF());
    for (ResultGrid* g : {dgCons, dgDescartes, dgConsMF}) g->statusBar()->setVisible(false);
    dgConsMV->setPanelCount(4);
    // The movement grids only show their rows.
    for (ResultGrid* g : {dgConsMV, dgConsMF}) g->grid()->horizontalHeader()->setSectionsClickable(false);
    dgDescartes->setMinimumHeight(110);
    dgDescartes->setMaximumHeight(170);
    Column {
        Grow(Tabs(QStringLiteral("ssTabAuditor"),
            {Tab{"Transações / Parcelas", Column {
                Grow(dgCons, 3),
                Label("lblAviso", QString()).bind(lblAviso),
                Group("Descartes", Column { dgDescartes, Row { Button("cDescartesTrans", "Descartes da Transação Atual")
                                                                   .onClicked([this] { FormHelper::operacao([this] { descartes(); }); }),
                                                               st } }),
                Row { Button("cmdConciliar", "&Conciliar").bind(cmdConciliar).onClicked([this] {
                          FormHelper::trap(ErrorBoxes::kConciliacaoManual, [this] { conciliar(); });
                      }),
                      Button("cmdSelecionar", "Se&lecionar").isDefault(), st,
                      Button("cmdAjuda", "&Ajuda").enabled(false), Button("cmdSair", "Sai&r").isCancel() } }},
             Tab{"Movimento de Vendas", Column {
                Grow(dgConsMV),
                Row { st, Button("cmdAjudaMV", "&Ajuda").enabled(false),
                      Button("cmdSairMV", "Sai&r").isCancel().onClicked([this] { close(); }) } }},
             Tab{"Movimento Financeiro", Column {
                Grow(dgConsMF),
                Row { st, Button("cmdAjudaMF", "&Ajuda").enabled(false),
                      Button("cmdSairMF", "Sai&r").isCancel().onClicked([this] { close(); }) } }}},
            &ssTabAuditor)),
    }.attachTo(this);
    resize(980, 600);
    // Selecionar, its double-click and Sair of the transactions' tab; no export.
    ligar(*dgCons, {.exportar = {}});
    acoes_ = std::make_unique<forms::AcoesSobreLinhas>(*lblAviso, QList<QPushButton*>{cmdConciliar},
                                                       QStringLiteral("Localize de novo"));
}

frmAuditor_Det::~frmAuditor_Det() = default;

void frmAuditor_Det::carregar() {
    // Each step reports its own failure and the load goes on.
    FormHelper::operacao([this] {
        ui::Hourglass ampulheta;
        dgDescartes->setVisible(false);
        if (aba_ == 0) dgCons->setRecordset(rs());
        else if (aba_ == 1) dgConsMV->setRecordset(rs());
        else dgConsMF->setRecordset(rs());
    });
    ui::restorePointer();
    if (aba_ == 1)
        FormHelper::operacao([this] {
            dgConsMV->setPanelText(1, QStringLiteral("Total de transações: ") +
                                          QString::number(rs().isOpen() ? rs().recordCount() : 0));
            dgConsMV->setPanelText(2, totais_.bruto.format(AmountStyle::Regional));
            dgConsMV->setPanelText(3, totais_.tef.format(AmountStyle::Regional));
            dgConsMV->setPanelText(4, totais_.admin.format(AmountStyle::Regional));
        });
    for (int i = 0; i < 3; ++i) ssTabAuditor->setTabVisible(i, i == aba_);
    ssTabAuditor->setCurrentIndex(qBound(0, aba_, 2));
}

void frmAuditor_Det::selecionar() {
    if (!dgCons->requireCurrentRow()) return;
    const auto k = conciliacao::ChaveTransacao::daLinha(rs(), QStringLiteral("CSint_Numero_Parcelas"));
    // A reconciliation confirmed in the detail changes what this tab shows; the rows read
    // again turn Conciliar back on, a failed reading leaves it off.
    if (!frmConcil_Det::mostrar(k, this)) return;
    acoes_->suspender(QStringLiteral("alteração feita no detalhe"));
    reler(true);
}

void frmAuditor_Det::conciliar() {
    if (!conciliacao::acessoConciliacaoManual(4320)) return;
    if (!rs().isOpen() || rs().recordCount() == 0) {
        ResultGrid::avisarSemRegistro();
        return;
    }
    const int r = conciliacao::perguntarConciliacaoEmMassa();
    if (r != ui::vbYes && r != ui::vbNo) return;
    if (r == ui::vbNo && !conciliacao::temListaMassa()) {
        ui::MsgBox(QStringLiteral("A conciliação em massa não está disponível."), ui::vbOKOnly | ui::vbInformation);
        return;
    }
    // Once the dialogs wrote anything (a failure midway keeps what it wrote before), the rows no
    // longer say what the base holds: nothing more is done on them until they are read again.
    // Left without a write, they change nothing.
    bool gravou = true;
    const auto depois = qScopeGuard([&] {
        // The mass list writes on these very rows the statuses its run left; mode "C" does not.
        if (gravou && r == ui::vbNo) acoes_->suspenderLinhasAtualizadas(QStringLiteral("conciliação"));
        else if (gravou) acoes_->suspender(QStringLiteral("conciliação"));
    });
    if (r == ui::vbYes) {
        // Every audit row is a whole transaction, whatever the last inquiry listed.
        gravou = conciliacao::conciliarTodas(rs(), false, this);
    } else {
        // The mass list asks for no requery, as after mode "C"; a re-sort (or a run) there changed
        // these very rows, so the tab shows them as they are now.
        conciliacao::mostrarListaMassa(rs(), inquiry::somar(rs(), QStringLiteral("Valor_Valido")), {}, this, &gravou);
        dgCons->refresh(false);
    }
}

void frmAuditor_Det::depoisDeReler() {
    // Read again, the rows say what the base holds.
    acoes_->liberar();
    ListForm::depoisDeReler();
}

void frmAuditor_Det::descartes() {
    if (!dgCons->requireCurrentRow()) return;
    const QString admin = rs().text(QStringLiteral("Adm_Codigo_Admin"));
    const qint32 loja = rs().value(QStringLiteral("Loj_Numero_Loja")).toInt();
    const QString sql = conciliacao::statementDescartes(admin, loja, rs().value(QStringLiteral("conc_nsu_admin")).toLongLong(),
                                                        rs().value(QStringLiteral("Conc_Data_Transacao")).toDateTime().date(),
                                                        inquiry::conexao());
    // The discards of the row's sale: his administrator's and store's, refused otherwise.
    const odbc::Recordset d = database::onData(database::Envio::daChave(visibilidade::Regra::atual(), admin, loja, sql));
    const bool tem = d.isOpen() && d.recordCount() > 0;
    dgDescartes->setVisible(tem);
    if (tem) dgDescartes->setRecordset(d);
}

// The transaction of a row as the detail takes it: NSU, administrator and date-time.
QVariantList frmAuditor_Det::chaveDaLinha(const odbc::Recordset& rs, int linha) const {
    const auto campo = [&](const char* nome) {
        const int f = rs.indexOf(QString::fromLatin1(nome));
        return f >= 0 ? rs.valueAt(linha, f) : QVariant();
    };
    const QVariant d = campo("Conc_Data_Transacao");
    return QVariantList{inquiry::textoChave(campo("conc_nsu_admin")), inquiry::textoChave(campo("Adm_Codigo_Admin")),
                        d.isNull() ? QString() : d.toDateTime().toString(Qt::ISODate)};
}
