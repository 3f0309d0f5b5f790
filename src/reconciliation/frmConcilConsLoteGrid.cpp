/*
 * Shows the batches found by a search as a modal list and opens the chosen one in the batch
 * detail. The caller hands over the recordset and the two totals, so nothing is queried or summed
 * here; selection and export read that same recordset. Choosing a batch also leaves its date and
 * capture type in two globals, which the manual reconciliation dialog uses as defaults. The grid
 * and the exported file keep separate column lists, which have to be changed together.
 */
#include "reconciliation/frmConcilConsLoteGrid.h"

#include "forms/FormHelper.h"
#include "forms/InquiryResult.h"
#include "forms/Layout.h"
#include "forms/ListExport.h"
#include "forms/ResultGrid.h"
#include "forms/Ligacoes.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "reconciliation/ChaveTransacao.h"
#include "reconciliation/frmLote_Det.h"


namespace {

using odbc::ColumnFormat;
using odbc::ModelColumn;

// Columns in display order, tied to the recordset by field name. The three money columns go
// through valor so that they share one format.
QList<ModelColumn> colunas() {
    const auto valor = [](const char* campo, const char* legenda) {
        return ModelColumn(QString::fromLatin1(campo), QString::fromUtf8(legenda), ColumnFormat::Decimal);
    };
    // Built ahead of the list because its pattern is set after construction.
    ModelColumn data(QStringLiteral("Conc_Data_Lote"), QStringLiteral("Data"), ColumnFormat::Date);
    data.pattern = QStringLiteral("dd/MM/yyyy");
    return {
        ModelColumn(QStringLiteral("CLote_Tipo_Captura"), QStringLiteral("Tipo Captura"), ColumnFormat::Text),
        ModelColumn(QStringLiteral("Adm_Nome_Administradora"), QStringLiteral("Administradora"), ColumnFormat::Text),
        ModelColumn(QStringLiteral("Prod_Nome_Produto"), QStringLiteral("Produto"), ColumnFormat::Text),
        ModelColumn(QStringLiteral("Loj_Nome_Loja"), QStringLiteral("Loja"), ColumnFormat::Text),
        data,
        valor("Valor_Loja", "  Valor Loja"),
        valor("Valor_Admin", "Valor Adm."),
        valor("DIF_VALORES", "Dif. Valores"),
        ModelColumn(QStringLiteral("Status_Conc"), QStringLiteral("MV"), ColumnFormat::Text),
    };
}

// The file: the stored values as the workstation writes them, not the grid's formats.
QList<ListExport::Column> colunasArquivo() {
    // Pairs of file heading and recordset field, the same nine fields in the same order as the
    // grid. A column added to colunas() does not reach the file unless it is added here too.
    return inquiry::colunasExportacao({{"TIPO_CAPTURA", "CLOTE_TIPO_CAPTURA"},
                                       {"ADMINISTRADORA", "Adm_Nome_Administradora"},
                                       {"PRODUTO", "prod_nome_produto"},
                                       {"LOJA", "LOJ_NOME_LOJA"},
                                       {"DATA", "CONC_DATA_LOTE"},
                                       {"VALOR_LOJA", "VALOR_LOJA"},
                                       {"VALOR_ADM", "Valor_Admin"},
                                       {"DIF_VALORES", "Dif_Valores"},
                                       {"MV", "Status_Conc"}});
}

}  // namespace

void frmConcilConsLoteGrid::mostrar(const odbc::Recordset& rs, const Amount& totalLoja, const Amount& totalAdmin,
                                    QWidget* parent) {
    // The list lives on the stack, so it exists just as long as the modal call runs.
    frmConcilConsLoteGrid lista(rs, totalLoja, totalAdmin, parent);
    FormHelper::mostrarModal(lista);
}

frmConcilConsLoteGrid::frmConcilConsLoteGrid(const odbc::Recordset& rs, const Amount& totalLoja,
                                             const Amount& totalAdmin, QWidget* parent)
    : ListForm(QStringLiteral("frmConcilConsLoteGrid"), QStringLiteral("Listagem - Conciliação/Lotes de Transações"), rs, {},
               parent),
      totalLoja_(totalLoja), totalAdmin_(totalAdmin) {
    using namespace forms::layout;
    dgCons = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("stBar"));
    dgCons->model()->setColumns(colunas());
    // Has to match the panel numbers 1 to 3 that escreverPaineis writes.
    dgCons->setPanelCount(3);
    Column {
        Grow(dgCons),
        Row { st, Button("cmdSelecionar", "Se&lecionar").isDefault(), Button("cmdExporta", "&Exportar"),
              Button("cmdAjuda", "&Ajuda").enabled(false), Button("cmdSair", "Sai&r").isCancel() },
    }.attachTo(this);
    resize(900, 520);
    // The export writer reports its own failures.
    ligar(*dgCons, {.exportar = QStringLiteral("cmdExporta")});
}

frmConcilConsLoteGrid::~frmConcilConsLoteGrid() = default;

void frmConcilConsLoteGrid::escreverPaineis() {
    // The two totals are the ones passed to the constructor, not sums taken from the rows shown.
    dgCons->setPanelText(1, QStringLiteral("Total de transações: ") + QString::number(linhas()));
    dgCons->setPanelText(2, QStringLiteral("Valor total loja: ") + totalLoja_.format(AmountStyle::Currency));
    dgCons->setPanelText(3, QStringLiteral("Valor total admin.: ") + totalAdmin_.format(AmountStyle::Currency));
}

bool frmConcilConsLoteGrid::VerificaRecordset(bool isClear) {
    // A result that is not open is refused without a message, whatever isClear says.
    if (!rs().isOpen()) return false;
    if (rs().recordCount() > 0) return true;
    if (!isClear) ui::MsgBox(QStringLiteral("Nenhum Registro foi encontrado!"), ui::vbOKOnly | ui::vbInformation);
    return false;
}

void frmConcilConsLoteGrid::selecionar() {
    // Without a current row there is no key to read, and the globals keep the batch chosen before.
    if (!dgCons->requireCurrentRow()) return;
    // The key comes from the recordset's row, not from the formatted text of the grid cells.
    const conciliacao::ChaveLote chave = conciliacao::ChaveLote::daLinha(rs());
    // The manual-reconciliation dialog offers the last batch chosen as its batch defaults.
    globals::gsLoteData = chave.data;
    globals::gsLoteTipoCaptura = chave.tipoCaptura;
    frmLote_Det::mostrar(chave, this);
}

void frmConcilConsLoteGrid::exportar() {
    // Passing true silences the general "nothing found" message, since the export has its own
    // wording; a closed result ends up here as well.
    if (!VerificaRecordset(true)) {
        ui::MsgBox(QStringLiteral("Não há registros para exportação!"), ui::vbOKOnly | ui::vbInformation);
        return;
    }
    const QString caminho = forms::ligacoes().arquivoExportacao(QStringLiteral("Exportação - Lotes de Transações"), this);
    // A blank path means there is no file to write, so the export ends quietly.
    if (caminho.trimmed().isEmpty()) return;
    ListExport::Options o;
    o.columns = colunasArquivo();
    o.logCode = 601009;
    o.what = QStringLiteral("Exportação de Lotes de Trans.");
    ListExport::exportList(caminho, rs(), o);
}
