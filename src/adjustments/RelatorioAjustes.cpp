/*
 * Builds the adjustment report from the inquiry's filters and runs it on the report engine. The
 * filters take two paths: as texts, they fill the numbered formulas the report prints, and as
 * conditions they become one selection formula over VW_AJUSTES_GRID. Both paths ask the same
 * question about the MF status, so the printed filter and the selected rows follow one rule. The
 * engine belongs to the caller; it is reset first and run last, once everything else is set.
 */
#include "adjustments/RelatorioAjustes.h"
#include "shell/FormulasRelatorio.h"

#include "data_access/Database.h"
#include "session/funcs.h"

namespace adjustments {

namespace {

using relatorio::dataHora;
using relatorio::formula;
using relatorio::textoSelecao;

using relatorio::kSemFiltro;

// "     (   ({VW_AJUSTES_GRID.<coluna>} in          DateTime (...) to          DateTime (...))) "
QString periodo(const QString& coluna, const Periodo& p) {
    return QStringLiteral("     (   ({VW_AJUSTES_GRID.") + coluna + QStringLiteral("} in") + QStringLiteral("          ") +
           dataHora(p.de, false) + QStringLiteral(" to") + QStringLiteral("          ") + dataHora(p.ate, true) +
           QStringLiteral(")) ");
}

// The dates are read only when the period is ticked, so an inactive one may hold unset dates and
// still prints the no-filter text.
QString textoPeriodo(const Periodo& p) {
    return p.ativo ? QStringLiteral("De ") + relatorio::data(p.de) + QStringLiteral(" Até ") + relatorio::data(p.ate)
                   : kSemFiltro;
}

// The status is an MF status only in the analytic view: the synthetic one lists revision
// statuses, which the report's rows do not carry.
bool filtraMF(const FiltrosAjustes& f) { return !f.sintetica && f.status.has_value(); }

}  // namespace

QString selecaoAjustes(const FiltrosAjustes& f, const visibilidade::Regra& v) {
    QStringList c;
    // Fields and chosen values are paired by position, administrator first and store second. This
    // is the only clause through which those two filters reach the selection.
    const QString visiveis = v.formula(
        {QStringLiteral("{VW_AJUSTES_GRID.Adm_Codigo_Admin}"), QStringLiteral("{VW_AJUSTES_GRID.Loj_Numero_Loja}")}, {f.admin, f.loja});
    if (!visiveis.isEmpty()) c << visiveis;
    if (f.ajuste.ativo) c << periodo(QStringLiteral("Aj_Data_Ajuste"), f.ajuste);
    if (f.pagamento.ativo) c << periodo(QStringLiteral("Data_Pagamento"), f.pagamento);
    if (filtraMF(f)) {
        // A status of blanks is a choice, not the absence of one: "  " trims to an empty code and
        // is then compared as two blanks, while "CO" matches either 'CM' or '00'.
        const QString codigo = f.status->trimmed();
        // "CO" stands for reconciled, automatically or by hand, as in the list.
        if (codigo == QStringLiteral("CO"))
            c << QStringLiteral("{VW_AJUSTES_GRID.Aj_Conc_Admin_Mov_Financ} IN ['CM', '00']");
        else
            c << QStringLiteral("{VW_AJUSTES_GRID.Aj_Conc_Admin_Mov_Financ} = '") +
                     (codigo.isEmpty() ? QStringLiteral("  ") : textoSelecao(codigo)) + u'\'';
    }
    // Unlike the status, a product of blanks counts as none chosen.
    if (!f.produto.trimmed().isEmpty())
        c << QStringLiteral("{VW_AJUSTES_GRID.Prod_Codigo} = '") + textoSelecao(f.produto) + u'\'';
    // The list leaves the control adjustments out when asked; so does the report.
    if (f.retiraControle) c << QStringLiteral("not ({VW_AJUSTES_GRID.TA_Codigo} in ['AP', 'AR'])");
    // Clauses are added only when they apply, so the join leaves no stray "and": two clauses give
    // "a and b", one stands alone, none gives an empty text.
    return c.join(QStringLiteral(" and "));
}

void relatorioAjustes(report::Engine& e, const FiltrosAjustes& f, const TextosAjustes& t, int relat,
                      const visibilidade::Regra& v) {
    const QString conn = database::connection();
    // Any value other than 0 gives the synthetic title and flag; the MF condition depends on
    // f.sintetica instead.
    const bool analitico = relat == 0;
    e.reset();
    e.setWindowTitle(QStringLiteral("Relatório de Ajustes"));
    e.setReportFileName(relatorio::modelo(QStringLiteral("REL_CR_AJUSTES"), conn));
    e.setFormula(0, formula(QStringLiteral("sistema"), relatorio::sistema()));
    e.setFormula(1, formula(QStringLiteral("relatorio"), analitico ? QStringLiteral("Relatório Analítico de Ajustes")
                                                                     : QStringLiteral("Relatório Sintético de Ajustes")));
    relatorio::formulaVisibilidade(e, 2, QStringLiteral("administradora"), !f.admin.trimmed().isEmpty(), t.admin, v,
                                   QStringLiteral("(PERMITADAS)"));
    relatorio::formulaVisibilidade(e, 3, QStringLiteral("loja"), !f.loja.trimmed().isEmpty(), t.loja, v,
                                   QStringLiteral("(PERMITIDAS)"));
    e.setFormula(4, formula(QStringLiteral("periodo"), textoPeriodo(f.ajuste)));
    e.setFormula(5, formula(QStringLiteral("dtpagto"), textoPeriodo(f.pagamento)));
    e.setFormula(6, formula(QStringLiteral("mf"), filtraMF(f) && !t.status.trimmed().isEmpty() ? t.status : kSemFiltro));
    e.setFormula(7, formula(QStringLiteral("produto"), f.produto.trimmed().isEmpty() ? kSemFiltro : t.produto));
    e.setFormula(8, formula(QStringLiteral("analitico"), analitico ? QStringLiteral("0") : QStringLiteral("1")));
    e.setSelectionFormula(selecaoAjustes(f, v));
    e.setWindowState(report::WindowState::Maximized);
    e.setConnect(funcs::FC_Conexao_Relatorio());
    e.run();
}

}  // namespace adjustments
