/*
 * Checks the SQL fragments that FuncSQL writes for three database dialects and the bit mask it
 * computes from an exporter code. The dialect is taken from the connection string alone: one test
 * covers that decision, and the next hands each fragment function the same arguments under three
 * connection strings and compares the text character by character. Both are driven by tables, so a
 * new case is a new row. The last test stands apart from the dialects and covers the accepted
 * range of codes and the error raised outside it. No database is opened, and no test depends on
 * another having run.
 */
#include "data_access/FuncSQL.h"
#include "platform/core/AppError.h"
#include "platform/core/ErrorNumbers.h"
#include <gtest/gtest.h>
#include <functional>

using namespace FuncSQL;

namespace {

// One connection string per kind: this one yields 0, kOra yields 1 and kPg yields 2. The fragment
// test relies on that, since each string is paired with one column of expected texts.
const QString kSql = QStringLiteral("Provider=SQLOLEDB;Data Source=srv;Initial Catalog=concil;");
const QString kOra = QStringLiteral("Provider=OraOLEDB.Oracle;Data Source=orcl;");
const QString kPg = QStringLiteral("Provider=PostgreSQL;Server=127.0.0.1;Database=concil;");

// A connection string and the kind it must give: 0 for SQL Server, 1 for Oracle, 2 for PostgreSQL.
struct TipoCaso {
    const char* conn;
    int tipo;
};

// One fragment under the three dialects. The function takes only the connection string; the row's
// lambda fixes the other arguments, so the dialect is the single thing that varies between the
// three expected texts.
struct FragmentoCaso {
    const char* nome;
    // Some rows capture the test's dates by reference, so a row must not outlive the test body
    // that declares them.
    std::function<QString(const QString&)> f;
    const char* sqlServer;
    const char* oracle;
    const char* postgres;
};

}  // namespace

// The kind decides every fragment: a wrong answer turns all of a window's SQL into another dialect.
TEST(FuncSQL, TipoBancoDoTextoDeConexao) {
    // Together the rows fix an order of precedence, read without regard to case: SQLOLEDB anywhere
    // in the string gives 0, then an Oracle provider name anywhere gives 1, then PostgreSQL gives
    // 2 only when the provider or driver names it. Whatever is left, the empty string included,
    // gives 0. So PostgreSQL with SQLOLEDB as its data source is 0, but with MSDAORA in its
    // extended properties it is 1.
    const TipoCaso casos[] = {
        {"Provider=OraOLEDB.Oracle;Data Source=x;", 1},
        {"Provider=MSDAORA.1;Data Source=x;", 1},
        {"Provider=SQLOLEDB;Data Source=x;", 0},
        {"", 0},
        {"provider=sqloledb;Data Source=msdaora;", 0},   // both named: SQL Server
        {"Provider=SQLNCLI11;Data Source=x;", 0},        // any other provider counts as SQL Server
        {"provider=postgresql;Server=h;", 2},
        {"Driver={PostgreSQL Unicode};Server=h;", 2},
        {"DRIVER=psqlodbcw.so;Server=h;", 2},
        {"Provider=PostgreSQL;Extended Properties=MSDAORA;", 1},   // an Oracle name wins
        {"Provider=PostgreSQL;Data Source=SQLOLEDB;", 0},
        {"Data Source=postgresql-host;", 0},   // only the provider or the driver names the kind
    };
    for (const auto& c : casos) EXPECT_EQ(fnTipoBanco(c.conn), c.tipo) << c.conn;
}

// Forms concatenate the fragments as they are: every character, blanks included, must match.
TEST(FuncSQL, FragmentosPorTipo) {
    // The day and month of d5 differ and both have one digit, so a swapped order (03/05) or a lost
    // zero (5/3) would show in the expected texts.
    const QDate d1(2024, 3, 1), d31(2024, 3, 31), d5(2024, 3, 5);
    // An hour past noon tells a 24-hour format from a 12-hour one: 14:07:09 would otherwise come
    // out as 02:07:09.
    const QDateTime comHora(d5, QTime(14, 7, 9));
    // Some differences between columns come from the servers. A period with time ends at the last
    // instant its type can hold: .997 in SQL Server, whose DATETIME would round .999 up to the
    // next midnight, whole seconds in Oracle's DATE, and microseconds in PostgreSQL. Oracle also
    // treats an empty string as NULL, so a trimmed blank status is tested there with IS NULL.
    const FragmentoCaso casos[] = {
        {"CompararData sem hora",
         [&](const QString& c) { return fnSQLCompararData(c, "Conc_Data", d5, ">=", false); },
         "Conc_Data >= CONVERT(DATETIME, '05/03/2024', 103)",
         "Conc_Data >= TO_DATE('05/03/2024', 'DD/MM/YYYY')",
         "Conc_Data >= TO_DATE('05/03/2024', 'DD/MM/YYYY')"},
        {"CompararData com hora",
         [&](const QString& c) { return fnSQLCompararData(c, " Conc_Data ", comHora, "<", true); },
         " Conc_Data  < CONVERT(DATETIME, '05/03/2024 14:07:09', 103)",
         " Conc_Data  < TO_DATE('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS')",
         " Conc_Data  < TO_TIMESTAMP('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS')::timestamp"},
        {"CompararData ignora a hora sem a opção",
         [&](const QString& c) { return fnSQLCompararData(c, "D", comHora, "=", false); },
         "D = CONVERT(DATETIME, '05/03/2024', 103)", "D = TO_DATE('05/03/2024', 'DD/MM/YYYY')",
         "D = TO_DATE('05/03/2024', 'DD/MM/YYYY')"},
        {"ConverterTexto", [](const QString& c) { return fnSQLConverterTexto(c, "x.Num"); },
         " CONVERT(VARCHAR, x.Num) ", " TO_CHAR(x.Num) ", " CAST(x.Num AS VARCHAR) "},
        {"DataTexto sem hora", [](const QString& c) { return fnSQLDataTexto(c, "d", false); },
         " CONVERT(CHAR(10), d, 103) ", " TO_CHAR(d, 'DD/MM/YYYY') ", " TO_CHAR(d, 'DD/MM/YYYY') "},
        {"DataTexto com hora", [](const QString& c) { return fnSQLDataTexto(c, "d", true); },
         " CONVERT(CHAR(10), d, 103) + ' ' + CONVERT(CHAR(8), d, 108) ",
         " TO_CHAR(d, 'DD/MM/YYYY HH24:MI:SS') ", " TO_CHAR(d, 'DD/MM/YYYY HH24:MI:SS') "},
        {"TruncarData", [](const QString& c) { return fnSQLTruncarData(c, "DATA_MOV"); },
         " DATEADD(dd,0, DATEDIFF(dd,0, DATA_MOV)) ", " TRUNC(DATA_MOV) ",
         " DATE_TRUNC('day', CAST(DATA_MOV AS TIMESTAMP)) "},
        {"Periodo com hora",
         [&](const QString& c) { return fnSQLPeriodo(c, "Conc_Data_Transacao", d1, d31, true); },
         "Conc_Data_Transacao BETWEEN CONVERT(DATETIME, '01/03/2024 00:00:00', 103)     AND "
         "CONVERT(DATETIME, '31/03/2024 23:59:59.997', 103)",
         "Conc_Data_Transacao BETWEEN TO_DATE('01/03/2024 00:00:00', 'DD/MM/YYYY HH24:MI:SS')     "
         "AND TO_DATE('31/03/2024 23:59:59', 'DD/MM/YYYY HH24:MI:SS')",
         "Conc_Data_Transacao BETWEEN TO_TIMESTAMP('01/03/2024 00:00:00', 'DD/MM/YYYY "
         "HH24:MI:SS')::timestamp     AND TO_TIMESTAMP('31/03/2024 23:59:59.999999', 'DD/MM/YYYY "
         "HH24:MI:SS.US')::timestamp "},
        {"Periodo sem hora", [&](const QString& c) { return fnSQLPeriodo(c, "c", d1, d31, false); },
         "c BETWEEN CONVERT(DATETIME, '01/03/2024', 103)     AND CONVERT(DATETIME, '31/03/2024 "
         "23:59:59.997', 103)",
         "c BETWEEN TO_DATE('01/03/2024', 'DD/MM/YYYY HH24:MI:SS')     AND TO_DATE('31/03/2024', "
         "'DD/MM/YYYY HH24:MI:SS')",
         "c BETWEEN TO_TIMESTAMP('01/03/2024 00:00:00', 'DD/MM/YYYY HH24:MI:SS')::timestamp     AND "
         "TO_TIMESTAMP('31/03/2024 23:59:59.999999', 'DD/MM/YYYY HH24:MI:SS.US')::timestamp "},
        {"Entre", [](const QString& c) { return fnSQLEntre(c, "c", "01", "09"); },
         "c BETWEEN '01' AND '09'", "c BETWEEN '01' AND '09'", "c BETWEEN '01' AND '09'"},
        {"TravaTabela", [](const QString& c) { return fnSQLTravaTabela(c, "cnc_recebiveis_cdi"); },
         "SELECT COUNT(*) AS linhas FROM cnc_recebiveis_cdi WITH (TABLOCK, UPDLOCK, HOLDLOCK)",
         "LOCK TABLE cnc_recebiveis_cdi IN EXCLUSIVE MODE WAIT 1", "LOCK TABLE cnc_recebiveis_cdi IN EXCLUSIVE MODE"},
        {"Nulo", [](const QString& c) { return fnSQLNulo(c, "Aj_Flag", "0"); }, "ISNULL(Aj_Flag,0)",
         "NVL(Aj_Flag,0)", "COALESCE(Aj_Flag,0)"},
        {"NuloStatus", [](const QString& c) { return fnSQLNuloStatus(c, "MB"); }, "ISNULL(MB,'')", "NVL(MB,'  ')",
         "COALESCE(MB,'')"},
        {"IgualAparado pendente", [](const QString& c) { return fnSQLIgualAparado(c, "  "); }, " = '  '", " IS NULL",
         " = '  '"},
        {"IgualAparado código", [](const QString& c) { return fnSQLIgualAparado(c, "D'V"); }, " = 'D''V'", " = 'D''V'",
         " = 'D''V'"},
        {"Direita", [](const QString& c) { return fnSQLDireita(c, "RO", 1); }, "RIGHT(RO, 1)", "SUBSTR(RO, -1)",
         "RIGHT(RO, 1)"},
        {"Esquema", [](const QString& c) { return fnSQLEsquema(c, "CNC_Loja"); }, "dbo.CNC_Loja",
         "CNC_Loja", "CNC_Loja"},
        {"NoLock", [](const QString& c) { return fnSQLNoLock(c); }, " WITH (NOLOCK) ", "", ""},
        {"Concatenar", [](const QString& c) { return fnSQLConcatenar(c); }, " + ", " || ", " || "},
        {"PrefixoParametro", [](const QString& c) { return fnSQLPrefixoParametro(c); }, "@", "", ""},
        {"SufixoBanco", [](const QString& c) { return fnSQLSufixoBanco(c); }, "_SQL", "_ORA", "_PG"},
        {"Mes", [](const QString& c) { return fnSQLMes(c, "d"); }, " MONTH(d) ",
         " TO_NUMBER(TO_CHAR(d, 'MM')) ", " EXTRACT(MONTH FROM d)::int "},
        {"Ano", [](const QString& c) { return fnSQLAno(c, "d"); }, " YEAR(d) ",
         " TO_NUMBER(TO_CHAR(d, 'YYYY')) ", " EXTRACT(YEAR FROM d)::int "},
        {"BitAnd igual", [](const QString& c) { return fnSQLBitAnd(c, "column", "4", true); },
         "column & 4 = 4", " BITAND(column, 4)  = 4", "((column & 4) = 4)"},
        {"BitAnd diferente", [](const QString& c) { return fnSQLBitAnd(c, "f", " 8", false); },
         "f &  8 <>  8", " BITAND(f,  8)  <>  8", "((f &  8) <>  8)"},
        {"DiaSemana", [](const QString& c) { return fnSQLDiaSemana(c, "a.data"); },
         "DATENAME(WEEKDAY, a.data)", "TO_CHAR(a.data, 'DY')",
         "(ARRAY['Domingo', 'Segunda-feira', 'Terça-feira', 'Quarta-feira', 'Quinta-feira', 'Sexta-feira', "
         "'Sábado'])[EXTRACT(DOW FROM a.data)::int + 1]"},
        {"Top", [](const QString& c) { return fnSQLTop(c, 100); }, " TOP 100", " ROWNUM <= 100",
         " LIMIT 100"},
        {"NumeroFinal", [](const QString& c) { return fnSQLNumeroFinal(c, "1000"); }, "1000", "1000", "1000 "},
        // the reconciliation report's pending statuses: no blank after them, the sales status on its column
        {"Status pendente na coluna",
         [](const QString& c) {
             // With this option off the pending text must end at its closing parenthesis, whereas
             // the code row further down, which passes no spelling options, ends in a blank.
             GrafiaStatus g;
             g.brancoAposPendente = false;
             // Two blanks are the pending status. In this reading the column is compared
             // untrimmed, which makes the text the same in all three dialects; a code such as DV
             // is still compared with the trimmed column.
             return fnSQLStatus(c, "col", "  ", LeituraStatus::AparadaPendenteNaColuna, g).texto();
         },
         " (col = '  ' OR col IS NULL)", " (col = '  ' OR col IS NULL)", " (col = '  ' OR col IS NULL)"},
        {"Status pendente aparado",
         [](const QString& c) {
             GrafiaStatus g;
             g.brancoAposPendente = false;
             // Here the pending status is trimmed too, so the dialects part: in Oracle, RTRIM of a
             // column holding only blanks gives NULL, and equality with a blank text would never
             // be true.
             return fnSQLStatus(c, "col", "  ", LeituraStatus::Aparada, g).texto();
         },
         " (RTRIM(col) = '  ' OR col IS NULL)", " (RTRIM(col) IS NULL OR col IS NULL)",
         " (RTRIM(col) = '  ' OR col IS NULL)"},
        {"Status código na coluna",
         [](const QString& c) { return fnSQLStatus(c, "col", "DV", LeituraStatus::AparadaPendenteNaColuna).texto(); },
         " RTRIM(col) = 'DV' ", " RTRIM(col) = 'DV' ", " RTRIM(col) = 'DV' "},
    };
    for (const auto& c : casos) {
        // Names the row in the failure message of any of the three checks below, which would
        // otherwise show only the two texts.
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.f(kSql).toStdString(), c.sqlServer);
        EXPECT_EQ(c.f(kOra).toStdString(), c.oracle);
        EXPECT_EQ(c.f(kPg).toStdString(), c.postgres);
    }
}

// The exporter's bit: 2 raised to its code within the flag's 63 exporters; any other code is
// refused with its own message rather than shifted past the flag or clamped to another exporter.
TEST(FuncSQL, MascaraDoExportador) {
    // Codes count from zero, so code 0 is the lowest bit and code 3 gives 2 to the 3rd, 8.
    EXPECT_EQ(fnMascaraExportador("0"), "1");
    EXPECT_EQ(fnMascaraExportador("3"), "8");
    // The highest code accepted: 2 to the 62nd is the largest power of two a signed 64-bit integer
    // holds. The blanks around the code are ignored.
    EXPECT_EQ(fnMascaraExportador(" 62 "), "4611686018427387904");
    // Just past the top, negative, past 64 bits, digits followed by a letter, empty, and a text
    // that a floating-point reading would take as 1000.
    for (const QString codigo : {"63", "-1", "64", "3x", "", "1e3"}) {
        try {
            fnMascaraExportador(codigo);
            // Reached only when the code was accepted. It records the failure without leaving the
            // loop, so the remaining codes are still tried.
            ADD_FAILURE() << codigo.toStdString();
        } catch (const AppError& e) {
            // The number is checked along with the words, so an AppError raised for another reason
            // does not pass as the refusal.
            EXPECT_EQ(e.number, errnum::kTypeMismatch) << codigo.toStdString();
            EXPECT_TRUE(e.description.contains("Código de exportador inválido")) << e.description.toStdString();
        }
    }
}
