/*
 * Builds SQL text in the dialect of the database that a connection string points to; nothing here
 * sends a statement. A typical function writes the SQL Server, Oracle and PostgreSQL spellings
 * side by side and hands them to porTipo, which asks fnTipoBanco for the kind and returns one.
 * Dates enter as text from fmt::date, so that text has to agree with the day mask and with SQL
 * Server's style 103. The status filter is layered: fnTipoStatus sorts the code, fnSQLNulo and
 * fnSQLIgualAparado give the parts that vary by dialect, and fnSQLStatus joins them. The functions
 * share only constants, so they can be called in any order.
 */
#include "data_access/FuncSQL.h"
#include "platform/core/Format.h"
#include "data_access/DatabaseKind.h"
#include "data_access/modDralo.h"
#include "platform/core/AppError.h"
#include "platform/core/ErrorNumbers.h"

namespace FuncSQL {
namespace {

const QString kMascaraData = QStringLiteral("DD/MM/YYYY");
// The leading blank belongs to the mask: appended to kMascaraData it gives 'DD/MM/YYYY
// HH24:MI:SS', matching the single blank textoDataHora puts between day and time.
const QString kMascaraHora = QStringLiteral(" HH24:MI:SS");

// One fragment per kind, chosen by the connection string.
QString porTipo(const QString& conn, const QString& sqlServer, const QString& oracle,
                const QString& postgres) {
    // A kind that is neither Oracle nor PostgreSQL gets the SQL Server text. All three texts are
    // already built when this runs, so building them must be harmless for any kind.
    switch (fnTipoBanco(conn)) {
        case kOracle: return oracle;
        case kPostgreSQL: return postgres;
        default: return sqlServer;
    }
}

// The time is written to the second on a 24-hour clock, so milliseconds in the argument are
// dropped.
QString textoDataHora(const QDate& d, const QTime& t, bool comHora) {
    return comHora ? fmt::date(d) + u' ' + t.toString(QStringLiteral("HH:mm:ss")) : fmt::date(d);
}

QString compararData(const QString& conn, const QString& coluna, const QDate& dia,
                     const QTime& hora, const QString& operador, bool comHora) {
    const QString d = textoDataHora(dia, hora, comHora);
    // Only the TO_DATE and TO_TIMESTAMP forms use the mask; SQL Server reads the same text through
    // style 103, day first. Text and mask both depend on comHora and must change together.
    const QString m = comHora ? kMascaraData + kMascaraHora : kMascaraData;
    const QString inicio = coluna + u' ' + operador;
    return porTipo(conn, inicio + " CONVERT(DATETIME, '" + d + "', 103)",
                   inicio + " TO_DATE('" + d + "', '" + m + "')",
                   // ::timestamp keeps the comparison free of the session's time zone.
                   comHora ? QString(inicio + " TO_TIMESTAMP('" + d + "', '" + m + "')::timestamp")
                           : QString(inicio + " TO_DATE('" + d + "', '" + m + "')"));
}

}  // namespace

int fnTipoBanco(const QString& conn) { return DatabaseKind::of(conn).dialect; }

QString fnSQLCompararData(const QString& conn, const QString& coluna, const QDateTime& data,
                          const QString& operador, bool comHora) {
    return compararData(conn, coluna, data.date(), data.time(), operador, comHora);
}

QString fnSQLCompararData(const QString& conn, const QString& coluna, const QDate& data,
                          const QString& operador, bool comHora) {
    // A bare day counts as midnight: with comHora set, the text ends in 00:00:00.
    return compararData(conn, coluna, data, QTime(0, 0), operador, comHora);
}

QString fnSQLConverterTexto(const QString& conn, const QString& expressao) {
    return porTipo(conn, " CONVERT(VARCHAR, " + expressao + ") ", " TO_CHAR(" + expressao + ") ",
                   " CAST(" + expressao + " AS VARCHAR) ");
}

QString fnSQLDataTexto(const QString& conn, const QString& coluna, bool comHora) {
    // Oracle and PostgreSQL take the same TO_CHAR masks, so one text serves both.
    const QString toChar =
        " TO_CHAR(" + coluna + ", '" + kMascaraData + (comHora ? kMascaraHora : QString()) + "') ";
    // Style 103 yields the ten characters of dd/mm/yyyy and style 108 the eight of hh:mm:ss, which
    // the CHAR lengths fit exactly; joined by a blank they read like the TO_CHAR result.
    return porTipo(conn,
                   comHora ? QString(" CONVERT(CHAR(10), " + coluna +
                                     ", 103) + ' ' + CONVERT(CHAR(8), " + coluna + ", 108) ")
                           : QString(" CONVERT(CHAR(10), " + coluna + ", 103) "),
                   toChar, toChar);
}

QString fnSQLTruncarData(const QString& conn, const QString& expressao) {
    // SQL Server's form counts the whole days since its day 0 and adds them back to day 0, which
    // leaves midnight of the same day.
    return porTipo(conn, " DATEADD(dd,0, DATEDIFF(dd,0, " + expressao + ")) ",
                   " TRUNC(" + expressao + ") ",
                   " DATE_TRUNC('day', CAST(" + expressao + " AS TIMESTAMP)) ");
}

QString fnSQLPeriodo(const QString& conn, const QString& coluna, const QDate& primeira,
                     const QDate& ultima, bool comHora) {
    // Only the SQL Server and Oracle texts look at comHora. SQL Server's upper bound carries
    // 23:59:59.997 either way: DATETIME steps in 1/300 of a second, and .999 would round up to
    // midnight of the next day.
    const QString f = fmt::date(primeira) + (comHora ? " 00:00:00" : "");
    const QString l = fmt::date(ultima);
    const QString mascara = kMascaraData + kMascaraHora;
    // PostgreSQL keeps microseconds: its upper bound is the very last one of the day, so
    // that the period covers whole days as on SQL Server. Its form ends with a blank: a
    // caller's "AND" written right after would otherwise run into the type name.
    return porTipo(
        conn,
        coluna + " BETWEEN CONVERT(DATETIME, '" + f + "', 103)" + "     AND CONVERT(DATETIME, '" +
            l + " 23:59:59.997" + "', 103)",
        coluna + " BETWEEN TO_DATE('" + f + "', '" + mascara + "')" + "     AND TO_DATE('" + l +
            (comHora ? " 23:59:59" : "") + "', '" + mascara + "')",
        coluna + " BETWEEN TO_TIMESTAMP('" + fmt::date(primeira) + " 00:00:00', '" + mascara +
            "')::timestamp" + "     AND TO_TIMESTAMP('" + l + " 23:59:59.999999', '" + mascara +
            ".US')::timestamp ");
}

QString fnSQLEntre(const QString&, const QString& coluna, const QString& primeiro,
                   const QString& ultimo) {
    return coluna + " BETWEEN '" + primeiro + "' AND '" + ultimo + "'";
}

QString fnSQLNulo(const QString& conn, const QString& expressao, const QString& substituto) {
    // The three functions differ only in name, so the arguments and the closing parenthesis are
    // shared.
    const QString args = expressao + u',' + substituto + u')';
    return porTipo(conn, "ISNULL(" + args, "NVL(" + args, "COALESCE(" + args);
}

QString fnSQLNuloStatus(const QString& conn, const QString& coluna) {
    return fnSQLNulo(conn, coluna, fnTipoBanco(conn) == kOracle ? QStringLiteral("'  '") : QStringLiteral("''"));
}

QString fnSQLIgualAparado(const QString& conn, const QString& codigo) {
    // Any all-blank code takes this path, the empty one included, because an equality with Null is
    // never true.
    if (fnTipoBanco(conn) == kOracle && codigo.trimmed().isEmpty()) return QStringLiteral(" IS NULL");
    return QStringLiteral(" = ") + modDralo::fnAspas(codigo);
}

// The blank test comes first and trims, but "CO" is compared as it stands: "CO " or "co" is an
// ordinary code.
Status fnTipoStatus(const QString& codigo) {
    if (codigo.trimmed().isEmpty()) return Status::Pendente;
    return codigo == QStringLiteral("CO") ? Status::Conciliado : Status::Codigo;
}

// The three spellings hold the same two codes and select the same rows; only blanks and order
// differ.
QString fnSQLConciliado(GrafiaConciliado grafia) {
    switch (grafia) {
        case GrafiaConciliado::Junta: return QStringLiteral("('CM','00')");
        case GrafiaConciliado::ZeroPrimeiro: return QStringLiteral("('00', 'CM')");
        default: return QStringLiteral("('CM', '00')");
    }
}

// The result comes in three pieces that must be joined in order, as texto() does, since a pending
// condition may open its parenthesis in antes and close it in condicao. With the Aparada reading
// on Oracle, column ST, a blank code and the default spelling, they give " (RTRIM(ST) IS NULL OR
// ST IS NULL) ".
FiltroStatus fnSQLStatus(const QString& conn, const QString& coluna, const QString& codigo, LeituraStatus leitura,
                         const GrafiaStatus& grafia) {
    const bool aparada = leitura == LeituraStatus::Aparada || leitura == LeituraStatus::AparadaNuloBrancos ||
                         leitura == LeituraStatus::AparadaPendenteNaColuna;
    FiltroStatus f;
    f.antes = aparada ? QStringLiteral(" ") : QString();
    // This is the reading for reconciled and ordinary codes; two of the trimmed readings replace
    // it below when the code is pending.
    f.coluna = leitura == LeituraStatus::NuloStatus    ? fnSQLNuloStatus(conn, coluna)
               : leitura == LeituraStatus::NuloBrancos ? fnSQLNulo(conn, coluna, QStringLiteral("'  '"))
                                                       : QStringLiteral("RTRIM(") + coluna + u')';
    switch (fnTipoStatus(codigo)) {
        case Status::Pendente:
            // NuloStatus and NuloBrancos have already turned nulls into a comparable value in the
            // column, so a pending code leaves the switch and is compared as an ordinary one.
            if (!aparada) break;
            // A null status is pending too: the trimmed comparison alone would miss it.
            f.antes = QStringLiteral(" (");
            if (leitura == LeituraStatus::Aparada) {
                f.condicao = fnSQLIgualAparado(conn, codigo);
            } else {
                // Both remaining trimmed readings drop RTRIM here, so the code is compared with
                // the column itself or with its null replacement.
                f.coluna = leitura == LeituraStatus::AparadaNuloBrancos ? fnSQLNulo(conn, coluna, QStringLiteral("'  '"))
                                                                         : coluna;
                f.condicao = QStringLiteral(" = ") + modDralo::fnAspas(codigo);
            }
            // The parenthesis after IS NULL closes the one opened in antes; without the pair, an
            // AND written next to the filter would bind to only one side of the OR.
            f.condicao += grafia.antesDoNulo + coluna + QStringLiteral(" IS NULL)") +
                          (grafia.brancoAposPendente ? QStringLiteral(" ") : QString());
            return f;
        case Status::Conciliado:
            f.condicao = QStringLiteral(" IN ") + fnSQLConciliado(grafia.conciliado) +
                         (grafia.brancoAposConciliado ? QStringLiteral(" ") : QString());
            return f;
        case Status::Codigo: break;
    }
    // Reached by ordinary codes and by pending ones under the two null-replacing readings, so
    // brancoAposCodigo, not brancoAposPendente, decides the final blank for both.
    f.condicao = QStringLiteral(" = ") + modDralo::fnAspas(codigo) + (grafia.brancoAposCodigo ? QStringLiteral(" ") : QString());
    return f;
}

// Takes the kind itself instead of a connection string, and any kind other than SQL Server gets
// TO_DATE, the reverse of porTipo's fallback.
QString fnSQLData(int tipo, const QDate& dia) {
    const QString d = fmt::date(dia);
    return tipo == kSqlServer ? QStringLiteral("CONVERT(DATETIME, '") + d + QStringLiteral("', 103)")
                              : QStringLiteral("TO_DATE('") + d + QStringLiteral("', '") + kMascaraData + QStringLiteral("')");
}

QString fnSQLDiaTexto(const QString& conn, const QDate& dia) {
    const QString d = fmt::date(dia);
    return fnTipoBanco(conn) == kOracle ? fnSQLData(kOracle, dia) : u'\'' + d + u'\'';
}

QString fnSQLCollate(const QString& conn) {
    return porTipo(conn, " collate SQL_Latin1_General_CP1_CI_AS", "", "");
}

// Oracle counts a negative SUBSTR start from the end of the text: n = 3 gives SUBSTR(x, -3), the
// last three characters.
QString fnSQLDireita(const QString& conn, const QString& expressao, int n) {
    const QString d = QString::number(n);
    return porTipo(conn, "RIGHT(" + expressao + ", " + d + u')', "SUBSTR(" + expressao + ", -" + d + u')',
                   "RIGHT(" + expressao + ", " + d + u')');
}

QString fnSQLEsquema(const QString& conn, const QString& objeto) {
    return porTipo(conn, "dbo." + objeto, objeto, objeto);
}

// NOLOCK lets SQL Server read past other sessions' locks, uncommitted rows included. On Oracle and
// PostgreSQL plain reads do not wait for writers, so nothing is added.
QString fnSQLNoLock(const QString& conn) { return porTipo(conn, " WITH (NOLOCK) ", "", ""); }

QString fnSQLLeituraBloqueada(const QString& conn, const QString& colunas, const QString& tabela, const QString& onde) {
    return QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM ") + tabela +
           porTipo(conn, " WITH (UPDLOCK, ROWLOCK) ", " ", " ") + onde + fnSQLTravaAoFim(conn);
}

// Oracle waits for a lock without end unless told: a second, as the other kinds' sessions do.
QString fnSQLTravaAoFim(const QString& conn) { return porTipo(conn, "", " FOR UPDATE WAIT 1", " FOR UPDATE"); }

// SQL Server's form is a query that returns one row, linhas, while the LOCK TABLE forms return
// none. HOLDLOCK is what keeps the lock until the transaction ends instead of the end of the read.
QString fnSQLTravaTabela(const QString& conn, const QString& tabela) {
    return porTipo(conn, "SELECT COUNT(*) AS linhas FROM " + tabela + " WITH (TABLOCK, UPDLOCK, HOLDLOCK)",
                   "LOCK TABLE " + tabela + " IN EXCLUSIVE MODE WAIT 1", "LOCK TABLE " + tabela + " IN EXCLUSIVE MODE");
}

QString fnSQLMesmoUsuario(const QString& coluna, const QString& usuario) {
    return QStringLiteral("UPPER(") + coluna + QStringLiteral(") = UPPER(") + modDralo::fnAspas(usuario) + u')';
}

QString fnSQLConcatenar(const QString& conn) { return porTipo(conn, " + ", " || ", " || "); }

QString fnSQLPrefixoParametro(const QString& conn) { return porTipo(conn, "@", "", ""); }

QString fnSQLSufixoBanco(const QString& conn) { return porTipo(conn, "_SQL", "_ORA", "_PG"); }

QString fnSQLMes(const QString& conn, const QString& expressao) {
    return porTipo(conn, " MONTH(" + expressao + ") ",
                   " TO_NUMBER(TO_CHAR(" + expressao + ", 'MM')) ",
                   " EXTRACT(MONTH FROM " + expressao + ")::int ");
}

QString fnSQLAno(const QString& conn, const QString& expressao) {
    return porTipo(conn, " YEAR(" + expressao + ") ",
                   " TO_NUMBER(TO_CHAR(" + expressao + ", 'YYYY')) ",
                   " EXTRACT(YEAR FROM " + expressao + ")::int ");
}

// The masked value is compared with the mask itself, so igual asks for all its bits: flag 12 with
// mask 8 gives 8 and matches, flag 4 gives 0 and does not.
QString fnSQLBitAnd(const QString& conn, const QString& coluna, const QString& mascara, bool igual) {
    const QString o = igual ? " = " : " <> ";
    // PostgreSQL refuses a number run into the next word ("8AND"), which the callers' texts
    // may write after this fragment: its form ends with a parenthesis.
    return porTipo(conn, coluna + " & " + mascara + o + mascara,
                   " BITAND(" + coluna + ", " + mascara + ") " + o + mascara,
                   "((" + coluna + " & " + mascara + ")" + o + mascara + ")");
}

QString fnMascaraExportador(const QString& codigo) {
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    // An empty text fails toInt and is refused too. The limit of 62 keeps the shift inside a
    // signed 64-bit number, whose bit 63 is the sign.
    if (!ok || n < 0 || n > 62)
        throw AppError(errnum::kTypeMismatch, QStringLiteral("FuncSQL.fnMascaraExportador"),
                       QStringLiteral("Código de exportador inválido: \"") + codigo.trimmed().left(20) +
                           QStringLiteral("\" (de 0 a 62)."));
    return QString::number(qint64(1) << n);
}

// PostgreSQL's DOW runs from 0 for Sunday while its arrays start at 1, hence the + 1: a Wednesday
// is 3 and picks the fourth name, 'Quarta-feira'.
QString fnSQLDiaSemana(const QString& conn, const QString& expressao) {
    // The windows show the first three letters of the name: PostgreSQL's own names are
    // English whatever the server's language, so its form names the days in Portuguese.
    return porTipo(conn, "DATENAME(WEEKDAY, " + expressao + ")", "TO_CHAR(" + expressao + ", 'DY')",
                   "(ARRAY['Domingo', 'Segunda-feira', 'Terça-feira', 'Quarta-feira', 'Quinta-feira', 'Sexta-feira', "
                   "'Sábado'])[EXTRACT(DOW FROM " + expressao + ")::int + 1]");
}

QString fnSQLTop(const QString& conn, qint16 n) {
    const QString t = QString::number(n);
    return porTipo(conn, " TOP " + t, " ROWNUM <= " + t, " LIMIT " + t);
}

QString fnSQLNumeroFinal(const QString& conn, const QString& numero) {
    return porTipo(conn, numero, numero, numero + u' ');
}

}  // namespace FuncSQL
