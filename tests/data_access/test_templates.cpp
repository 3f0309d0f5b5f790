#include "data_access/StatementTemplates.h"
#include "platform/core/AppError.h"
#include <gtest/gtest.h>
#include <functional>
#include <optional>

using namespace StatementTemplates;

namespace {

// The number of the error the call raises, 0 when it raises none.
qint32 numeroDoErro(const std::function<void()>& f) {
    try {
        f();
    } catch (const AppError& e) {
        return e.number;
    }
    return 0;
}

std::vector<std::string> comoVetor(const QStringList& l) {
    std::vector<std::string> v;
    for (const QString& s : l) v.push_back(s.toStdString());
    return v;
}

struct SepararCaso {
    const char* argumentos;
    std::vector<std::string> esperado;
};

struct SubstituirCaso {
    const char* nome;
    const char* tmpl;
    std::optional<QStringList> args;
    const char* esperado;
};

}  // namespace

// Quoted texts and IN lists hold commas of their own; splitting them would shift every argument.
TEST(StatementTemplates, SepararParametros) {
    const SepararCaso casos[] = {
        {"1, 'a,b', IN(3,4), x", {"1", "'a,b'", "IN(3,4)", "x"}},
        {"'O''Brien', 5", {"'O''Brien'", "5"}},
        {"'a''', b", {"'a'''", "b"}},
        {"1,,2", {"1", "2"}},
        {"  5 , 'A' ", {"5 ", "'A'"}},   // blanks at an argument's end are kept
        {"x in(1,2), 3", {"x in(1,2)", "3"}},
        {"'a'", {"'a'"}},
        {"", {}},
        {"'abc, 5", {"'abc, 5"}},        // no closing quote: the rest is one argument
        {"IN(1,2, 3", {"IN(1,2, 3"}},    // no ")": the rest is one argument
        // A ")" or "," inside a quoted code of an IN list belongs to the code.
        {"IN('01',''');SELECT 1--'), 'x'", {"IN('01',''');SELECT 1--')", "'x'"}},
        {"'u', IN('a)b','c'), 2", {"'u'", "IN('a)b','c')", "2"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(comoVetor(fnSepararParametros(c.argumentos)), c.esperado) << c.argumentos;
}

// The placeholders decide what reaches the database; an argument in the wrong place runs the
// wrong statement.
TEST(StatementTemplates, SubstituirParametros) {
    const SubstituirCaso casos[] = {
        {"sem template, com argumentos", "CNC_CONS_LOJA ", QStringList{"5", "'A'"},
         "CNC_CONS_LOJA  5, 'A'"},
        {"sem template, sem argumentos", "CNC_CONS_SC", std::nullopt, "CNC_CONS_SC"},
        {"sobra um argumento", "P #A# #B#", QStringList{"1", "2", "3"}, "P 1 2 3"},
        {"falta um argumento", "P #A#, #B#, #C#", QStringList{"1", "2"}, "P 1, 2, #C#"},
        {"marcador repetido", "P #A# + #A#", QStringList{"x"}, "P x + x"},
        {"argumento que parece marcador", "P #A# #B#", QStringList{"#B#", "y"}, "P #B# y"},
        {"lista vazia", "P #A#", QStringList{}, "P #A#"},
        {"# solto no início", "#lone", QStringList{"1", "2"}, "#lone"},
        {"NTOP no SQL Server", "select #NTOP# * from t where a = #A#",
         QStringList{"TOP 100", "5"}, "SELECT TOP 100 * FROM T WHERE A = 5"},
        {"NTOP e sobra", "P #NTOP#", QStringList{"TOP 1", "a"}, "P TOP 1 a"},
        {"ORNTOP com TOP", "SELECT * FROM T WHERE ROWNUM <= #ORNTOP#", QStringList{"top 100"},
         "SELECT * FROM T WHERE ROWNUM <= 100"},
        {"ORNTOP sem TOP", "x #orntop# #B#", QStringList{" 50 ", "b"}, "X 50 b"},
        {"ORNTOP vazio", "R <= #ORNTOP# AND B = #B#", QStringList{"", "x"}, "R <= NULL AND B = x"},
    };
    for (const auto& c : casos) {
        const QStringList* args = c.args ? &*c.args : nullptr;
        EXPECT_EQ(fnSubstituirParametros(c.tmpl, args).toStdString(), c.esperado) << c.nome;
    }
}

// Values holding "#" (a store name, the "#"-joined list of open menus) are put in once, as
// they are: only the template's own text holds placeholders.
TEST(StatementTemplates, ValoresComCerquilha) {
    const QString modelo = "SELECT * FROM F(#1#, #2#, '#3#') WHERE X = #2#";
    const QStringList valores[] = {
        {"'Loja #1'", "5", "1#2"},
        {"'#A#'", "#2#", "1#2#3"},
        {"'a#b#c#'", "#NTOP#", "#1#2#3"},
    };
    for (const QStringList& v : valores) {
        const QString texto = fnSubstituirParametros(modelo, &v);
        EXPECT_EQ(texto, "SELECT * FROM F(" + v[0] + ", " + v[1] + ", '" + v[2] + "') WHERE X = " + v[1]);
        EXPECT_EQ(texto.count(v[0]), 1) << texto.toStdString();
        EXPECT_EQ(texto.count("'" + v[2] + "'"), 1) << texto.toStdString();
    }
    // A value holding "#" after a top placeholder, and one left over to append.
    const QStringList topo{"TOP 5", "'x#y'", "'#z#'"};
    EXPECT_EQ(fnSubstituirParametros("select #ntop# a from t where b = #B#", &topo),
              "SELECT TOP 5 A FROM T WHERE B = 'x#y' '#z#'");
}

// A template with placeholders needs arguments; a broken one must fail, not run half-filled.
TEST(StatementTemplates, SubstituirParametrosFalhas) {
    const QStringList um{"1"}, nenhum;
    EXPECT_EQ(numeroDoErro([] { fnSubstituirParametros("P #A#", nullptr); }), 91);
    EXPECT_EQ(numeroDoErro([&] { fnSubstituirParametros("P #A", &um); }), 5);
    EXPECT_EQ(numeroDoErro([&] { fnSubstituirParametros("P #NTOP#", &nenhum); }), 5);
}

// VERSAO picks the template rows and STARTLOG the command log; both read as the key is written.
TEST(StatementTemplates, ChavesDaConexao) {
    EXPECT_EQ(versaoDaConexao("Provider=SQLOLEDB;Data Source=x;").toStdString(), "0.00");
    EXPECT_EQ(versaoDaConexao("Provider=SQLOLEDB;versao=1.10;").toStdString(), "1.10");
    EXPECT_EQ(versaoDaConexao("VERSAO= 2.0 ;x").toStdString(), " 2.0 ");
    EXPECT_EQ(numeroDoErro([] { versaoDaConexao("Provider=SQLOLEDB;VERSAO=1.10"); }), 5);
    EXPECT_EQ(numeroDoErro([] { versaoDaConexao("x;VERSAO"); }), 5);

    EXPECT_EQ(startLogDaConexao("Provider=SQLOLEDB;"), std::nullopt);
    EXPECT_EQ(startLogDaConexao("STARTLOG=0;"), std::optional<bool>(false));
    EXPECT_EQ(startLogDaConexao("x;startlog=S;"), std::optional<bool>(true));
    EXPECT_EQ(startLogDaConexao("STARTLOG=;"), std::optional<bool>(true));
    EXPECT_EQ(startLogDaConexao("STARTLOG=00;"), std::optional<bool>(true));
    EXPECT_EQ(numeroDoErro([] { startLogDaConexao("x;STARTLOG=1"); }), 5);
}

// BANCO must match the rows' kind names; an unknown provider finds no row and keeps its alias.
TEST(StatementTemplates, BancoDaConexao) {
    const std::pair<const char*, const char*> casos[] = {
        {"Provider=SQLOLEDB;Data Source=x;", "SQL"},
        {"Provider=OraOLEDB.Oracle;", "ORACLE"},
        {"Provider=MSDAORA.1;", "ORACLE"},
        {"Provider=OraOLEDB;", ""},   // unlike the dialect test, the Oracle provider is named whole
        {"Provider=SQLNCLI11;", ""},
        {"Provider=PostgreSQL;Server=h;", "POSTGRES"},
        {"", ""},
    };
    for (const auto& [conn, banco] : casos)
        EXPECT_EQ(bancoDaConexao(conn).toStdString(), banco) << conn;
}

// The lookup text is compared by the database as written; a quote in a value must not end it.
TEST(StatementTemplates, ConsultaTemplate) {
    EXPECT_EQ(consultaTemplate(" cnc_cons_loja ", "SQL", " 1.10 ").toStdString(),
              "SELECT  NOME_FISICO FROM CRM_TEMPLATES WHERE ALIAS = 'CNC_CONS_LOJA' AND BANCO  = "
              "'SQL' AND VERSAO = '1.10'");
    EXPECT_EQ(consultaTemplate("X'Y", "ORACLE", "0.00").toStdString(),
              "SELECT  NOME_FISICO FROM CRM_TEMPLATES WHERE ALIAS = 'X''Y' AND BANCO  = 'ORACLE' "
              "AND VERSAO = '0.00'");
    EXPECT_EQ(aplicarOracle("select #ntop# from t where a = #a#").toStdString(),
              "SELECT #ORNTOP# FROM T WHERE A = #A#");
}

// The composed text is what runs: the alias part keeps its blank and the arguments go in once.
TEST(StatementTemplates, MontarComando) {
    QStringList pedidos;
    const auto semLinha = [&](const QString& alias) {
        pedidos << alias;
        return alias;
    };
    EXPECT_EQ(fnMontarComandoCom("CNC_CONS_LOJA 5, 'A'", semLinha).toStdString(),
              "CNC_CONS_LOJA  5, 'A'");
    EXPECT_EQ(fnMontarComandoCom("X 'O''Brien', 5", semLinha).toStdString(), "X  'O''Brien', 5");
    EXPECT_EQ(fnMontarComandoCom("CNC_CONS_SC", semLinha).toStdString(), "CNC_CONS_SC");
    EXPECT_EQ(fnMontarComandoCom("   ", semLinha).toStdString(), "");
    EXPECT_EQ(pedidos, (QStringList{"CNC_CONS_LOJA ", "X ", "CNC_CONS_SC"}));

    const auto oracle = [](const QString&) {
        return aplicarOracle("select * from t where rownum <= #ntop# and a = #a#");
    };
    EXPECT_EQ(fnMontarComandoCom("CNC_TOP TOP 100, 3", oracle).toStdString(),
              "SELECT * FROM T WHERE ROWNUM <= 100 AND A = 3");
    EXPECT_EQ(numeroDoErro([&] { fnMontarComandoCom("CNC_TOP", oracle); }), 91);
}

// A name followed by clauses: the template's SELECT gets them as written (the commas of an IN
// list and of a quoted value untouched); without a template the text goes unchanged.
TEST(StatementTemplates, NomeSeguidoDeClausulas) {
    const auto grid = [](const QString& alias) {
        return alias.trimmed() == u"CNC_CONS_LOJA_GRID" ? QStringLiteral("SELECT * FROM VW_LOJA_GRID GRID ") : alias;
    };
    struct Caso {
        const char* why;
        const char* comando;
        const char* esperado;
    } casos[] = {
        {"ordem", "CNC_CONS_LOJA_GRID ORDER BY LOJ_NOME_LOJA", "SELECT * FROM VW_LOJA_GRID GRID ORDER BY LOJ_NOME_LOJA"},
        {"lista IN", "CNC_CONS_LOJA_GRID WHERE Loj_Numero_Loja IN (101,102,103) ORDER BY LOJ_NOME_LOJA",
         "SELECT * FROM VW_LOJA_GRID GRID WHERE Loj_Numero_Loja IN (101,102,103) ORDER BY LOJ_NOME_LOJA"},
        {"texto com vírgula e apóstrofo", "CNC_CONS_LOJA_GRID where GRID.X = 'CT-07,''A''' AND GRID.Y = 1",
         "SELECT * FROM VW_LOJA_GRID GRID where GRID.X = 'CT-07,''A''' AND GRID.Y = 1"},
        {"sem template", "CNC_CONS_OUTRA WHERE A IN (1,2)", "CNC_CONS_OUTRA WHERE A IN (1,2)"},
        {"argumentos, não cláusula", "CNC_CONS_LOJA_GRID 'WHERE', 1", "SELECT * FROM VW_LOJA_GRID GRID  'WHERE', 1"},
        {"nome que começa por WHERE", "CNC_CONS_LOJA_GRID WHEREVER, 1", "SELECT * FROM VW_LOJA_GRID GRID  WHEREVER, 1"},
    };
    for (const Caso& c : casos) EXPECT_EQ(fnMontarComandoCom(c.comando, grid).toStdString(), c.esperado) << c.why;
}

// The logs name a call by its alias; a text starting with a blank has none.
TEST(StatementTemplates, NomeDaChamada) {
    EXPECT_EQ(nomeDaChamada("CNC_X 1, 2").toStdString(), "CNC_X");
    EXPECT_EQ(nomeDaChamada(" CNC_X 1").toStdString(), "");
    EXPECT_EQ(nomeDaChamada("CNC_X").toStdString(), "CNC_X");
}
