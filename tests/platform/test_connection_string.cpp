#include "platform/odbc/ConnectionString.h"
#include "platform/odbc/ProviderError.h"
#include "support/TestDb.h"

#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Driver names come from settings; the tests read them from a settings file of their own.
class ConnectionStrings : public ::testing::Test {
protected:
    void SetUp() override {
        QStandardPaths::setTestModeEnabled(true);
        QSettings().remove("odbc");
    }
    void TearDown() override { QSettings().remove("odbc"); }
};

struct OdbcCase {
    const char* oledb;
    const char* odbc;
};

class ConnectionStringTable : public ConnectionStrings,
                              public ::testing::WithParamInterface<OdbcCase> {};

}  // namespace

// The OLE DB strings of dbconfig.cfg and the registry turn into the ODBC strings the drivers take.
TEST_P(ConnectionStringTable, ToOdbc) {
    EXPECT_EQ(odbc::toOdbcConnectionString(GetParam().oledb), GetParam().odbc) << GetParam().oledb;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionStringTable,
    ::testing::Values(
        OdbcCase{"Provider=SQLOLEDB.1;Data Source=srv01;Initial Catalog=CONCIL;User ID=zel;"
                 "Password=s3nha;Persist Security Info=True",
                 "Driver={FreeTDS};Server=srv01;Database=CONCIL;Uid=zel;Pwd=s3nha;"},
        OdbcCase{"provider=sqloledb;data source=srv01\\INST;initial catalog=CONCIL;"
                 "Integrated Security=SSPI",
                 "Driver={FreeTDS};Server=srv01\\INST;Database=CONCIL;Trusted_Connection=Yes;"},
        // the registry-built SQL login: no provider, blanks around the keys
        OdbcCase{"Data Source=srv02;User Id =ana;Password=x;Initial Catalog=ACESSO;VERSAO=3.1;"
                 "STARTLOG=1",
                 "Driver={FreeTDS};Server=srv02;Database=ACESSO;Uid=ana;Pwd=x;"},
        OdbcCase{"Provider=SQLOLEDB;Server=srv;Database=db;UID=u;PWD={a;b}}c}",
                 "Driver={FreeTDS};Server=srv;Database=db;Uid=u;Pwd={a;b}}c};"},
        OdbcCase{"Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User=zel;Password=p",
                 "Driver={Oracle};Dbq=ORCL;Uid=zel;Pwd=p;"},
        OdbcCase{"Provider=MSDAORA.1;Password=p;User ID=zel;Data Source=tns_concil",
                 "Driver={Oracle};Dbq=tns_concil;Uid=zel;Pwd=p;"},
        OdbcCase{"Provider=PostgreSQL;Data Source=127.0.0.1,54329;Initial Catalog=concil;"
                 "User ID=zel_dados;Password=zel",
                 "Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=54329;Database=concil;"
                 "Uid=zel_dados;Pwd=zel;"},
        OdbcCase{"Provider=PostgreSQL;Data Source=dbhost:5433;Initial Catalog=c;UID=u",
                 "Driver={PostgreSQL Unicode};Server=dbhost;Port=5433;Database=c;Uid=u;"},
        OdbcCase{"Provider=PostgreSQL;Data Source=dbhost;Initial Catalog=c;User ID=u;Password=",
                 "Driver={PostgreSQL Unicode};Server=dbhost;Port=5432;Database=c;Uid=u;"},
        // already ODBC: unchanged, but for the system's own keys
        OdbcCase{"Driver={PostgreSQL Unicode};Server=h;Port=1;Database=d;Uid=u;Pwd=p;",
                 "Driver={PostgreSQL Unicode};Server=h;Port=1;Database=d;Uid=u;Pwd=p;"},
        OdbcCase{"DRIVER={FreeTDS};Server=h;VERSAO=2;TDS_Version=7.4",
                 "DRIVER={FreeTDS};Server=h;TDS_Version=7.4;"}));

// A site whose drivers are registered under other names sets them once in the settings.
TEST_F(ConnectionStrings, DriverNamesComeFromSettings) {
    QSettings s;
    s.setValue("odbc/SqlServerDriver", "ODBC Driver 18 for SQL Server");
    s.setValue("odbc/OracleDriver", "Oracle 21 ODBC driver");
    s.setValue("odbc/PostgreSQLDriver", "PostgreSQL ANSI");
    s.sync();
    EXPECT_EQ(odbc::toOdbcConnectionString("Provider=SQLOLEDB;Data Source=a"),
              "Driver={ODBC Driver 18 for SQL Server};Server=a;");
    EXPECT_EQ(odbc::toOdbcConnectionString("Provider=OraOLEDB.Oracle;Data Source=a"),
              "Driver={Oracle 21 ODBC driver};Dbq=a;");
    EXPECT_EQ(odbc::toOdbcConnectionString("Provider=PostgreSQL;Data Source=a"),
              "Driver={PostgreSQL ANSI};Server=a;Port=5432;");
}

// Keys keep their order and spelling; braces guard ";" and "="; lookups ignore case and blanks.
TEST_F(ConnectionStrings, ParseAndLookup) {
    const QString s = " Provider = SQLOLEDB ; Password={p;w=d}; User Id =ana;;Extra";
    const auto pairs = odbc::parseConnectionString(s);
    ASSERT_EQ(pairs.size(), 4);
    EXPECT_EQ(pairs[0], qMakePair(QString("Provider"), QString("SQLOLEDB")));
    EXPECT_EQ(pairs[1], qMakePair(QString("Password"), QString("p;w=d")));
    EXPECT_EQ(pairs[2], qMakePair(QString("User Id"), QString("ana")));
    EXPECT_EQ(pairs[3], qMakePair(QString("Extra"), QString()));
    EXPECT_EQ(odbc::connectionStringValue(s, "user id"), "ana");
    EXPECT_EQ(odbc::connectionStringValue(s, "PASSWORD"), "p;w=d");
    EXPECT_EQ(odbc::connectionStringValue(s, "Initial Catalog"), "");
}

struct MessageCase {
    const char* raw;
    const char* clean;
};

class DriverMessages : public ::testing::TestWithParam<MessageCase> {};

// The user reads the server's (or the procedure's) own text, without the drivers' decorations.
TEST_P(DriverMessages, AreCleaned) {
    EXPECT_EQ(odbc::cleanDriverMessage(GetParam().raw), GetParam().clean);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriverMessages,
    ::testing::Values(
        MessageCase{"[unixODBC][FreeTDS][SQL Server]Invalid object name 'x'.",
                    "Invalid object name 'x'."},
        MessageCase{"[Microsoft][ODBC Driver 17 for SQL Server][SQL Server]Lote inválido",
                    "Lote inválido"},
        MessageCase{"[unixODBC]Data source name not found", "Data source name not found"},
        MessageCase{"ERROR: Usuário bloqueado;\nError while executing the query",
                    "Usuário bloqueado"},
        MessageCase{"ERROR:  relation \"x\" does not exist;\nError while executing the query",
                    "relation \"x\" does not exist"},
        MessageCase{"ERROR: texto\r\nError while executing the query", "texto"},
        MessageCase{"ERROR: a [b] c", "a [b] c"},
        MessageCase{"Valor [1] fora do limite", "Valor [1] fora do limite"},
        MessageCase{"", ""}));

// The shared fixture refuses a connection string that would not go through the client the tests
// were asked to run on: a copy meant for ODBC that ran on libpq passed without proving anything.
TEST(TestDbClient, RefusesAStringOnTheOtherClient) {
    const QString pg = "Provider=PostgreSQL;Data Source=127.0.0.1,5432;Initial Catalog=c;User ID=u;Password=u;";
    struct Caso {
        const char* client;
        QString string;
        const char* refusal;   // what the refusal names; nullptr when the string fits
    } const casos[] = {
        {"", pg, nullptr},
        {"ODBC", pg + "Client=ODBC;", nullptr},
        {"odbc", pg + "Client=odbc;", nullptr},
        {"libpq", pg + "Client=libpq;", nullptr},
        {"ODBC", pg, "goes through libpq"},
        {"ODBC", pg + "Client=libpq;", "goes through libpq"},
        {"libpq", pg + "Client=ODBC;", "goes through ODBC"},
        {"ODCB", pg + "Client=ODCB;", "names no client"},
    };
    for (const Caso& c : casos) {
        const QString r = TestDb::clientMismatch(c.client, c.string);
        if (c.refusal) EXPECT_TRUE(r.contains(c.refusal)) << c.client << " / " << c.string.toStdString() << ": " << r.toStdString();
        else EXPECT_TRUE(r.isEmpty()) << c.client << " / " << c.string.toStdString() << ": " << r.toStdString();
    }
}
