/*
 * Builds the SQL for the batch inquiry and for listing the transactions behind one batch.
 * statementLote supplies the frame with the user's visibility rule, and filtrosLote then adds
 * conditions to that same statement. Both turn the tolerance into text and status through the same
 * two helpers, so the status shown and the status filtered agree as long as they receive the same
 * FiltrosLote. The transaction list is a separate, complete statement that takes no part in this
 * sequence.
 */
#include "reconciliation/BuscaLote.h"

#include "data_access/FuncSQL.h"
#include "data_access/modDralo.h"
#include "platform/core/LeadingNumber.h"

namespace conciliacao {

using inquiry::InquiryStatement;

QString textoTolerancia(const QString& valorConfig) {
    const float t = float(fmt::leadingNumber(valorConfig));
    // The shortest form is tried first: 0.05 gives "0.05". A value like 12345678 would come out as
    // 1.234568e+07, so it is written again as "12345678".
    QString s = QString::number(double(t), 'g', 7);
    // Seven significant digits, never in exponent form: the statement reads it as a literal.
    if (s.contains(u'e')) s = QString::number(double(t), 'f', 0);
    return s;
}

// With a tolerance of 0.05, totals of 100.00 and 99.97 differ by 0.03 and give '00'. A Null total
// makes the comparison unknown, which SQL sends to the ELSE branch.
QString expressaoStatus(const QString& tolerancia) {
    return QStringLiteral("CASE WHEN ABS(VALOR_LOJA - VALOR_ADMIN) <= ") + tolerancia +
           QStringLiteral(" THEN '00' ELSE '  ' END");
}

InquiryStatement statementLote(const FiltrosLote& f) {
    const QString t = textoTolerancia(f.tolerancia);
    // DIF_VALORES is administrator minus store, so 95 against 100 shows -5. It is Null within the
    // tolerance and also when a total is Null; STATUS_CONC tells the two apart.
    const QString cabeca = QStringLiteral("          SELECT grid.*,  ") + expressaoStatus(t) +
                           QStringLiteral(" AS STATUS_CONC") +
                           QStringLiteral("     , CASE WHEN ABS(VALOR_LOJA - VALOR_ADMIN) <= ") + t +
                           QStringLiteral(" THEN Null ELSE VALOR_ADMIN - VALOR_LOJA END AS DIF_VALORES") +
                           QStringLiteral("  FROM VW_CONCIL_LOTE grid") + QStringLiteral("  ");
    return InquiryStatement(molduraDaVisao(cabeca, {QStringLiteral("CONC_DATA_LOTE")}), visibilidade::Regra::atual());
}

QString statementTransacoesDoLote(const QString& conn, const QString& condicaoData, qint64 loja,
                                  const QString& codAdmin, const std::optional<QString>& captura,
                                  const QString& produto) {
    // condicaoData goes in unquoted right after WHERE, so it must be a complete condition and
    // cannot be empty.
    QString q = QStringLiteral("          SELECT distinct vw.*") +
                QStringLiteral("     , case when CSint_Tipo_Plano = '03' then CSint_Numero_Parcelas else Null end as "
                               "Numero_Parcelas, 0 AS CParc_Numero_Parcela") +
                QStringLiteral("  FROM VW_Concil_Sintetica_GRID vw") + FuncSQL::fnSQLNoLock(conn) +
                QStringLiteral(" WHERE ") + condicaoData + QStringLiteral("   AND vw.Loj_Numero_Loja = ") +
                QString::number(loja) + QStringLiteral("   AND vw.Adm_Codigo_Admin = ") + modDralo::fnAspas(codAdmin);
    // Tests whether a value is present, not whether it has text: an empty string still adds a
    // condition.
    if (captura) q += QStringLiteral("   AND vw.CSint_Tipo_Captura = ") + modDralo::fnAspas(*captura);
    // Null is replaced by two blanks before the test, because in SQL a Null compared with 'EM' is
    // not true and the row would be lost.
    return q + QStringLiteral("   AND vw.Prod_Codigo = ") + modDralo::fnAspas(produto) + QStringLiteral("   AND ") +
           FuncSQL::fnSQLNulo(conn, QStringLiteral("vw.Conc_Admin_Mov_Vendas"), QStringLiteral("'  '")) +
           QStringLiteral(" <> 'EM'") + QStringLiteral("   AND vw.CSint_Status_Adm = 'C'") +
           QStringLiteral(" ORDER BY vw.Conc_Data_Transacao");
}

Recusa filtrosLote(const FiltrosLote& f, const QString& conn, InquiryStatement& q) {
    Q_UNUSED(conn);
    // A refusal leaves the conditions added so far in q, so the statement should be run only after
    // Recusa::Nenhuma.
    if (!filtroAdministradora(f.admin, q)) return Recusa::Administradora;
    if (!filtroLoja(f.loja, q)) return Recusa::Loja;
    if (!f.produto.isEmpty())
        q.igualTexto(QStringLiteral("produto"), QStringLiteral("Prod_Codigo"), f.produto, " ", " ");
    if (f.periodo.marcado)
        q.periodo(QStringLiteral("periodo"), "CONC_DATA_LOTE", f.periodo.de, f.periodo.ate, true, " ");
    // The two combos restrict what they show: a filter the user set is never ignored.
    if (!f.captura.isEmpty())
        q.igualTexto(QStringLiteral("captura"), QStringLiteral("CLOTE_TIPO_CAPTURA"), f.captura, " ", " ");
    // A code made of blanks is not empty, so choosing the pending status does filter.
    if (!f.status.isEmpty()) {
        // The status the statement computes: "CO" is the reconciled "00"; blanks are pending;
        // any other code is one no batch can have.
        const QString codigo = f.status == QStringLiteral("CO") ? QStringLiteral("00") : f.status;
        // Repeats the whole expression because a WHERE clause cannot use the STATUS_CONC alias of
        // its own SELECT.
        q.igualTexto(QStringLiteral("status"), expressaoStatus(textoTolerancia(f.tolerancia)), codigo, " ", " ");
    }
    return Recusa::Nenhuma;
}

}  // namespace conciliacao
