// The condition of the reach's locked reads: made of typed values alone, a name that is not a
// plain column or a table the declaration does not know refused before any text is written.
// What each one selects is run on the stand-in (tests/registries/test_alcance_pg.cpp); here, what
// only the other bases would receive and what never reaches a base.
#include "support/ListasDeTeste.h"
#include "session/Onde.h"
#include "platform/core/AppError.h"
#include "session/Visibilidade.h"

#include <gtest/gtest.h>

using alcance::Onde;

namespace {
const QString kSqlServer = QStringLiteral("Provider=SQLOLEDB;Data Source=h;");
const QString kOracle = QStringLiteral("Provider=MSDAORA;Data Source=h;");
}  // namespace

// A column's name that is anything but a plain one (an alias before it allowed) is refused by
// every condition that names a column, and so is a table the declaration does not know, an
// alias that is not a plain name, and a link without columns.
TEST(Onde, NomesQueNaoSaoColunasRecusados) {
    for (const char* nome : {"", " x", "x ", "1x", "a.b.c", "x = 1", "x; DROP TABLE cnc_loja", "x--", "x)", "(x", "x'",
                             "\"x\"", "a..b", "x OR 1", "x\n"}) {
        SCOPED_TRACE(nome);
        const QString c = QString::fromUtf8(nome);
        EXPECT_THROW(Onde::igual(c, QStringLiteral("01")), AppError);
        EXPECT_THROW(Onde::igual(c, 1), AppError);
        EXPECT_THROW(Onde::em(c, QList<qint64>{1}), AppError);
        EXPECT_THROW(Onde::em(c, QList<qint64>{}), AppError);
        EXPECT_THROW(Onde::em(c, QStringList{QStringLiteral("a")}), AppError);
        EXPECT_THROW(Onde::mesmoNome(c, QStringLiteral("a")), AppError);
        EXPECT_THROW(Onde::data(c, QDateTime(QDate(2024, 1, 2), QTime(0, 0)), false), AppError);
        EXPECT_THROW(Onde::existe(QStringLiteral("cnc_loja"), QStringLiteral("l"), {{c, QStringLiteral("x")}}, Onde::todas()),
                     AppError);
        EXPECT_THROW(Onde::existe(QStringLiteral("cnc_loja"), QStringLiteral("l"), {{QStringLiteral("x"), c}}, Onde::todas()),
                     AppError);
        EXPECT_THROW(Onde::existe(QStringLiteral("cnc_loja"), c, {{QStringLiteral("x"), QStringLiteral("y")}}, Onde::todas()),
                     AppError);
    }
    for (const char* ok : {"Adm_Codigo_Admin", "t.Loj_Numero_Loja", "_x1"})
        EXPECT_NO_THROW(Onde::igual(QString::fromUtf8(ok), 1)) << ok;
    // A table the declaration does not know, or written with more than its name.
    for (const char* t : {"zel_canario", "cnc_nada", "cnc_loja l", "cnc_loja;", "public.cnc_loja"})
        EXPECT_THROW(Onde::existe(QString::fromUtf8(t), QStringLiteral("l"), {{QStringLiteral("x"), QStringLiteral("y")}},
                                  Onde::todas()),
                     AppError)
            << t;
    EXPECT_THROW(Onde::existe(QStringLiteral("cnc_loja"), QStringLiteral("l"), {}, Onde::todas()), AppError);
    // The rule's rows of a table declared of nobody's, or not declared, have no condition.
    const visibilidade::Regra dele = visibilidade::ListasDeTeste::deListas(
        [] { return visibilidade::Administradoras::estes({"02"}); }, [] { return visibilidade::Lojas::estes({105}); });
    for (const char* t : {"cnc_feriado_bancario", "zel_canario"}) {
        EXPECT_THROW(Onde::vistas(dele, QString::fromUtf8(t), QStringLiteral("t")), AppError) << t;
        EXPECT_THROW(Onde::naoVistas(dele, QString::fromUtf8(t), QStringLiteral("t")), AppError) << t;
    }
    EXPECT_THROW(Onde::vistas(dele, QStringLiteral("cnc_ajustes"), QStringLiteral("a b")), AppError);
    EXPECT_THROW(Onde::data(QStringLiteral("d"), QDateTime(), false), AppError);
}

// A quote inside a value stays inside it, on every base; a rule that restricts nothing is no
// condition at all (never "WHERE " with nothing after it, never "NOT ()"), and one that sees
// nothing selects nothing.
TEST(Onde, ValoresERegrasSemTextoSolto) {
    const QString sujo = QStringLiteral("0' OR '1' = '1");
    EXPECT_EQ(Onde::igual(QStringLiteral("a"), sujo).texto(kSqlServer), "WHERE a = '0'' OR ''1'' = ''1'");
    EXPECT_EQ(Onde::em(QStringLiteral("a"), QStringList{sujo, QStringLiteral("x")}).texto(kOracle),
              "WHERE a IN ('0'' OR ''1'' = ''1', 'x')");
    EXPECT_EQ(Onde::mesmoNome(QStringLiteral("n"), sujo).texto(kSqlServer), "WHERE UPPER(RTRIM(n)) = UPPER('0'' OR ''1'' = ''1')");

    const auto todas = visibilidade::ListasDeTeste::todas();
    const visibilidade::Regra nenhuma;
    EXPECT_TRUE(Onde::vistas(todas, QStringLiteral("cnc_ajustes"), QStringLiteral("a")).livre());
    EXPECT_EQ(Onde::igual(QStringLiteral("x"), 1).e(Onde::vistas(todas, QStringLiteral("cnc_ajustes"), QStringLiteral("a"))).texto(kSqlServer),
              "WHERE x = 1");
    EXPECT_EQ(Onde::igual(QStringLiteral("x"), 1).e(Onde::naoVistas(todas, QStringLiteral("cnc_ajustes"), QStringLiteral("a"))).texto(kSqlServer),
              "WHERE x = 1 AND 1 = 0");
    EXPECT_EQ(Onde::vistas(nenhuma, QStringLiteral("cnc_ajustes"), QStringLiteral("a")).texto(kSqlServer), "WHERE (1 = 0)");
    EXPECT_EQ(Onde::todas().texto(kSqlServer), "");
    EXPECT_EQ(Onde::em(QStringLiteral("x"), QList<qint64>{}).texto(kSqlServer), "WHERE 1 = 0");
    EXPECT_EQ(Onde::em(QStringLiteral("x"), QStringList{}).texto(kSqlServer), "WHERE 1 = 0");
}

// A date compares as the read's base writes it: the dialect is the base's the read goes to, not
// the one the condition was made for.
TEST(Onde, DataNoDialetoDaBase) {
    const Onde o = Onde::igual(QStringLiteral("i.n"), 7).e(
        Onde::data(QStringLiteral("Conc_Data_Transacao"), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), true));
    EXPECT_EQ(o.texto(kSqlServer), "WHERE i.n = 7 AND Conc_Data_Transacao = CONVERT(DATETIME, '05/03/2024 14:07:09', 103)");
    EXPECT_EQ(o.texto(kOracle),
              "WHERE i.n = 7 AND Conc_Data_Transacao = TO_DATE('05/03/2024 14:07:09', 'DD/MM/YYYY HH24:MI:SS')");
    const Onde e = Onde::existe(QStringLiteral("cnc_concil_manual_trans"), QStringLiteral("i"),
                                {{QStringLiteral("conc_data_transacao"), QStringLiteral("cnc_concil_transacao.conc_data_transacao")}},
                                Onde::data(QStringLiteral("i.conc_data_transacao"), QDateTime(QDate(2024, 3, 5), QTime(0, 0)), false));
    EXPECT_EQ(e.texto(kSqlServer),
              "WHERE EXISTS (SELECT 1 FROM cnc_concil_manual_trans i WHERE i.conc_data_transacao = CONVERT(DATETIME, "
              "'05/03/2024', 103) AND i.conc_data_transacao = cnc_concil_transacao.conc_data_transacao)");
}
