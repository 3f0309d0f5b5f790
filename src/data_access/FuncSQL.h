#pragma once
// The pieces of SQL that differ between the database kinds. Forms concatenate the fragments
// into their own texts as they are, so every blank at the start or end of a fragment matters.
// Kinds: 0 SQL Server, 1 Oracle, 2 PostgreSQL (the stand-in server).
#include "data_access/DatabaseKind.h"
#include <QDate>
#include <QDateTime>
#include <QString>

namespace FuncSQL {

constexpr int kSqlServer = DatabaseKind::kSqlServer;
constexpr int kOracle = DatabaseKind::kOracle;
constexpr int kPostgreSQL = DatabaseKind::kPostgreSQL;

// The dialect kind (DatabaseKind holds the rule and the cache).
int fnTipoBanco(const QString& conn);

// column <operator> the date (with its time of day when comHora is set).
QString fnSQLCompararData(const QString& conn, const QString& coluna, const QDateTime& data,
                          const QString& operador, bool comHora);
QString fnSQLCompararData(const QString& conn, const QString& coluna, const QDate& data,
                          const QString& operador, bool comHora);
QString fnSQLConverterTexto(const QString& conn, const QString& expressao);
QString fnSQLDataTexto(const QString& conn, const QString& coluna, bool comHora);
QString fnSQLTruncarData(const QString& conn, const QString& expressao);
// Whole days from the first to the last date; the time of day of the arguments is ignored.
QString fnSQLPeriodo(const QString& conn, const QString& coluna, const QDate& primeira,
                     const QDate& ultima, bool comHora);
QString fnSQLEntre(const QString& conn, const QString& coluna, const QString& primeiro,
                   const QString& ultimo);
QString fnSQLNulo(const QString& conn, const QString& expressao, const QString& substituto);
// A status column whose Null reads as the pending code (blanks), to compare with a status code.
// SQL Server replaces the Null with '' and ignores trailing blanks when it compares; Oracle holds
// '' as Null, so there the replacement is the blanks themselves.
QString fnSQLNuloStatus(const QString& conn, const QString& coluna);
// " = 'code'", compared with RTRIM(column). A code of blanks on Oracle, where RTRIM of blanks is
// Null, is " IS NULL".
QString fnSQLIgualAparado(const QString& conn, const QString& codigo);
// The status filter, one rule for every inquiry and report: a blank code is pending (blanks
// or a null column), "CO" is reconciled, automatically ('00') or by hand ('CM'), any other code
// is itself. The statements spell the reconciled list and their blanks each their own way, and
// those texts are kept: the spelling is the caller's, the rule is this one.
enum class Status { Pendente, Conciliado, Codigo };
Status fnTipoStatus(const QString& codigo);
// The reconciled codes as an IN list: "('CM', '00')", "('CM','00')" or "('00', 'CM')".
enum class GrafiaConciliado { Espacada, Junta, ZeroPrimeiro };
QString fnSQLConciliado(GrafiaConciliado grafia = GrafiaConciliado::Espacada);
// How the filter reads the column:
enum class LeituraStatus {
    Aparada,              // RTRIM(column); pending: "(RTRIM(column) = '  ' OR column IS NULL)"
    AparadaNuloBrancos,   // as Aparada, but pending: "(<column, nulls as '  '> = '  ' OR column IS NULL)"
    NuloStatus,           // fnSQLNuloStatus(column) for every code, pending compared as a code
    NuloBrancos,          // the column with its nulls as '  ', for every code
    AparadaPendenteNaColuna,   // as Aparada, but pending: "(column = '  ' OR column IS NULL)"
};
struct FiltroStatus {
    QString antes;      // " (" before a pending condition, " " before the others (the Aparada readings)
    QString coluna;     // the column as read
    QString condicao;   // what follows the column, its parenthesis closed
    QString texto() const { return antes + coluna + condicao; }
};
struct GrafiaStatus {
    GrafiaConciliado conciliado = GrafiaConciliado::Espacada;
    bool brancoAposConciliado = false;   // " IN (...) " rather than " IN (...)"
    bool brancoAposCodigo = true;        // " = 'XX' " rather than " = 'XX'"
    bool brancoAposPendente = true;      // "... IS NULL) " rather than "... IS NULL)"
    QString antesDoNulo = QStringLiteral(" OR ");   // what a pending condition writes before "column IS NULL"
};
FiltroStatus fnSQLStatus(const QString& conn, const QString& coluna, const QString& codigo, LeituraStatus leitura,
                         const GrafiaStatus& grafia = {});
// A day as a date value: SQL Server's CONVERT(DATETIME, 'dd/mm/yyyy', 103), Oracle's and
// PostgreSQL's TO_DATE('dd/mm/yyyy', 'DD/MM/YYYY').
QString fnSQLData(int tipo, const QDate& dia);
// A day where SQL Server and PostgreSQL read the quoted 'dd/mm/yyyy' text themselves; Oracle's TO_DATE.
QString fnSQLDiaTexto(const QString& conn, const QDate& dia);
// The collation SQL Server compares the two bases' texts under, after a join's condition:
// " collate SQL_Latin1_General_CP1_CI_AS"; nothing on the other kinds.
QString fnSQLCollate(const QString& conn);
// The last n characters of a text.
QString fnSQLDireita(const QString& conn, const QString& expressao, int n);
QString fnSQLEsquema(const QString& conn, const QString& objeto);
QString fnSQLNoLock(const QString& conn);
// A read that holds the rows it finds until the transaction ends, so that a second session
// reading them to write waits for the first one's outcome: "SELECT <colunas> FROM <tabela>" with
// the dialect's lock where it takes it (SQL Server's hint right after the table's name, Oracle's
// and PostgreSQL's clause closing the statement). 'onde' is the WHERE clause as the caller writes it.
QString fnSQLLeituraBloqueada(const QString& conn, const QString& colunas, const QString& tabela, const QString& onde);
// The clause that closes a locked read (none on SQL Server, whose hint follows the table): on
// Oracle it waits a second for the lock, failing as ORA-30006, which the wait's retry hears.
QString fnSQLTravaAoFim(const QString& conn);
// A statement that holds the whole table 'tabela' (a checked name) against every other writer
// until the transaction ends, readers let through: PostgreSQL's and Oracle's LOCK TABLE in
// EXCLUSIVE mode (Oracle waiting a second, as its locked reads), SQL Server's update lock on the
// table held by a read of it. Two writers of the table meet there, the second waiting.
QString fnSQLTravaTabela(const QString& conn, const QString& tabela);
QString fnSQLConcatenar(const QString& conn);
QString fnSQLPrefixoParametro(const QString& conn);
QString fnSQLSufixoBanco(const QString& conn);
QString fnSQLMes(const QString& conn, const QString& expressao);
QString fnSQLAno(const QString& conn, const QString& expressao);
QString fnSQLBitAnd(const QString& conn, const QString& coluna, const QString& mascara, bool igual);
// The bit of an exporter in the export flag, for fnSQLBitAnd: 2 raised to the exporter's code,
// written as a whole number (exporter 3 gives "8"). The flag holds 63 exporters, 0 to 62: any
// other code, or a text that is no whole number, is refused (error 13) with a message naming it.
QString fnMascaraExportador(const QString& codigo);
QString fnSQLDiaSemana(const QString& conn, const QString& expressao);
// The row limit. SQL Server: " TOP n", placed right after SELECT. Oracle: " ROWNUM <= n",
// placed as a WHERE condition. PostgreSQL has neither place for a limit, so its form
// " LIMIT n" closes the statement (after any ORDER BY).
QString fnSQLTop(const QString& conn, qint16 n);
// A number that ends a fragment the next connective follows without a blank ("1000AND"): SQL
// Server and Oracle read it, PostgreSQL does not, so its form adds the blank.
QString fnSQLNumeroFinal(const QString& conn, const QString& numero);
// "UPPER(column) = UPPER('name')": a user's name matches however its letters were typed or
// stored. SQL Server's usual collation ignores case while Oracle and PostgreSQL do not, so the
// comparison says so itself, alike on every kind.
QString fnSQLMesmoUsuario(const QString& coluna, const QString& usuario);

}  // namespace FuncSQL
