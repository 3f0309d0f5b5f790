/*
 * Lists forecasts that the caller has already searched and summed, and opens the detail of the
 * chosen one. The constructor builds the grid and the InquiryResult over it and registers
 * carregar() as the load step, which then puts the rows in the grid and the count and totals in
 * its panels. The button and the grid's own selection signal meet in selecionar(), which builds a
 * forecast key from the row and hands it to frmPrevRec_Det.
 */
#include "receivables/frmRecConsGrid.h"

#include "forms/FormHelper.h"
#include "forms/InquiryResult.h"
#include "forms/JanelaMdi.h"
#include "forms/Layout.h"
#include "forms/ResultGrid.h"
#include "platform/core/Format.h"
#include "platform/ui/Hourglass.h"
#include "receivables/ChavePrevisao.h"
#include "receivables/frmPrevRec_Det.h"

#include <QPushButton>

namespace {

using odbc::ColumnFormat;
using odbc::ModelColumn;

// Two separate column lists over the same rows, one for the grid and one for the file. A column
// added to the grid does not reach the export, nor the other way round.
inquiry::DefinicaoJanela definicao() {
    inquiry::DefinicaoJanela d;
    d.colunas = {
        ModelColumn("Adm_Nome_Administradora", "Administradora", ColumnFormat::Text),
        ModelColumn("Loj_Nome_Loja", "Loja", ColumnFormat::Text),
        ModelColumn("PRec_Numero_RO", "Número RO", ColumnFormat::Text),
        ModelColumn("PRec_Data_RO", "Data Mvto."),
        ModelColumn("PRec_Data_Pag_Real", "Data Pagto."),
        ModelColumn("MF", "MF", ColumnFormat::Text),
        ModelColumn("PRec_Concil_Bancaria", "MB", ColumnFormat::Text),
        ModelColumn("PRec_Valor_Bruto", "Valor Bruto", ColumnFormat::Custom),
        ModelColumn("PRec_Valor_Ajustado", "Valor Ajustado", ColumnFormat::Custom),
        ModelColumn("PRec_Valor_Credito", "Valor Crédito", ColumnFormat::Custom),
        ModelColumn("PRec_Valor_Liquido", "Valor Líquido", ColumnFormat::Custom),
    };
    // Has to follow the assignment above, because it works on the columns already in the list.
    inquiry::colunasMoeda(d.colunas);
    d.legendaExportacao = QStringLiteral("Exportação - Listagem de Previsão de Recebimentos");
    d.aparar = false;
    // DATA_PAGTO is the forecast payment date and MF the stored status, whatever the grid shows.
    d.colunasExportacao = inquiry::colunasExportacao({
        {"COD_ADMIN", "Adm_Codigo_Admin"}, {"NOME_ADMIN", "Adm_Nome_Administradora"}, {"NUM_LOJA", "Loj_Numero_Loja"},
        {"NOME_LOJA", "LOJ_NOME_LOJA"}, {"NUMERO_RO", "PRec_Numero_RO"}, {"DATA_RO", "PRec_Data_RO"},
        {"DATA_PAGTO", "PRec_Data_Pag"}, {"MF", "PRec_Conc_Admin_Mov_Financ"}, {"MB", "PRec_Concil_Bancaria"},
        {"VALOR_BRUTO", "PRec_Valor_Bruto"}, {"VALOR_ENCARGOS", "PRec_Valor_Encargos"},
        {"VALOR_COMISSAO", "PRec_Valor_Comissao"}, {"VALOR_REJEITADO", "PRec_Valor_Rejeitado"},
        {"VALOR_LIQUIDO", "PRec_Valor_Liquido"}, {"VALOR_PREVISTO", "PRec_Valor_Previsto"},
        {"VALOR_AJUSTADO", "PRec_Valor_Ajustado"}, {"VALOR_CREDITO", "PRec_Valor_Credito"},
        {"NUMERO_PARCELA", "PRec_Numero_Parcela"}});
    d.codigoLog = 601018;
    d.textoLog = QStringLiteral("Exportação Listagem Prev.Rec.");
    return d;
}

}  // namespace

// Keeps its own copy of the ROs structure, so the totals stay valid whatever the caller does with
// its own.
frmRecConsGrid::frmRecConsGrid(const receivables::ROsRecebimento& ros, QWidget* parent)
    : QDialog(parent), ros_(ros) {
    setObjectName(QStringLiteral("frmRecConsGrid"));
    setWindowTitle(QStringLiteral("Listagem - Previsão de Recebimentos"));
    using namespace forms::layout;
    lista_ = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("stBar"));
    QPushButton *cmdSelecionar, *cmdExportar, *cmdSair;
    Column {
        Grow(Group("Listagem dos Registros", Column { lista_ })),
        Row { Button("cmdSelecionar", "Se&lecionar").bind(cmdSelecionar).onClicked([this] { selecionar(); }),
              Button("cmdExportar", "&Exportar").bind(cmdExportar)
                  .onClicked([this] { FormHelper::operacao([this] { consulta_->exportar(); }); }),
              st, Button("cmdSair", "Sai&r").isCancel().bind(cmdSair).onClicked([this] { reject(); }), Button("cmdAjuda", "&Ajuda").enabled(false) },
    }.attachTo(this);
    // Takes the grid by reference, so lista_ must exist first. The export button's function above
    // names consulta_ before it is created, which holds because it runs only on a click.
    consulta_ = new inquiry::InquiryResult(*this, *lista_, definicao());
    connect(lista_, &ResultGrid::selectRequested, this, [this] { selecionar(); });
    resize(980, 480);
    base_ = new FormHelper(*this);
    // Registered last: carregar() uses both consulta_ and lista_.
    base_->setCarga([this] { carregar(); });
}

odbc::Recordset frmRecConsGrid::resultado() const { return consulta_->resultado(); }

void frmRecConsGrid::carregar() {
    forms::posicionar(*this, 200);
    FormHelper::operacao([this] {
        ui::Hourglass ampulheta;
        consulta_->mostrar(ros_.ros);
        // One panel for the count and four for the totals, numbered from 1. The number must be set
        // before the texts are written, and a further total needs both this figure and the loop
        // below changed.
        lista_->setPanelCount(5);
        const int linhas = ros_.ros.isOpen() ? ros_.ros.recordCount() : 0;
        lista_->setPanelText(1, QStringLiteral("Total de reg.: ") + fmt::number(linhas, 0, true));
        // The amounts are held by reference to the members of ros_, so the table must not outlive
        // this function. Entry 0, the gross total, goes to panel 2 because panel 1 has the count;
        // entry 3, the net total, goes to panel 5.
        const struct {
            const char* texto;
            const Amount& valor;
        } totais[] = {{"Total bruto: ", ros_.bruto},
                      {"Total ajustado: ", ros_.ajustado},
                      {"Total crédito: ", ros_.credito},
                      {"Total líquido: ", ros_.liquido}};
        for (int i = 0; i < 4; ++i)
            lista_->setPanelText(i + 2, QString::fromUtf8(totais[i].texto) + totais[i].valor.format(AmountStyle::Currency));
    });
}

// A forecast gone since the list was read has said so in its detail; the list stays as it was.
void frmRecConsGrid::selecionar() {
    FormHelper::operacao([this] {
        consulta_->selecionar([this](const odbc::Recordset& rs) {
            // The key comes from the row handed in by InquiryResult, so the detail reads that
            // forecast afresh instead of showing the values of the list. The window is a local
            // object and is destroyed when this function returns.
            frmPrevRec_Det detalhe(receivables::ChavePrevisao::daLinha(rs), this);
            inquiry::abrirDetalhe(detalhe, false);
        });
    });
}
