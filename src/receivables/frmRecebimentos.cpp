/*
 * Builds the receipt search over VW_Recebimento_GRID and leaves the running of it to InquiryForm,
 * which reaches the private overrides here. The constructor lays out the filters and the grid and
 * passes definicao() to ligar, so columns, total and export are fixed before a search. filtros
 * then turns the current combos and period into a statement on moldura(), and abrir makes a key
 * from the chosen row for the modal detail. The combos and the period widget are the only state
 * kept here, so a new filter has to be handled in carregar, filtros and limparFiltros alike.
 */
#include "receivables/frmRecebimentos.h"

#include "data_access/Database.h"
#include "data_access/FuncSQL.h"
#include "data_access/modDralo.h"
#include "forms/DataCombo.h"
#include "forms/Layout.h"
#include "forms/PeriodWidget.h"
#include "forms/ResultGrid.h"
#include "platform/core/Clock.h"
#include "receivables/ChaveRecebimento.h"
#include "receivables/frmRec_Det.h"
#include "forms/FuncsControles.h"

#include <QComboBox>
#include <QDateEdit>

namespace {

using odbc::ColumnFormat;
using odbc::ModelColumn;

inquiry::DefinicaoJanela definicao() {
    inquiry::DefinicaoJanela d;
    d.colunas = {
        ModelColumn("Adm_Nome_Administradora", "Administradora", ColumnFormat::Text),
        ModelColumn("Loj_Nome_Loja", "Loja", ColumnFormat::Text),
        ModelColumn("Rec_Data_Pag", "Data Pagto."),
        ModelColumn("Rec_Concil_Bancaria", "MB", ColumnFormat::Text),
        ModelColumn("Ajustado", "Valor Ajustado", ColumnFormat::Custom),
        ModelColumn("Credito", "Valor Confirmado", ColumnFormat::Custom),
        ModelColumn("Rec_Valor_Credito", "Valor Depositado", ColumnFormat::Custom),
        ModelColumn("Rec_Info_Recebimento", "Info. Recebimento", ColumnFormat::Text),
    };
    // Works on the columns already listed, so it has to follow the assignment; a money column
    // appended after this call would miss it.
    inquiry::colunasMoeda(d.colunas);
    d.botoes = {QStringLiteral("cmdSelecionar"), QStringLiteral("cmdExportar")};
    d.textoContagem = QStringLiteral("Total de reg.: ");
    d.totais = {{QStringLiteral("Total crédito: "), QStringLiteral("Rec_Valor_Credito")}};
    d.legendaExportacao = QStringLiteral("Exportação - Recebimentos");
    // As the database value converts to text: a pending status stays two blanks.
    d.aparar = false;
    // Each pair is the heading in the file and the result column behind it. Adm_Codigo_Admin and
    // Loj_Numero_Loja are written though the grid does not show them, so the view has to keep
    // delivering them.
    d.colunasExportacao = inquiry::colunasExportacao({
        {"COD_ADMIN", "Adm_Codigo_Admin"}, {"NOME_ADMIN", "Adm_Nome_Administradora"}, {"NUM_LOJA", "Loj_Numero_Loja"},
        {"NOME_LOJA", "LOJ_NOME_LOJA"}, {"DATA_PAG", "Rec_Data_Pag"}, {"MB", "Rec_Concil_Bancaria"},
        {"VALOR_CREDITO", "Rec_Valor_Credito"}, {"INFO_RECEB", "Rec_Info_Recebimento"}});
    d.codigoLog = 601019;
    d.textoLog = QStringLiteral("Exportação de Recebimentos");
    return d;
}

inquiry::Moldura moldura() {
    // The alias grid has to stay, since filtros names grid.Adm_Codigo_Admin.
    return inquiry::molduraDaGrade(QStringLiteral("               SELECT *") + QStringLiteral("     FROM VW_Recebimento_GRID grid"));
}

}  // namespace

frmRecebimentos::frmRecebimentos(QWidget* parent)
    : InquiryForm(QStringLiteral("frmRecebimentos"), QStringLiteral("Recebimento"), parent) {
    using namespace forms::layout;
    periodo_ = new PeriodWidget(this, {QStringLiteral("chkIntervalo"), QStringLiteral("dtpInicial"), QStringLiteral("dtpFinal"),
                                       QStringLiteral("lblDe"), QStringLiteral("lblAte")},
                                QStringLiteral("Filtrar Registros por período"));
    auto* lista = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("stBar"));
    Column {
        Row {
            GroupBox("fraFiltros", "Filtros").holding(Form {
                "Administradora:", Combo("dcAdmin").editable().minChars(24).bind(dcAdmin),
                "Loja:", Combo("dcLoja").editable().minChars(24).bind(dcLoja),
                "Movimento Banco (MB):", Combo("dcConcMB").editable().minChars(20).bind(dcConcMB) }),
            Grow(Column { GroupBox("fraPeriodo", "Período").holding(Column { periodo_ }), st }),
            Column {
                Button("cmdLocalizar", "Localizar").toolTip(QStringLiteral("Localizar")).isDefault(),
                Button("cmdImprime", "Imprimir").toolTip(QStringLiteral("Imprimir")),
                st },
        },
        Grow(Group("Listagem dos Registros", Column { lista })),
        Row { Button("cmdSelecionar", "&Selecionar"), Button("cmdExportar", "&Exportar"), Button("cmdLimpar", "&Limpar"), st,
              Button("cmdSair", "Sai&r").isCancel(), Button("cmdAjuda", "&Ajuda").enabled(false) },
    }.attachTo(this);
    ligar(*lista, definicao());
}

frmRecebimentos::~frmRecebimentos() = default;

void frmRecebimentos::carregar() {
    periodo_->setDates(Clock::today());
    periodo_->tick();
    // When the administrator and store lists fail to load, the MB list is not attempted and its
    // combo stays unfilled.
    if (!funcs::FC_Preenche_Administradoras_Lojas(*dcAdmin, *dcLoja)) return;
    // Offers the entries of four status codes, one of them two blanks; the user sees SC_Descricao
    // and filtros gets SC_Codigo.
    DataCombo::carregarListas({{dcConcMB, QStringLiteral("CNC_CONS_SC_IN IN('  ','00','CM','DV')"), QStringLiteral("SC_Descricao"),
                                QStringLiteral("SC_Codigo")}});
}

bool frmRecebimentos::validar() { return funcs::FC_Valida_Administradora(*dcAdmin) && funcs::FC_Valida_Loja(*dcLoja); }

bool frmRecebimentos::filtros(inquiry::InquiryStatement& q, const QString& conn) {
    // Starts from a fresh statement under the visibility rule of this moment, so nothing of an
    // earlier search remains. A false from either combo filter abandons it half built, and the
    // caller must not run it.
    q = inquiry::InquiryStatement(moldura(), visibilidade::Regra::atual());
    if (!q.filtroAdministradora(*dcAdmin, QStringLiteral("grid.Adm_Codigo_Admin"))) return false;
    if (!q.filtroLoja(*dcLoja, QStringLiteral("Loj_Numero_Loja"))) return false;
    const QString mb = DataCombo::valor(*dcConcMB);
    // The value is tested without trimming, because the pending status is two blanks: that choice
    // is not empty and filters, while no choice adds no condition.
    if (!mb.isEmpty()) q.igualTexto(QStringLiteral("mb"), FuncSQL::fnSQLNuloStatus(conn, QStringLiteral("Rec_Concil_Bancaria")), mb);
    if (periodo_->active())
        q.periodo(QStringLiteral("periodo"), QStringLiteral("Rec_Data_Pag"), periodo_->start()->date(), periodo_->end()->date(),
                  false);
    return true;
}

void frmRecebimentos::limparFiltros() {
    for (QComboBox* c : {dcAdmin, dcLoja, dcConcMB}) DataCombo::limpar(*c);
    periodo_->tick();
}

// A receipt gone since the search closes its detail unseen; this window stays as it was.
void frmRecebimentos::abrir(const odbc::Recordset& rs) {
    frmRec_Det::mostrar(receivables::ChaveRecebimento::daLinha(rs), this);
}
