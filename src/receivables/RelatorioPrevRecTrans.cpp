/*
 * Prints the receipt transactions of VW_CONCIL_REC_TRANS, in an analytic or a synthetic form.
 * imprimirPrevRecTrans asks for the form, has relatorioPrevRecTrans prepare and run the engine,
 * and then logs the activity. Both forms share one report model, one query and one order, and
 * differ in a single formula. sqlPrevRecTrans builds the query from the window's filters under the
 * user's visibility rule.
 */
#include "receivables/RelatorioPrevRecTrans.h"
#include "session/Envio.h"
#include "shell/FormulasRelatorio.h"

#include "data_access/Database.h"
#include "data_access/FuncSQL.h"
#include "data_access/LogAtividade.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "session/funcs.h"
#include "session/Visibilidade.h"
#include "session/Restricao.h"

namespace receivables {

namespace {

using relatorio::formula;

using relatorio::kSemFiltro;

// "CO" stands for reconciled, automatically or by hand, in both movements.
QString situacao(const QString& coluna, const QString& codigo, const QString& conn) {
    return relatorio::situacao(conn, coluna, codigo, FuncSQL::GrafiaConciliado::Junta);
}

QString textoPeriodo(const PeriodoFiltro& p) { return relatorio::deAte(p.de, p.ate); }

}  // namespace

namespace {
// Used both for the restriction inside the query and for sending it, which must agree on the
// columns.
const visibilidade::Colunas kColunasRecTrans{QStringLiteral("VW_CONCIL_REC_TRANS.Adm_Codigo_Admin"), QStringLiteral("Loj_Numero_Loja")};
}  // namespace

// Filters left empty add no condition, and the restriction from the visibility rule is there in
// any case. In this query f.ro is matched as a prefix of the RV number: "123" finds the numbers
// that begin with 123.
QString sqlPrevRecTrans(const FiltrosPrevRecTrans& f, const visibilidade::Regra& v, const QString& conn) {
    // A chosen store stands for its hierarchy.
    visibilidade::Selecao s(visibilidade::Restricao::da(v, kColunasRecTrans, {f.admin, f.loja, true}),
                            {"SELECT * FROM VW_CONCIL_REC_TRANS"});
    QStringList c;
    // The RV as typed, blanks kept, its apostrophes doubled.
    if (!f.ro.trimmed().isEmpty()) c << QStringLiteral("CDet_Numero_RV LIKE ") + modDralo::fnAspas(f.ro + u'%') + u' ';
    // As in the window's search: on Oracle the transaction's time of day needs the with-time
    // bounds, or the last day's sales are left out.
    if (f.mov.ativo)
        c << FuncSQL::fnSQLPeriodo(conn, QStringLiteral("Conc_Data_Transacao"), f.mov.de, f.mov.ate,
                                   FuncSQL::fnTipoBanco(conn) == FuncSQL::kOracle);
    // The payment date is compared without time bounds on every database, unlike the transaction
    // date above.
    if (f.pag.ativo) c << FuncSQL::fnSQLPeriodo(conn, QStringLiteral("Data_Pag_RV"), f.pag.de, f.pag.ate, false);
    if (!f.mf.isEmpty()) c << situacao(QStringLiteral("Conc_Admin_Mov_Financ"), f.mf, conn);
    // Blanks alone count as no product, but a product that is given goes into the query untrimmed.
    if (!f.produto.trimmed().isEmpty()) c << QStringLiteral("Prod_Codigo = ") + modDralo::fnAspas(f.produto) + u' ';
    if (!f.mv.isEmpty()) c << situacao(QStringLiteral("Conc_Admin_Mov_Vendas"), f.mv, conn);
    // Cash here is every plan type other than '03', a wider test than a list of cash types. A row
    // whose type is NULL meets neither condition, so it appears only when no type is chosen.
    if (f.tipoRV) c << (f.aVista ? QStringLiteral("CSint_Tipo_Plano <> '03'") : QStringLiteral("CSint_Tipo_Plano = '03'"));
    for (const QString& condicao : c) s.e(condicao);
    return s.ordenar({QStringLiteral("LOJ_NUMERO_LOJA"), QStringLiteral("ADM_CODIGO_ADMIN"), QStringLiteral("DATA_PAG_RV")})
        .texto();
}

// Expects a form already chosen: 0 is the analytic one and any other number prints the synthetic,
// so a cancelled -1 must not get here. The reset comes before the settings and the run after all
// of them.
void relatorioPrevRecTrans(report::Engine& e, const FiltrosPrevRecTrans& f, const TextosPrevRecTrans& t, int relat,
                           const visibilidade::Regra& v) {
    const QString conn = database::connection();
    e.reset();
    e.setReportFileName(relatorio::modelo(QStringLiteral("REL_CR_CONCILIACAO_REC_TRANS"), conn));
    e.setFormula(0, formula(QStringLiteral("sistema"), relatorio::sistema()));
    relatorio::formulaVisibilidade(e, 1, QStringLiteral("administradora"), !f.admin.trimmed().isEmpty(), t.admin, v,
                                   QStringLiteral("(PERMITADAS)"));
    relatorio::formulaVisibilidade(e, 2, QStringLiteral("loja"), !f.loja.trimmed().isEmpty(), t.loja, v,
                                   QStringLiteral("(PERMITIDAS)"));
    // Shows the text as typed, without the % that the query adds to it.
    e.setFormula(3, formula(QStringLiteral("ro"), f.ro.trimmed().isEmpty() ? kSemFiltro : f.ro));
    e.setFormula(4, formula(QStringLiteral("periodo"), f.mov.ativo ? textoPeriodo(f.mov) : kSemFiltro));
    e.setFormula(5, formula(QStringLiteral("dtpag"), f.pag.ativo ? textoPeriodo(f.pag) : kSemFiltro));
    e.setFormula(6, formula(QStringLiteral("mf"), f.mf.isEmpty() ? kSemFiltro : t.mf));
    e.setFormula(7, formula(QStringLiteral("produto"), f.produto.trimmed().isEmpty() ? kSemFiltro : t.produto));
    e.setFormula(8, formula(QStringLiteral("mv"), f.mv.isEmpty() ? kSemFiltro : t.mv));
    // Written out as a bare boolean instead of through formula(), which serves the text values
    // around it.
    e.setFormula(9, relat == 0 ? QStringLiteral("analitico = true") : QStringLiteral("analitico = false"));
    // aVista counts only when tipoRV is set; otherwise the report states that there is no filter,
    // just as the query adds no condition.
    e.setFormula(10, formula(QStringLiteral("tiporv"), !f.tipoRV ? kSemFiltro
                                                     : f.aVista ? QStringLiteral("À VISTA")
                                                                : QStringLiteral("PARCELADO")));
    // The rule, columns, administrator and store repeat those of sqlPrevRecTrans and must change
    // with them. The lambda refers to local variables, conn among them, so it must not be used
    // after this function ends.
    e.setSqlQuery(database::ConsultaDeRelatorio(database::Envio::daRegra(
        v, kColunasRecTrans, [&](const QString&) { return sqlPrevRecTrans(f, v, conn); }, {f.admin, f.loja, true})));
    e.setWindowState(report::WindowState::Maximized);
    e.setConnect(funcs::FC_Conexao_Relatorio());
    e.run();
}

// A cancel returns before the engine is touched and logs nothing. The log is written only once the
// run has returned, so a run that throws leaves no entry.
bool imprimirPrevRecTrans(report::Engine& e, const FiltrosPrevRecTrans& f, const TextosPrevRecTrans& t,
                          const visibilidade::Regra& v, QWidget* pai) {
    const int relat = relatorio::escolher(relatorio::analiticoSintetico(), pai);
    if (relat == -1) return false;
    relatorioPrevRecTrans(e, f, t, relat, v);
    sbGravaLogAtividade(globals::gsUsuario, 602020, QString());
    return true;
}

}  // namespace receivables
