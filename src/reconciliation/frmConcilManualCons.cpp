/*
 * Shows how manual reconciliations are spread over their justifications, with occurrences and two
 * percentages, in a grid or as a printed report. Loading fills the filter combos; searching and
 * printing then both validate the acquirer and store and take the other filters from filtros().
 * Each obtains two counts first, the overall total and the total of the query, because the
 * percentages are worked out from them. When the total is zero, both stop with the same message
 * instead of producing a result.
 */
#include "reconciliation/frmConcilManualCons.h"

#include "data_access/Database.h"
#include "session/Envio.h"
#include "data_access/LogAtividade.h"
#include "forms/DataCombo.h"
#include "forms/FormHelper.h"
#include "forms/InquiryResult.h"
#include "forms/Layout.h"
#include "forms/PeriodWidget.h"
#include "forms/ResultGrid.h"
#include "platform/core/Clock.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "forms/FuncsControles.h"
#include "forms/JanelaMdi.h"
#include "session/globals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

namespace {

using odbc::ColumnFormat;
using odbc::ModelColumn;

// Lists of codes (products, statuses, justifications, users, exporters): none carries a store.
void encher(QComboBox& c, const QString& chamada) { DataCombo::definirOrigem(c, database::onData(database::Envio::semLoja(chamada))); }

// The first text of each column must match a field name returned by the statistics query; the
// second is the heading the user sees.
QList<ModelColumn> colunas() {
    return {ModelColumn(QStringLiteral("Descricao"), QStringLiteral("Justificativa"), ColumnFormat::Text),
            ModelColumn(QStringLiteral("Ocorrencias"), QStringLiteral("Ocorrências"), ColumnFormat::Auto),
            ModelColumn(QStringLiteral("PorcentagemConsulta"), QStringLiteral("% da Consulta"), ColumnFormat::Auto),
            ModelColumn(QStringLiteral("PorcentagemTotal"), QStringLiteral("% do Total"), ColumnFormat::Auto)};
}

void mensagemVazia() {
    ui::MsgBox(QStringLiteral("Não foram encontrados registros!"), ui::vbOKOnly | ui::vbInformation);
}

}  // namespace

frmConcilManualCons::frmConcilManualCons(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmConcilManualCons"));
    setWindowTitle(QStringLiteral("Conciliações Manuais - Estatístico"));
    using namespace forms::layout;
    // The period widget and the grid are created before the layout, which takes them as ready-made
    // parts. The combos are the reverse: bind sets their pointers, so definirColunas can only come
    // after the layout is built.
    periodo_ = new PeriodWidget(this, {QStringLiteral("chkPeriodo"), QStringLiteral("dtInicial"), QStringLiteral("dtFinal")},
                                QStringLiteral("Data da Transação, de:"));
    periodo_->startLabel()->setVisible(false);
    dgLista = new ResultGrid(QStringLiteral("dgLista"), QStringLiteral("statBar"));
    dgLista->model()->setColumns(colunas());
    // The two panels hold the counts written by localizar, and are addressed as 1 and 2.
    dgLista->setPanelCount(2);
    const auto combo = [](const char* nome) { return Combo(nome).editable().minChars(26); };
    Column {
        Group("Filtros", Grid {
            "Administradora:", combo("dcAdmin").bind(dcAdmin), "Loja:", combo("dcLoja").bind(dcLoja), br,
            "Usuário:", combo("dcUsuario").bind(dcUsuario), "Justificativa:", combo("dcJust").bind(dcJust), br,
            "Conciliação:", combo("dcConc").bind(dcConc), Span(2, periodo_) }),
        Grow(dgLista),
        Row { Button("cmdLocalizar", "Localizar").toolTip("Localizar").isDefault()
                  .onClicked([this] { FormHelper::operacao([this] { localizar(); }); }),
              Button("cmdImprime", "Imprimir").toolTip("Imprimir")
                  .onClicked([this] { FormHelper::operacao([this] { imprimir(); }); }), st,
              Button("cmdLimpar", "&Limpar").onClicked([this] { FormHelper::operacao([this] { limpar(); }); }),
              Button("cmdAjuda", "&Ajuda").enabled(false),
              Button("cmdSair", "Sai&r").isCancel().onClicked([this] { close(); }) },
    }.attachTo(this);
    resize(900, 520);
    DataCombo::definirColunas(*dcAdmin, QStringLiteral("Adm_Nome_Administradora"), QStringLiteral("Adm_Codigo_Admin"));
    DataCombo::definirColunas(*dcLoja, QStringLiteral("Loj_Nome_Loja"), QStringLiteral("Loj_Numero_Loja"));
    DataCombo::definirColunas(*dcUsuario, QStringLiteral("Usuario_Incl"), QStringLiteral("Usuario_Incl"));
    DataCombo::definirColunas(*dcJust, QStringLiteral("just_desc"), QStringLiteral("just_codigo"));
    DataCombo::definirColunas(*dcConc, QStringLiteral("SC_Descricao"), QStringLiteral("SC_Codigo"));
    base_ = new FormHelper(*this, FormHelper::Conta);
    base_->setCarga([this] { FormHelper::operacao([this] { carregar(); }); });
}

frmConcilManualCons::~frmConcilManualCons() = default;

// The acquirer and store lists come first, and if either fails the remaining combos are left
// unfilled. The code lists go through encher, which sends its statement without a store
// restriction.
void frmConcilManualCons::carregar() {
    forms::posicionar(*this, 50);
    ui::Hourglass ampulheta;
    periodo_->setDates(Clock::today());
    if (!funcs::FC_Preenche_Administradoras(*dcAdmin) || !funcs::FC_Preenche_Lojas(*dcLoja)) return;
    encher(*dcJust, QStringLiteral("CNC_CONS_JUST NULL"));
    encher(*dcUsuario, QStringLiteral("CNC_CONS_USU_TRANS"));
    encher(*dcConc, QStringLiteral("CNC_CONS_SC_IN NOT IN ('CO')"));
    // An open but fieldless recordset is not needed for the headings: they come from the model's
    // columns set in the constructor.
    dgLista->setRecordset(odbc::Recordset(QList<odbc::Field>{}));
}

// Acquirer and store are left out because the callers pass them separately: localizar gives the
// combos themselves, imprimir their values. Both dates are filled even when the period is off, so
// f.periodo must be checked before they are used.
conciliacao::FiltrosEstatistica frmConcilManualCons::filtros() const {
    conciliacao::FiltrosEstatistica f;
    f.usuario = DataCombo::valorDoTexto(*dcUsuario);
    f.justificativa = DataCombo::valorDoTexto(*dcJust);
    f.status = DataCombo::valorDoTexto(*dcConc);
    f.periodo = periodo_->active();
    f.de = periodo_->start()->date();
    f.ate = periodo_->end()->date();
    return f;
}

// Reads a count from the current row. A closed or empty recordset gives 0, which the callers treat
// as nothing found. The value goes through a double, so any fraction would be cut off: 12.0 gives
// 12.
qint64 frmConcilManualCons::contar(const odbc::Recordset& rs, const char* campo) {
    if (!rs.isOpen() || rs.recordCount() == 0) return 0;
    return qint64(rs.value(QString::fromLatin1(campo)).toDouble());
}

// Validates, builds one filter and reuses it for the two counts and the statistics, so that the
// percentages and the rows rest on the same conditions.
void frmConcilManualCons::localizar() {
    if (!funcs::FC_Valida_Administradora(*dcAdmin) || !funcs::FC_Valida_Loja(*dcLoja)) return;
    ui::Hourglass ampulheta;
    const QString conn = inquiry::conexao();
    const conciliacao::FiltrosEstatistica f = filtros();
    inquiry::InquiryStatement filtro({}, visibilidade::Regra::atual());
    if (!conciliacao::filtroEstatistica(f, *dcAdmin, *dcLoja, conn, filtro)) return;
    // A user who may see nothing finds nothing, without a statement the base would refuse.
    if (filtro.vazia()) {
        // The hourglass object lives until the method returns, so the pointer is restored by hand
        // before the message box waits for the user.
        ui::restorePointer();
        return mensagemVazia();
    }
    const qint64 total = contar(database::onData(conciliacao::contagemTabela(filtro)), "TotalTabela");
    // The second count is only run when contaConsulta asks for it; otherwise the query covers the
    // same rows as the total and that number is reused.
    const qint64 consulta = conciliacao::contaConsulta(filtro, conn)
                                ? contar(conciliacao::contagemConsulta(filtro).executar(conn), "TotalConsulta")
                                : total;
    // No row to count: nothing to divide by either.
    odbc::Recordset rs;
    // Both counts act as divisors. With a total of 200 and a query count of 0, the statistics are
    // not run, rs stays closed and the check below shows the empty message.
    if (total != 0 && consulta != 0)
        rs = conciliacao::estatistica(filtro, total, consulta).executar(conn);
    ui::restorePointer();
    if (!rs.isOpen() || rs.recordCount() == 0) return mensagemVazia();
    dgLista->setRecordset(rs);
    dgLista->setPanelText(1, QStringLiteral("Número Total de Registros: ") + QString::number(total));
    dgLista->setPanelText(2, QStringLiteral("Número Total de Registros da Consulta: ") + QString::number(consulta));
}

// Follows the same steps as localizar but on a report object: montarJustificativas prepares it,
// the counts are read from its own statements, the formulas are filled in, and only then is it
// printed.
void frmConcilManualCons::imprimir() {
    if (!funcs::FC_Valida_Administradora(*dcAdmin) || !funcs::FC_Valida_Loja(*dcLoja)) return;
    ui::Hourglass ampulheta;
    const QString conn = inquiry::conexao();
    const conciliacao::FiltrosEstatistica f = filtros();
    conciliacao::RelatorioJustificativas r =
        conciliacao::montarJustificativas(f, DataCombo::valorDoTexto(*dcAdmin), DataCombo::valorDoTexto(*dcLoja), conn);
    const qint64 total = contar(database::onData(*r.total), "TotalTabela");
    if (total == 0) {
        ui::restorePointer();
        return mensagemVazia();
    }
    // r.contagem is optional: when it is absent the query count equals the total, as in localizar.
    const qint64 consulta = r.contagem ? contar(database::onData(*r.contagem), "TotalConsulta") : total;
    // The report's formulas receive the texts shown in the combos, while the filters above used
    // the values behind them. The list is positional: acquirer, user, store, justification,
    // status.
    conciliacao::formulasJustificativas(
        r, f, {dcAdmin->currentText(), dcUsuario->currentText(), dcLoja->currentText(), dcJust->currentText(), dcConc->currentText()},
        total, consulta);
    ui::restorePointer();
    conciliacao::imprimirJustificativas(r, conn);
    // Reached only after the print call has returned, so a refused validation or an empty result
    // leaves no activity record.
    sbGravaLogAtividade(globals::gsUsuario, 602017, QString());
}

// Empties the filters and the result without querying again. The rule is applied explicitly after
// unchecking the box, and the panel texts are cleared one by one because localizar sets them apart
// from the recordset.
void frmConcilManualCons::limpar() {
    for (QComboBox* c : {dcConc, dcAdmin, dcJust, dcLoja, dcUsuario}) DataCombo::limpar(*c);
    periodo_->box()->setChecked(false);
    periodo_->applyRule();
    dgLista->setRecordset(odbc::Recordset());
    dgLista->setPanelText(1, QString());
    dgLista->setPanelText(2, QString());
}
