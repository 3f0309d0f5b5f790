/*
 * Builds the SELECT of one of four consistency audits, and a separate query for the logged
 * discards of one transaction. The audit's table alias, the user's visibility rule and the chosen
 * administrator and store go together into an Envio, which calls back into the text builder with
 * the conditions the rule has written. The builder sets them after the audit's own conditions, so
 * the restriction lands on the outer query and uses the alias declared there. Nothing is executed
 * here: the caller receives the text, the Envio and a flag that says whether the user can see
 * anything at all.
 */
#include "reconciliation/Auditoria.h"

#include "data_access/FuncSQL.h"
#include "data_access/modDralo.h"
#include "session/Restricao.h"
#include "session/Visibilidade.h"

#include <QStringList>

namespace conciliacao {

namespace {

// The table alias each audit restricts by the user's rule.
QString aliasDa(Auditoria a) {
    // Each alias has to be the one textoDaAuditoria gives the outer table of the same audit, and
    // that table must offer Adm_Codigo_Admin and loj_numero_loja. Transacoes, for instance, is
    // restricted on grid.Adm_Codigo_Admin. Renaming an alias in a statement means renaming it here
    // too.
    switch (a) {
        case Auditoria::Transacoes: return QStringLiteral("grid");
        case Auditoria::Parcelas: return QStringLiteral("ct");
        case Auditoria::MovimentoVendas: return QStringLiteral("a");
        case Auditoria::MovimentoFinanceiro: return QStringLiteral("pr");
    }
    return QString();
}

// " WHERE " with the period and the conditions after it, as the audit writes them; without the
// period the first condition takes its place (its "AND" dropped), and without any there is no
// WHERE at all.
QString onde(const QString& periodo, const QStringList& condicoes) {
    // The period arrives without a leading "AND" and the conditions arrive with one, so they can
    // simply be joined after it.
    if (!periodo.isEmpty()) return QStringLiteral(" WHERE ") + periodo + condicoes.join(QString());
    if (condicoes.isEmpty()) return QString();
    QString primeira = condicoes.first();
    // Cuts after the first "AND ", whatever blanks precede it. For "   AND (pr.prec_valor_credito
    // > 0 AND ...", e is 3 and the text is kept from position 7, so the later AND inside the
    // brackets survives. A condition without the prefix would give -1 and lose its first three
    // characters, so callers must supply it.
    const qsizetype e = primeira.indexOf(QStringLiteral("AND "));
    primeira = primeira.mid(e + 4);
    return QStringLiteral(" WHERE ") + primeira + condicoes.mid(1).join(QString());
}

// Used in both the SELECT list and the GROUP BY of the instalment audit. The columns are not
// aggregated, so the two lists have to agree; keeping them in one constant means a column added
// here reaches both.
const QString kColunasParc4 = QStringLiteral(
    "     , ct.CSint_Conc_Loja_Tef, ct.CSint_Status_DV_Valor, ct.CSint_Status_DV_Taxa, ct.CSint_Status_DV_Pag, "
    "ct.Origem_Admin, ct.Origem_Loja, ct.Origem_Tef, ct.Conc_Admin_Evt_Fut");

// The sales side of the sales movement union: store and TEF totals per administrator, store and
// day, with 0 in the gross column that previsoes fills. Both must return the same columns in the
// same order, because UNION ALL matches them by position. 'plano' is appended to an existing
// WHERE, so it has to begin with AND.
QString vendas(const QString& plano) {
    return QStringLiteral(
               "        SELECT sum(ct.csint_valor_loja) as Valor_Loja, sum(ct.csint_valor_tef) as Valor_Tef, 0 as "
               "Valor_Bruto, ct.adm_codigo_admin, ct.loj_numero_loja, ct.cdet_data_rv as Data_RV") +
           QStringLiteral("          FROM cnc_concil_transacao ct") +
           QStringLiteral("         WHERE not ct.csint_aproc_origem_vendas is null") +
           QStringLiteral("           AND (not ct.csint_aproc_origem_tef is null or not ct.csint_aproc_origem_loja is null)") +
           plano + QStringLiteral("         GROUP BY ct.adm_codigo_admin, ct.loj_numero_loja, ct.cdet_data_rv");
}

// The forecast side of the same union, with 0 in the two sales columns. This query has no WHERE of
// its own, so 'onde', here a text and not the function above, must bring the word itself.
QString previsoes(const QString& onde) {
    return QStringLiteral(
               "        SELECT 0 as Valor_Loja, 0 as Valor_Tef, sum(pr.prec_valor_bruto) as Valor_Bruto, "
               "pr.adm_codigo_admin, pr.loj_numero_loja, pr.prec_data_ro as Data_RV") +
           QStringLiteral("          FROM cnc_previsao_recebimento pr") + onde +
           QStringLiteral("         GROUP BY pr.adm_codigo_admin, pr.loj_numero_loja, pr.prec_data_ro");
}

}  // namespace

// Transacoes and Parcelas share tab 0 through the default, and so would a new audit until it gets
// a case of its own.
int abaDaAuditoria(Auditoria a) {
    switch (a) {
        case Auditoria::MovimentoVendas: return 1;
        case Auditoria::MovimentoFinanceiro: return 2;
        default: return 0;
    }
}

namespace {
// The transactions whose sales status is pending, written as the audit has always spelt it.
QString vendasPendentes(const QString& conn) {
    // The result is placed directly between " WHERE" and the first "   AND" of the transaction
    // audit, so it has to read as one complete condition there.
    FuncSQL::GrafiaStatus g;
    g.brancoAposPendente = false;
    g.antesDoNulo = QStringLiteral("           OR ");
    return FuncSQL::fnSQLStatus(conn, QStringLiteral("Conc_Admin_Mov_Vendas"), QStringLiteral("  "),
                                FuncSQL::LeituraStatus::AparadaNuloBrancos, g)
        .texto();
}

// The audit's statement around the rule's conditions on its alias ('restricao': " AND <condition>"
// each, none when nothing restricts).
QString textoDaAuditoria(const FiltrosAuditor& f, const QString& conn, const QStringList& restricao) {
    QString texto;
    // Gives an empty text when the period box is unticked, which onde takes as "no period" and
    // then promotes the first condition to follow WHERE.
    const auto periodo = [&](const QString& coluna) {
        return f.periodo ? FuncSQL::fnSQLPeriodo(conn, coluna, f.de, f.ate, true) : QString();
    };
    switch (f.auditoria) {
        // This audit does not go through onde: the pending status is a fixed first condition, so
        // there is a WHERE in every case and the period joins the others with its own AND.
        case Auditoria::Transacoes: {
            QStringList c{QStringLiteral("   AND grid.CSint_Status_Tef = 'C'")};
            if (f.periodo) c << QStringLiteral("   AND ") + periodo(QStringLiteral("Conc_Data_Transacao"));
            c += restricao;
            // The number of instalments is shown just for plan type '03' and is Null for the
            // others. The constant 0 supplies an instalment number column that this view's rows
            // then carry like those of the instalment audit.
            texto = QStringLiteral(
                          "          SELECT grid.*, case when CSint_Tipo_Plano = '03' then CSint_Numero_Parcelas else "
                          "Null end as Numero_Parcelas, 0 AS CParc_Numero_Parcela") +
                      QStringLiteral("  FROM VW_Concil_Sintetica_GRID grid") + QStringLiteral(" WHERE") +
                      vendasPendentes(conn) + c.join(QString());
            break;
        }
        // The HAVING compares the count stored on the transaction with the rows found in
        // cnc_concil_parcelas for the same NSU, administrator and date. A sale of 3 instalments
        // with 2 rows is listed, and with 3 rows it is not; with no rows the count is 0, so it is
        // listed as well. A Null count compares as unknown and drops the row. The grouping repeats
        // the selected columns, so identical rows come out once.
        case Auditoria::Parcelas: {
            // With the plan type and an instalment number 0 the rows can be reconciled as
            // transactions, as those of the transaction audit.
            texto = QStringLiteral(
                          "       SELECT ct.CSint_Numero_Parcelas, ct.Adm_Codigo_Admin, ct.Conc_Nsu_Admin as NSU_Admin, "
                          "ct.Conc_Nsu_Admin, ct.CSint_Numero_Parcelas as Numero_Parcelas") +
                      QStringLiteral(
                          "     , ct.NSU_Admin, ct.Adm_Nome_Administradora, ct.Loj_Nome_Loja, ct.Conc_Data_Transacao, "
                          "ct.Valor_Valido, ct.CSint_Status_Tef, ct.CSint_Status_Adm") +
                      QStringLiteral("     , ct.Conc_Admin_Mov_Vendas, ct.Conc_Admin_Mov_Financ, ct.Conc_Admin_Mov_Banco") +
                      kColunasParc4 + QStringLiteral("     , ct.CSint_Tipo_Plano, 0 AS CParc_Numero_Parcela") +
                      QStringLiteral("  FROM VW_Concil_Sintetica_GRID ct") +
                      onde(periodo(QStringLiteral("ct.Conc_Data_Transacao")), restricao) +
                      QStringLiteral(" GROUP BY ct.CSint_Numero_Parcelas, ct.Adm_Codigo_Admin, ct.Conc_Nsu_Admin") +
                      QStringLiteral(
                          "     , ct.NSU_Admin, ct.Adm_Nome_Administradora, ct.Loj_Nome_Loja, ct.Conc_Data_Transacao, "
                          "ct.Valor_Valido, ct.CSint_Status_Tef, ct.CSint_Status_Adm, ct.Conc_Admin_Mov_Vendas, "
                          "ct.Conc_Admin_Mov_Financ, ct.Conc_Admin_Mov_Banco") +
                      kColunasParc4 + QStringLiteral("     , ct.CSint_Tipo_Plano") +
                      QStringLiteral(" HAVING ct.csint_numero_parcelas <>") + QStringLiteral("    (SELECT Count(*)") +
                      QStringLiteral("       FROM cnc_concil_parcelas cp") +
                      QStringLiteral("      WHERE cp.conc_nsu_admin = ct.conc_nsu_admin") +
                      QStringLiteral("        AND cp.adm_codigo_admin = ct.adm_codigo_admin") +
                      QStringLiteral("        AND cp.conc_data_transacao = ct.conc_data_transacao)");
            break;
        }
        // Four partial totals are stacked and summed again per administrator, store and day: sales
        // and forecasts without instalments, then sales and forecasts with them. Sales of 100 in
        // store and TEF against a gross of 90 are listed, while 100, 100 and 100 are not. One side
        // differing is enough. UNION ALL matters: a plain UNION would merge two branches that
        // happen to give equal rows and lose one amount. Period and restriction act on the outer
        // alias, after the stacking.
        case Auditoria::MovimentoVendas: {
            texto =
                QStringLiteral(
                    "          SELECT SUM(a.valor_loja) Valor_Loja, SUM(a.valor_tef) Valor_Tef, SUM(a.valor_bruto) "
                    "Valor_Bruto, a.adm_codigo_admin, a.loj_numero_loja, a.data_rv") +
                QStringLiteral("     , loj.loj_nome_loja, adm.adm_nome_administradora") + QStringLiteral("  FROM (") +
                vendas(QStringLiteral("           AND (   (ct.csint_tipo_plano in ('01','02','03') and "
                                      "ct.csint_numero_parcelas <=1)") +
                       QStringLiteral("                or (ct.csint_tipo_plano = '04' and ct.csint_numero_parcelas >1))")) +
                QStringLiteral("         UNION ALL") + previsoes(QStringLiteral("         WHERE pr.prec_numero_parcelas = 0")) +
                QStringLiteral("         UNION ALL") +
                vendas(QStringLiteral("           AND ct.csint_tipo_plano = '03' and ct.csint_numero_parcelas > 1")) +
                QStringLiteral("         UNION ALL") + previsoes(QStringLiteral("         WHERE pr.prec_numero_parcelas > 1")) +
                QStringLiteral("     ) a") + QStringLiteral(" INNER JOIN cnc_administradora adm") +
                QStringLiteral("    ON adm.adm_codigo_admin = a.adm_codigo_admin") +
                QStringLiteral(" INNER JOIN cnc_loja loj") + QStringLiteral("    ON loj.loj_numero_loja = a.loj_numero_loja") +
                onde(periodo(QStringLiteral("a.Data_RV")), restricao) +
                QStringLiteral(
                    " GROUP BY a.adm_codigo_admin, a.loj_numero_loja, a.data_rv, loj.loj_nome_loja, adm.adm_nome_administradora") +
                QStringLiteral(" HAVING (Sum(a.valor_loja) <> Sum(a.valor_bruto) Or Sum(a.valor_tef) <> Sum(a.valor_bruto))");
            break;
        }
        // The comparison is made row by row before the grouping, so the sums cover just the
        // forecasts that differ. A credit of 90 against an adjusted 95 enters; a credit of 0 or
        // Null does not.
        case Auditoria::MovimentoFinanceiro: {
            // The audit's own condition goes first, ahead of the user's. Without a period, onde
            // removes the AND from this one and leaves the rest as they are.
            QStringList c{QStringLiteral("   AND (pr.prec_valor_credito > 0 AND pr.prec_valor_credito <> pr.prec_valor_ajustado)")};
            c += restricao;
            texto = QStringLiteral(
                          "       SELECT sum(pr.prec_valor_bruto) as Valor_Bruto, sum(pr.prec_valor_ajustado) as "
                          "Valor_Ajustado, sum(pr.prec_valor_credito) as Valor_Credito") +
                      QStringLiteral(
                          "     , sum(pr.prec_valor_liquido) as Valor_Liquido, pr.adm_codigo_admin, pr.loj_numero_loja, "
                          "pr.prec_numero_ro, pr.prec_numero_parcelas") +
                      QStringLiteral(
                          "     , pr.prec_data_ro as Data_RV, pr.prec_data_pag as Data_Pag, loj.loj_nome_loja, "
                          "adm.adm_nome_administradora") +
                      QStringLiteral("  FROM cnc_previsao_recebimento pr") + QStringLiteral(" INNER JOIN cnc_administradora adm") +
                      QStringLiteral("    ON adm.adm_codigo_admin = pr.adm_codigo_admin") +
                      QStringLiteral(" INNER JOIN cnc_loja loj") + QStringLiteral("    ON loj.loj_numero_loja = pr.loj_numero_loja") +
                      onde(periodo(QStringLiteral("pr.PRec_Data_RO")), c) +
                      QStringLiteral(
                          " GROUP BY pr.adm_codigo_admin, pr.loj_numero_loja, pr.prec_numero_ro, pr.prec_numero_parcelas, "
                          "pr.prec_data_ro, pr.prec_data_pag, loj.loj_nome_loja, adm.adm_nome_administradora");
            break;
        }
    }
    // Each case has filled the text completely, its restriction included, so nothing is appended
    // after this.
    return texto;
}
}  // namespace

// The rule is read a single time and serves both the emptiness test and the statement, so the two
// cannot disagree about what the user sees.
StatementAuditoria statementAuditoria(const FiltrosAuditor& f, const QString& conn) {
    StatementAuditoria s;
    const QString alias = aliasDa(f.auditoria);
    // The chosen administrator, and the chosen store's hierarchy, narrowed to what he sees.
    const visibilidade::Regra regra = visibilidade::Regra::atual().lidaUmaVez();
    const visibilidade::Colunas colunas{alias + QStringLiteral(".Adm_Codigo_Admin"), alias + QStringLiteral(".loj_numero_loja")};
    // The true makes the chosen store stand for its hierarchy. The store is trimmed first, while
    // the administrator code goes in as it was given.
    const visibilidade::Escolha escolha{f.admin, f.loja.trimmed(), true};
    // The statement is still built when this flag is set, so the caller has to test it before
    // running the text.
    s.vazia = visibilidade::Restricao::da(regra, colunas, escolha).nada();   // he may see nothing of it
    // The rule hands its finished condition to the callback, which adds " AND " to suit onde and
    // the joins. An empty condition adds nothing, so the statement then carries no restriction.
    s.envio = database::Envio::daRegra(
        regra, colunas,
        [&](const QString& visiveis) {
            QStringList restricao;
            if (!visiveis.isEmpty()) restricao << QStringLiteral(" AND ") + visiveis;
            return textoDaAuditoria(f, conn, restricao);
        },
        escolha);
    // Taken from the Envio instead of being built again, so the text shown and the text sent are
    // the same.
    s.texto = s.envio->texto();
    return s;
}

// A sale of 31 January looks for discards dated 1 February: the day is added with addDays, which
// carries over month and year ends. The administrator code is text and goes through fnAspas; store
// and NSU are integers and are written as they are.
QString statementDescartes(const QString& codAdmin, qint32 loja, qint64 nsu, const QDate& diaTransacao, const QString& conn) {
    return QStringLiteral("SELECT Or_Nome, DConc_Data_Ocorrencia, DConc_Ocorrencia") +
           QStringLiteral("  FROM VW_APROC_DESC_CONCIL") + QStringLiteral(" WHERE Adm_Codigo_Admin = ") +
           modDralo::fnAspas(codAdmin) + QStringLiteral("   AND Loj_Numero_Loja_Concil = ") + QString::number(loja) +
           QStringLiteral("   AND Conc_NSU_Admin = ") + QString::number(nsu) +
           QStringLiteral("   AND ") +
           FuncSQL::fnSQLCompararData(conn, QStringLiteral("Conc_Data_Transacao"), diaTransacao.addDays(1),
                                      QStringLiteral("="), false);
}

}  // namespace conciliacao
