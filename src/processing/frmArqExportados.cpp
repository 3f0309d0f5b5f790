/*
 * Lists exported files by interface and export date, opens one in its detail window and prints the
 * list as a report. The constructor lays out the controls and binds the grid to the columns of
 * definicao through the InquiryForm base, which declares the steps overridden here. filtros is the
 * single place where the screen's choices become named clauses. The search uses it as a statement,
 * while imprimir reads the clauses back by name and rewrites them as report formulas, so a new
 * filter has to be added in both.
 */
#include "processing/frmArqExportados.h"
#include "session/FormulasRelatorio.h"
#include "data_access/Database.h"
#include "session/Envio.h"

#include "data_access/FuncSQL.h"
#include "data_access/LogAtividade.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/report/Engine.h"
#include "platform/ui/MsgBox.h"
#include "processing/frmArqExportados_Det.h"
#include "forms/DataCombo.h"
#include "forms/ErrorBoxes.h"
#include "forms/FormHelper.h"
#include "processing/ChaveArqExportado.h"
#include "forms/Layout.h"
#include "forms/PeriodWidget.h"
#include "forms/ResultGrid.h"
#include "session/funcs.h"

#include <QComboBox>
#include <QDateEdit>

namespace {

using odbc::ColumnFormat;
using odbc::ModelColumn;

// Describes the list to the base form. The first text of each column is the field name in the
// result set, so it must match what the query in filtros returns.
inquiry::DefinicaoJanela definicao() {
    inquiry::DefinicaoJanela d;
    ModelColumn movInicial("AExp_Data_Mov_Inicial", "Mov. Inicial", ColumnFormat::Date);
    movInicial.pattern = QStringLiteral("dd/MM/yyyy");
    d.colunas = {ModelColumn("ArqS_Nome_Exportacao", "Interface", ColumnFormat::Text), movInicial,
                 ModelColumn("AExp_Data_Mov_Final", "Mov. Final"),
                 ModelColumn("AExp_Data_Exportacao", "Data Exportação"),
                 ModelColumn("AExp_Numero_Registros", "Número Registros"),
                 ModelColumn("AExp_Flag_Resposta", "Status", ColumnFormat::Text)};
    // The text must equal the name given to the button in the constructor's layout.
    d.botoes = {QStringLiteral("cmdSelecionar")};
    d.fraseLocalizar = ErrorBoxes::kOperacao;
    return d;
}

}  // namespace

frmArqExportados::frmArqExportados(QWidget* parent)
    : InquiryForm(QStringLiteral("frmArqExportados"), QStringLiteral("Resultados - Arquivos Exportados"), parent) {
    using namespace forms::layout;
    // The five names go to the check box, the two date fields and their two labels.
    intervalo_ = new PeriodWidget(this,
                                  {QStringLiteral("chkIntervalo"), QStringLiteral("dtpInicial"), QStringLiteral("dtpFinal"),
                                   QStringLiteral("lblDe"), QStringLiteral("lblAte")},
                                  QStringLiteral("Filtrar por &Intervalo de Data de Exportação"));
    auto* lista = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("stBar"));
    lista->statusBar()->hide();   // no count or total here
    Column {
        Row { "Interface:", Grow(Combo("dcExp").editable().bind(dcExp)), Button("cmdLocalizar", "Localizar").isDefault(),
              Button("cmdImprime", "Imprimir") },
        intervalo_,
        Grow(Tabs(QString(), {Tab{"Lista de Arquivos Exportados", Column { lista }.margins(0)}})),
        Row { Button("cmdSelecionar", "&Selecionar"), Button("cmdLimpar", "&Limpar"), st, Button("cmdAjuda", "&Ajuda").enabled(false),
              Button("cmdSair", "Sai&r").isCancel() },
    }.attachTo(this);
    // The same field serves as shown text and as bound value, so the combo yields the interface's
    // name and no separate code.
    DataCombo::definirColunas(*dcExp, QStringLiteral("ArqS_Nome_Exportacao"), QStringLiteral("ArqS_Nome_Exportacao"));
    // Comes after the layout and hands the grid and its definition to the base form.
    ligar(*lista, definicao(), {.exportar = {}});
}

frmArqExportados::~frmArqExportados() = default;

void frmArqExportados::carregar() {
    // A failed load shows the general box, not the load one.
    FormHelper::operacao([this] {
        DataCombo::definirOrigem(*dcExp, database::onData(database::Envio::semLoja(QStringLiteral("CNC_CONS_ARQS NULL, NULL, NULL"))));
    });
}

bool frmArqExportados::filtros(inquiry::InquiryStatement& q, const QString& conn) {
    const QString tabela = QStringLiteral("SELECT * FROM CNC_Arquivos_Exportados");
    // The frame holds two openings of the query: the bare one, and one ending in WHERE for when
    // there are clauses, which are joined by AND.
    inquiry::Moldura m(tabela + FuncSQL::fnSQLNoLock(conn), inquiry::Conectivo::E);
    m.comFiltro(tabela + u' ' + FuncSQL::fnSQLNoLock(conn) + QStringLiteral(" WHERE"));
    // An exported file is one output of an interface, shown whole (its detail and undo act on it).
    q = inquiry::InquiryStatement(m, visibilidade::Regra::daEmpresa("an exported file is shown whole"));
    // The combo is editable, so the shown text is compared, whether picked or typed. An empty text
    // adds no clause.
    if (!dcExp->currentText().isEmpty())
        q.igualTexto(QStringLiteral("exportacao"), QStringLiteral("ArqS_Nome_Exportacao"), dcExp->currentText(), " ", " ");
    // Dates enter the query only while the interval is active.
    if (intervalo_->active())
        q.periodo(QStringLiteral("periodo"), QStringLiteral(" AExp_Data_Exportacao "), intervalo_->start()->date(),
                  intervalo_->end()->date(), true);
    // No filter is compulsory: with neither clause the query asks for the whole table.
    return true;
}

void frmArqExportados::limparFiltros() {
    DataCombo::limpar(*dcExp);
    intervalo_->tick();
}

void frmArqExportados::abrir(const odbc::Recordset& rs) {
    // The key is taken from the row the base form passes in, and the detail window gets nothing
    // else from the list.
    frmArqExportados_Det::mostrar(inquiry::ChaveArqExportado::daLinha(rs), this);
}

void frmArqExportados::imprimir() {
    const QString conn = database::connection();
    inquiry::InquiryStatement q;
    // Reads the controls again as they stand now, so the report follows the current filters even
    // if the list was loaded with others. Only the clauses are used, not the query text.
    filtros(q, conn);
    // The names must be those given in filtros. The result is null when that filter wasn't set,
    // hence the tests below, and q must outlive both pointers.
    const inquiry::Clausula* exportacao = q.clausula(QStringLiteral("exportacao"));
    const inquiry::Clausula* periodo = q.clausula(QStringLiteral("periodo"));

    auto engine = report::createEngine();
    engine->reset();
    engine->setWindowTitle(QStringLiteral("Relatório Analítico de Arquivos Exportados (Visualização)"));
    engine->setReportFileName(relatorio::modelo(QStringLiteral("REL_CR_ARQUIVOS_EXPORTADOS"), conn));
    engine->setWindowState(report::WindowState::Maximized);
    // The formulas are set by index: 0 for the system, 1 for the interface and 2 for the period.
    // The last two are set even without a clause, with an empty description.
    engine->setFormula(0, relatorio::formula(QStringLiteral("sistema"), relatorio::sistema()));
    // The chosen interface's name, rather than an empty description.
    engine->setFormula(1, relatorio::formulaFiltro(QStringLiteral("exportacao"), exportacao,
                                                   exportacao ? exportacao->valor().toString() : QString()));
    engine->setFormula(2, relatorio::formulaFiltro(QStringLiteral("periodo"), periodo,
                                                   periodo ? relatorio::deAte(periodo->valor().toDate(), periodo->ate().toDate())
                                                           : QString()));
    // Stays empty when no filter is set, which puts no condition on the report's rows.
    QString selecao;
    // The name passes through textoSelecao before it goes between single quotes in the formula.
    if (exportacao)
        selecao = QStringLiteral("{CNC_Arquivos_Exportados.ArqS_Nome_Exportacao} = '") +
                  relatorio::textoSelecao(exportacao->valor().toString()) + u'\'';
    if (periodo) {
        // The connective is added only after an interface condition; a period on its own must not
        // start with "and".
        if (!selecao.isEmpty()) selecao += QStringLiteral(" and ");
        selecao += QStringLiteral("{CNC_Arquivos_Exportados.AExp_Data_Exportacao} in   ") +
                   relatorio::dataHora(periodo->valor().toDate(), false) + QStringLiteral(" to    ") +
                   relatorio::dataHora(periodo->ate().toDate(), true);
    }
    // The selection and the connection have to be in place before run, which produces the report
    // from them.
    engine->setSelectionFormula(selecao);
    engine->setConnect(funcs::FC_Conexao_Relatorio());
    engine->run();
    // The activity is logged last, so an error raised while the report is prepared or run leaves
    // no entry.
    sbGravaLogAtividade(globals::gsUsuario, 602015, QString());
}
