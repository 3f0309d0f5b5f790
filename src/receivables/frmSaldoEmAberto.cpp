/*
 * Searches the open balance in VW_Saldo_Admin_GRID by administrator, store, RO, credit order and
 * two independent periods. The constructor creates the filters, then ligar ties the grid and
 * definicao() to the InquiryForm base, which reaches the private overrides. filtros rebuilds the
 * whole statement from the widgets at each call, and abrir turns the chosen row into a ChaveSaldo
 * for a detail window that reads the item again. No result is held in this class; its widgets are
 * its only state.
 */
#include "receivables/frmSaldoEmAberto.h"
#include "data_access/Database.h"

#include "receivables/frmSaldoEmAberto_Det.h"
#include "forms/DataCombo.h"
#include "receivables/ExportacaoPrevisao.h"
#include "receivables/ChaveSaldo.h"
#include "forms/Layout.h"
#include "forms/PeriodWidget.h"
#include "forms/ResultGrid.h"
#include "forms/FuncsControles.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace {

using odbc::ColumnFormat;
using odbc::ModelColumn;

inquiry::DefinicaoJanela definicao() {
    inquiry::DefinicaoJanela d;
    d.colunas = {
        ModelColumn("Adm_Nome_Administradora", "Administradora", ColumnFormat::Text),
        ModelColumn("Loj_Nome_Loja", "Loja", ColumnFormat::Text),
        ModelColumn("PRec_Numero_RO", "Número RO", ColumnFormat::Text),
        ModelColumn("PRec_Data_RO", "Data Mov."),
        ModelColumn("Sld_Numero_Parcela", "#P"),
        ModelColumn("PRec_Data_Pag", "Data Pagto."),
        ModelColumn("PRec_Valor_Bruto", "Valor Bruto", ColumnFormat::Custom),
        ModelColumn("PRec_Valor_Comissao", "Valor Taxa", ColumnFormat::Custom),
        ModelColumn("PRec_Valor_Encargos", "Valor Serv.", ColumnFormat::Custom),
        ModelColumn("PRec_Valor_Liquido", "Valor Líquido", ColumnFormat::Custom),
    };
    // Has to follow the assignment above, as it works on the columns already in the list.
    inquiry::colunasMoeda(d.colunas);
    d.botoes = {QStringLiteral("cmdSelecionar"), QStringLiteral("cmdExportar")};
    d.textoContagem = QStringLiteral("Total de reg.: ");
    // Each label is paired with the result column it adds up. The four are the same Custom columns
    // the grid shows, so renaming one in the view means changing both lists.
    d.totais = {{QStringLiteral("Total bruto: "), QStringLiteral("PRec_Valor_Bruto")},
                {QStringLiteral("Total comissão: "), QStringLiteral("PRec_Valor_Comissao")},
                {QStringLiteral("Total serv.: "), QStringLiteral("PRec_Valor_Encargos")},
                {QStringLiteral("Total líquido: "), QStringLiteral("PRec_Valor_Liquido")}};
    d.legendaExportacao = QStringLiteral("Exportação - Previsão de Recebimentos");
    // Values as the result delivers them: a status of two blanks stays two blanks.
    d.aparar = false;
    d.colunasExportacao = receivables::colunasExportacaoPrevisao();
    d.codigoLog = 601020;
    d.textoLog = QStringLiteral("Exportação de Saldo em Aberto");
    return d;
}

inquiry::Moldura moldura() {
    // DISTINCT makes rows that agree in every column of the view count once. The alias grid has to
    // stay, since filtros prefixes its columns with it.
    return inquiry::molduraDaGrade(QStringLiteral("               SELECT DISTINCT grid.*") +
                                   QStringLiteral("     FROM VW_Saldo_Admin_GRID grid"));
}

}  // namespace

frmSaldoEmAberto::frmSaldoEmAberto(QWidget* parent)
    : InquiryForm(QStringLiteral("frmSaldoEmAberto"), QStringLiteral("Saldo em Aberto"), parent) {
    using namespace forms::layout;
    // Two widgets of one kind share the window, so each gets its own object names; those of the
    // payment period end in Pag.
    mov_ = new PeriodWidget(this, {QStringLiteral("chkIntervaloMov"), QStringLiteral("dtpInicial"), QStringLiteral("dtpFinal")});
    pag_ = new PeriodWidget(this, {QStringLiteral("chkIntervaloPag"), QStringLiteral("dtpInicialPag"), QStringLiteral("dtpFinalPag")});
    auto* lista = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("stBar"));
    Column {
        Row {
            Group("Filtros", Form { "Administradora:", Combo("dcAdmin").editable().bind(dcAdmin),
                                    "Loja:", Combo("dcLoja").editable().bind(dcLoja) }),
            Group("Filtros Adicionais", Form { "Resumo de Operação:", Edit("txtRO").maxLength(12).bind(txtRO),
                                               "Nº da Ordem de Crédito:", Edit("txtOrdemCredito").maxLength(15).bind(txtOrdemCredito),
                                               "Data de Movimento", mov_,
                                               "Data de Pagamento", pag_ }),
        },
        Row { Button("cmdLocalizar", "Localizar").isDefault(), Button("cmdSelecionar", "&Selecionar"),
              Button("cmdExportar", "&Exportar"), Button("cmdLimpar", "&Limpar"), st,
              Button("cmdSair", "Sai&r").isCancel(), Button("cmdAjuda", "&Ajuda").enabled(false) },
        Grow(Group("Listagem dos Registros", Column { lista })),
    }.attachTo(this);
    // Comes after attachTo, once the buttons named in definicao() exist. The layout has no
    // cmdImprime, hence the empty imprimir.
    ligar(*lista, definicao(), {.imprimir = {}});
}

frmSaldoEmAberto::~frmSaldoEmAberto() = default;

void frmSaldoEmAberto::carregar() { funcs::FC_Preenche_Administradoras_Lojas(*dcAdmin, *dcLoja); }

// The store is checked only when the administrator passes.
bool frmSaldoEmAberto::validar() { return funcs::FC_Valida_Administradora(*dcAdmin) && funcs::FC_Valida_Loja(*dcLoja); }

bool frmSaldoEmAberto::filtros(inquiry::InquiryStatement& q, const QString&) {
    // Replaces whatever the caller's q held, under the visibility rule in force now, so a repeated
    // search does not pile up conditions.
    q = inquiry::InquiryStatement(moldura(), visibilidade::Regra::atual());
    if (!q.filtroAdministradora(*dcAdmin, QStringLiteral("grid.Adm_Codigo_Admin"))) return false;
    if (!q.filtroLoja(*dcLoja, QStringLiteral("grid.Loj_Numero_Loja"))) return false;
    // An empty box adds no condition. With both texts empty and both periods off, only the combos
    // and the visibility rule narrow the list.
    if (!txtRO->text().isEmpty()) q.comecaCom(QStringLiteral("ro"), QStringLiteral("grid.PRec_Numero_RO"), txtRO->text());
    if (!txtOrdemCredito->text().isEmpty())
        q.comecaCom(QStringLiteral("ordem"), QStringLiteral("grid.Sld_Ordem_Credito"), txtOrdemCredito->text());
    // The two periods are independent: either, both or neither may be on, and each adds its
    // condition under its own name.
    if (mov_->active())
        q.periodo(QStringLiteral("mov"), QStringLiteral(" PRec_Data_RO"), mov_->start()->date(), mov_->end()->date(), false);
    if (pag_->active())
        q.periodo(QStringLiteral("pag"), QStringLiteral(" PRec_Data_Pag"), pag_->start()->date(), pag_->end()->date(), false);
    return true;
}

// Resets the filters only; the rows already listed are not touched here.
void frmSaldoEmAberto::limparFiltros() {
    DataCombo::limpar(*dcAdmin);
    DataCombo::limpar(*dcLoja);
    txtRO->clear();
    txtOrdemCredito->clear();
    mov_->tick();
    pag_->tick();
}

// A detail that finds no item has said so; this window stays as it was.
void frmSaldoEmAberto::abrir(const odbc::Recordset& rs) {
    // The key comes from the row the recordset stands on. detalhe lives only in this call, so
    // abrirDetalhe has to be done with it before it returns.
    frmSaldoEmAberto_Det detalhe(inquiry::ChaveSaldo::daLinha(rs), this);
    inquiry::abrirDetalhe(detalhe, false);
}
