/*
 * Turns the store window's filters into a SELECT, adds up the amounts of its result and writes the
 * call behind one line. consultaPrevRecLoja starts from the select of molduraLoja and adds keyed
 * clauses for each filled filter. The totals and the call read a fetched Recordset by the column
 * names and aliases of that select, so a column renamed there must be renamed in these readers. No
 * state is kept between calls.
 */
#include "receivables/ConsultaPrevRecLoja.h"

#include "data_access/CallText.h"
#include "data_access/FuncSQL.h"
#include "data_access/modDralo.h"
#include "forms/InquiryResult.h"
#include "forms/MoneyBox.h"
#include "platform/core/AppError.h"

#include <QRegularExpression>

namespace receivables {

namespace {

// ABS makes the direction irrelevant: store 100.00 against 97.50, or the reverse, both give 2.50.
// The whole expression is repeated in the filter because a WHERE cannot refer to a column alias of
// its own SELECT.
const QString kDiferenca = QStringLiteral(
    "ABS(grid.valor_liquido_loja - (CASE WHEN grid.PRec_Numero_RO IS NULL THEN grid.valor_liquido_adm ELSE "
    "grid.valor_liquido_rv END))");

// Shared by the MV column and the mv filter, so a search compares the same value that the row
// shows.
QString statusVendas(const QString& conn) {
    return FuncSQL::fnSQLEsquema(conn, QStringLiteral("fn_StatusConciliacaoVendas( grid.Adm_Codigo_Admin, "
                                                      "grid.data_transacao, grid.Loj_Numero_Loja, grid.PRec_Numero_RO)"));
}

// The select and the view.
inquiry::Moldura molduraLoja(const QString& conn) {
    const QString concatenar = FuncSQL::fnSQLConcatenar(conn);
    // The pieces are joined without separators, so the blanks at their starts keep the SQL words
    // apart. Instalment 2 of 6 reads "2/6"; number 0 becomes NULL before the joining, and how NULL
    // joins with text depends on the database.
    QString s = QStringLiteral("               SELECT grid.Adm_Codigo_Admin, grid.Adm_Nome_Administradora, "
                               "grid.Loj_Numero_Loja, grid.Loj_Nome_Loja") +
                QStringLiteral("        , grid.data_transacao, grid.PRec_Data_Pag, grid.PRec_Data_Pag_Real, grid.Prod_Codigo, "
                               "grid.Prod_Nome_Produto, grid.PRec_Numero_RO") +
                QStringLiteral("        , ") + statusVendas(conn) + QStringLiteral(" as MV") +
                QStringLiteral("        , grid.PRec_Conc_Admin_Mov_Financ as PRec_Conc_MovFinanc, grid.data_pagamento") +
                QStringLiteral("        , grid.PRec_Concil_Bancaria, grid.PRec_Data_RO, grid.valor_credito") +
                QStringLiteral("        , grid.valor_bruto_loja, grid.valor_liquido_loja") +
                QStringLiteral("        , CASE") + QStringLiteral("          WHEN grid.PRec_Numero_Parcela = 0 THEN NULL") +
                QStringLiteral("          ELSE ") + FuncSQL::fnSQLConverterTexto(conn, QStringLiteral("grid.PRec_Numero_Parcela")) +
                QStringLiteral(" END") + QStringLiteral("          ") + concatenar + QStringLiteral(" '/' ") + concatenar +
                QStringLiteral(" ") + QStringLiteral("          ") +
                FuncSQL::fnSQLConverterTexto(conn, QStringLiteral("grid.PRec_Numero_Parcelas")) +
                QStringLiteral(" AS Numero_Parcela") +
                QStringLiteral("        , CASE WHEN grid.PRec_Data_RO IS NULL THEN grid.valor_bruto_adm ELSE "
                               "grid.valor_bruto_rv END AS valor_bruto_adm") +
                QStringLiteral("        , CASE WHEN grid.PRec_Data_RO IS NULL THEN grid.valor_liquido_adm ELSE "
                               "grid.valor_liquido_rv END AS valor_liquido_adm") +
                QStringLiteral("        , grid.valor_liquido_loja - CASE WHEN grid.PRec_Data_RO IS NULL THEN "
                               "grid.valor_liquido_adm ELSE grid.valor_liquido_rv END AS difLojaAdm") +
                QStringLiteral("     FROM VW_LJ_PREVISAO_RECEBTO_GRID grid");
    return inquiry::molduraDaGrade(s).ordenar({QStringLiteral("grid.adm_codigo_admin"), QStringLiteral("grid.loj_numero_loja")},
                                              QStringLiteral("    "));
}

}  // namespace

// Blank text returns before the parser is asked. A negative amount is refused like unreadable
// text, since it is compared with an absolute value.
Amount diferencaDigitada(const QString& texto) {
    if (texto.trimmed().isEmpty()) return Amount();
    const std::optional<Amount> a = MoneyBox::read(texto);
    // The box refuses anything else; it never reaches a statement.
    if (!a || a->isNegative()) throw AppError(errnum::kTypeMismatch, QStringLiteral("frmPrevRecLoja"), QStringLiteral("Type mismatch"));
    return *a;
}

inquiry::InquiryStatement consultaPrevRecLoja(const FiltrosPrevRecLoja& f, const visibilidade::Regra& v, const QString& conn) {
    inquiry::InquiryStatement q(molduraLoja(conn), v);
    const QString admin = QStringLiteral("grid.Adm_Codigo_Admin");
    const QString loja = QStringLiteral("grid.Loj_Numero_Loja");

    // 1 and 2: the chosen administrator and store, narrowed to what the user sees.
    restringir(q, v, {admin, loja}, {f.admin, f.loja, false});
    // 3: the RO as typed, blanks included.
    if (!f.ro.isEmpty()) q.igualTexto(QStringLiteral("ro"), QStringLiteral("PRec_Numero_RO"), f.ro);
    // 4: the net difference, at least or at most so many reais, and never none. "No Mínimo"
    // with 0 asks for at least 1.
    if (f.divergencia == 1 || f.divergencia == 2) {
        // The box is read only when a direction is chosen, so unreadable text in it raises nothing
        // while divergencia is 0.
        const Amount valor = diferencaDigitada(f.diferenca);
        const QString texto = valor.toDecimalText();
        // For a minimum of 0 the SQL compares with 1, while the last argument still hands over the
        // amount as read.
        if (f.divergencia == 1)
            q.comparar(QStringLiteral("diferenca"), kDiferenca, inquiry::Operador::MaiorOuIgual,
                       inquiry::Valores::decimal(valor.isZero() ? QStringLiteral("1") : texto), texto);
        else
            q.comparar(QStringLiteral("diferenca"), kDiferenca, inquiry::Operador::MenorOuIgual, inquiry::Valores::decimal(texto),
                       texto);
        // Without this clause a maximum of 10 would also list the lines where both sides agree.
        // With it, differences above 0 and up to 10 remain, and a maximum of 0 keeps no row at
        // all.
        q.comparar(QStringLiteral("diferencaNaoNula"), kDiferenca, inquiry::Operador::Diferente, inquiry::Valores::numero(0), {},
                   " ");
    }
    // 5 to 7: the statuses of the sales, the financial and the bank movement.
    if (f.mv == 1 || f.mv == 2)
        q.comparar(QStringLiteral("mv"), statusVendas(conn), inquiry::Operador::Igual,
                   inquiry::Valores::texto(f.mv == 1 ? QStringLiteral("C") : QStringLiteral(" ")), f.mv);
    // The test is isEmpty without trimming because two blanks are a real choice, the pending
    // status. NULL is read as two blanks too; compared directly it would equal nothing and those
    // lines would drop out of a pending search.
    if (!f.mf.isEmpty())
        q.igualTexto(QStringLiteral("mf"), FuncSQL::fnSQLNulo(conn, QStringLiteral("PRec_Conc_Admin_Mov_Financ"), QStringLiteral("'  '")),
                     f.mf);
    if (!f.mb.isEmpty())
        q.igualTexto(QStringLiteral("mb"), FuncSQL::fnSQLNuloStatus(conn, QStringLiteral("PRec_Concil_Bancaria")), f.mb);
    // 8 to 11: the periods (the movement with its time of day) and the product.
    if (f.movimento.ativo)
        q.periodo(QStringLiteral("movimento"), QStringLiteral("grid.data_transacao"), f.movimento.de, f.movimento.ate, true);
    if (f.pagamento.ativo)
        q.periodo(QStringLiteral("pagamento"), QStringLiteral("grid.data_pagamento"), f.pagamento.de, f.pagamento.ate, false);
    if (!f.produto.isEmpty())
        q.igualTexto(QStringLiteral("produto"), "grid.Prod_Codigo", f.produto, " ");
    // Independent of the pagamento period above, which tests data_pagamento; this one tests
    // PRec_Data_Pag_Real.
    if (f.pagamentoAdm.ativo)
        q.periodo(QStringLiteral("pagamentoAdm"), QStringLiteral("grid.PRec_Data_Pag_Real"), f.pagamentoAdm.de,
                  f.pagamentoAdm.ate, false);
    return q;
}

// The values fill the struct by position, in the order its fields are declared. All five are
// Amount, so a swapped pair would still compile and show under the wrong total.
TotaisPrevRecLoja TotaisPrevRecLoja::de(const odbc::Recordset& rs) {
    using inquiry::somar;
    return {somar(rs, QStringLiteral("valor_bruto_loja")), somar(rs, QStringLiteral("valor_liquido_loja")),
            somar(rs, QStringLiteral("valor_bruto_adm")), somar(rs, QStringLiteral("valor_liquido_adm")),
            somar(rs, QStringLiteral("valor_credito"))};
}

QString comandoPrevRecLoja(const odbc::Recordset& linha) {
    using database::Arg;
    // Cuts a date with time to its day: 5 March 14:30 goes out as 5 March. A NULL or unreadable
    // date becomes an empty text instead of being left out, so the arguments after it keep their
    // positions.
    const auto data = [&](const char* campo) {
        const QVariant v = linha.value(QString::fromLatin1(campo));
        const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        return d.isValid() ? Arg::date(d) : Arg::text(QString());
    };
    database::Separators sep;
    sep.between = QStringLiteral("       , ");
    return database::callText(QStringLiteral("CNC_CONS_PREC_LOJA"),
                              {Arg::text(linha.text(QStringLiteral("prod_codigo"))),
                               Arg::text(linha.text(QStringLiteral("Adm_Codigo_Admin"))),
                               Arg::numberText(linha.text(QStringLiteral("Loj_Numero_Loja"))),
                               data("data_pagamento"), data("data_transacao")},
                              sep);
}

}  // namespace receivables
