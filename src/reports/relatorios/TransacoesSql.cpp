/*
 * Composes the SELECT texts of two reports and wraps each one for sending. The sql functions start
 * from the restriction of the user's visibility rule and add the filters; the envio functions give
 * database::Envio the same rule and columns, with a callback that calls the matching sql function.
 * The column constants are shared by both halves of a pair, so the condition in the text and the
 * rule it is sent under stay in step.
 */
#include "reports/relatorios/TransacoesSql.h"
#include "session/Envio.h"
#include "data_access/FuncSQL.h"
#include "session/Restricao.h"

namespace TransacoesSql {

namespace {
const QString kVisao = QStringLiteral("VW_Concil_Sintetica_GRID");
// Built from kVisao, so it must stay below it: objects at namespace scope in one source file are
// initialised in the order they are defined.
const visibilidade::Colunas kColunasFaixa{kVisao + QStringLiteral(".Adm_Codigo_Admin"), kVisao + QStringLiteral(".Loj_Numero_Loja")};
const visibilidade::Colunas kColunasSintetico{QStringLiteral("vw_CONCIL_tipo_plano.Adm_Codigo_Admin"),
                                              QStringLiteral("vw_CONCIL_tipo_plano.Loj_Numero_Loja")};
}  // namespace

// Period, value range and plan type are added only when chosen; the reconciliation condition goes
// into the text whatever the filters are.
QString sqlFaixaValores(const QString& conn, const FiltrosValores& f) {
    // A chosen store stands for its hierarchy.
    visibilidade::Selecao s(
        visibilidade::Restricao::da(f.visao, kColunasFaixa, {f.admin, f.loja, true}),
        {"SELECT VW_Concil_Sintetica_GRID.* FROM VW_Concil_Sintetica_GRID"});
    const auto adicionar = [&s](const QString& c) { s.e(c); };
    if (f.periodo)
        adicionar(FuncSQL::fnSQLPeriodo(conn, kVisao + QStringLiteral(".Conc_Data_Transacao"), f.inicio, f.fim, false));
    // The limits are joined as they come, without quotes, so they need a decimal point: "10.00"
    // and "1000.50" give BETWEEN 10.00 AND 1000.50, both ends included.
    if (f.valores)
        adicionar(kVisao + QStringLiteral(".Valor_Valido BETWEEN ") + f.valorInicial + QStringLiteral(" AND ") +
                  f.valorFinal);
    const QString conciliada = QStringLiteral(" IN ") + FuncSQL::fnSQLConciliado(FuncSQL::GrafiaConciliado::ZeroPrimeiro);
    // One reconciled side is enough. The parentheses keep the OR together, since AND binds tighter
    // in SQL.
    adicionar(QStringLiteral("(VW_Concil_Sintetica_GRID.CSint_Conc_Loja_Tef") + conciliada + QStringLiteral(" OR Conc_Admin_Mov_Vendas") +
              conciliada + u')');
    // Zero is a plan type that can be chosen; only a negative number means none.
    if (f.tipoPlano >= 0) {
        // The plan type is a two-character code: the stand-in compares it as the number it holds.
        const QString coluna = kVisao + QStringLiteral(".CSint_Tipo_Plano");
        // PostgreSQL does not compare a character column with an integer by itself, hence the
        // cast: for plan 3 a stored "03" becomes 3 and matches.
        adicionar((FuncSQL::fnTipoBanco(conn) == FuncSQL::kPostgreSQL ? QStringLiteral("CAST(") + coluna + QStringLiteral(" AS integer)")
                                                   : coluna) +
                  QStringLiteral(" = ") + QString::number(f.tipoPlano));
    }
    return s.texto();
}

// The dates are not checked here; report 4639 refuses an invalid period before it calls. Grouping
// by store changes the ORDER BY and nothing else.
QString sqlSinteticoPeriodo(const QString& conn, const QDate& inicio, const QDate& fim, const visibilidade::Regra& v,
                            bool porLoja) {
    visibilidade::Selecao s(
        visibilidade::Restricao::da(v, kColunasSintetico),
        {"SELECT Prod_Nome_Produto, Adm_Nome_Administradora, TP_Descricao, CSint_Valor_Loja FROM vw_CONCIL_tipo_plano"});
    s.e(FuncSQL::fnSQLPeriodo(conn, QStringLiteral("Conc_Data_Transacao"), inicio, fim, false))
        .e(QStringLiteral("(CSint_Status_Tef = 'C' OR CSint_Status_Adm = 'C')"));
    // The store goes last, so its rows come together only within one product, administrator and
    // plan description.
    QStringList ordem{QStringLiteral("Prod_Nome_Produto"), QStringLiteral("Adm_Nome_Administradora"), QStringLiteral("TP_Descricao")};
    if (porLoja) ordem << QStringLiteral("Loj_Numero_Loja");
    return s.ordenar(ordem).texto();
}

database::Envio envioFaixaValores(const QString& conn, const FiltrosValores& f) {
    // The choice {admin, loja, true} must stay equal to the one in sqlFaixaValores, or the send
    // would carry another restriction than its text.
    return database::Envio::daRegra(f.visao, kColunasFaixa, [&](const QString&) { return sqlFaixaValores(conn, f); },
                                    {f.admin, f.loja, true});
}

database::Envio envioSinteticoPeriodo(const QString& conn, const QDate& inicio, const QDate& fim, const visibilidade::Regra& v,
                                      bool porLoja) {
    // No administrator or store is passed, as in sqlSinteticoPeriodo: the rule alone limits the
    // rows.
    return database::Envio::daRegra(v, kColunasSintetico,
                                    [&](const QString&) { return sqlSinteticoPeriodo(conn, inicio, fim, v, porLoja); });
}

}  // namespace TransacoesSql
