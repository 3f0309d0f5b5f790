/*
 * Shows the monthly adjustment rows in a grid, with their count and two totals in the status
 * panels. The recordset and both sums arrive ready from the caller, so nothing is queried or added
 * up here. Choosing a row turns it into a monthly key, from which a statement is built that opens
 * the analytic list over this window.
 */
#include "adjustments/frmAjustes2.h"

#include "adjustments/PesquisaAjustes.h"
#include "adjustments/frmAjustes.h"
#include "forms/FormHelper.h"
#include "forms/GridColumns.h"
#include "forms/InquiryResult.h"
#include "forms/Layout.h"
#include "forms/ResultGrid.h"

namespace {

using odbc::ModelColumn;

QList<ModelColumn> colunas() {
    using inquiry::coluna;
    using inquiry::colunaMoeda;
    return {coluna("Adm_Nome_Administradora", "Administradora"), coluna("Loj_Nome_Loja", "Loja"),
            coluna("MES_MOV", "Mês Mov."),                       coluna("MES_PAG", "Mês Pagto."),
            colunaMoeda("TOTAL_DE_AJUSTES", "Valor Ajuste"),     colunaMoeda("VALOR_ALUGUEL_MENSAL", "Valor Esperado"),
            coluna("STATUS_ATUAL", "MF"),                        coluna("REVISAO", "REVISAO")};
}

}  // namespace

frmAjustes2::frmAjustes2(const odbc::Recordset& rs, const Amount& total, const Amount& esperado, QWidget* parent)
    : ListForm(QStringLiteral("frmAjustes2"), QStringLiteral("Ajustes"), rs, {}, parent), total_(total), esperado_(esperado) {
    using namespace forms::layout;
    dgCons = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("stBar"));
    dgCons->model()->setColumns(colunas());
    dgCons->setPanelCount(3);
    Column {
        Grow(dgCons),
        Row { Button("cmdSelecionar", "&Selecionar").isDefault(), st, Button("cmdAjuda", "&Ajuda").enabled(false),
              Button("cmdSair", "Sai&r").isCancel() },
    }.attachTo(this);
    resize(860, 500);
    ligar(*dgCons, {.exportar = QString()});
}

frmAjustes2::~frmAjustes2() = default;

void frmAjustes2::escreverPaineis() {
    // Monthly rows, not adjustments.
    dgCons->setPanelText(1, QStringLiteral("Total de ajustes: ") + QString::number(linhas()));
    // Both totals are the amounts given to the constructor, so they describe the rows as they were
    // when the caller summed them.
    dgCons->setPanelText(2, QStringLiteral("Valor total: ") + total_.format(AmountStyle::Currency));
    dgCons->setPanelText(3, QStringLiteral("Total Esperado: ") + esperado_.format(AmountStyle::Currency));
}

// The adjustments behind the current row, in the analytic list, under the inquiry error box;
// the list carries this statement's own conditions.
void frmAjustes2::selecionar() {
    // An empty list, or a position before the first or after the last row, gets the no-record
    // notice and stops. The check has to come first, because daLinha reads its values from the
    // current row.
    FormHelper::consulta([this] {
        if (!rs().isOpen() || rs().isBOF() || rs().isEOF()) {
            ResultGrid::avisarSemRegistro();
            return;
        }
        frmAjustes::consultar(adjustments::mensal(adjustments::LinhaMensal::daLinha(rs())), *this);
    });
}
