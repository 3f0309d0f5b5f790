// The connection, command and recordset against the real stand-in server, on the path the
// connection string picks (libpq by default; CTest runs this program again over psqlODBC).
#include "platform/core/Amount.h"
#include "support/ChaveDosTestes.h"
#include "platform/core/Startup.h"
#include "platform/odbc/Command.h"
#include "platform/odbc/Connection.h"
#include "platform/odbc/Driver.h"
#include "platform/odbc/OdbcDriver.h"
#include "platform/odbc/PostgresSession.h"
#include "platform/report/ReportEngine.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QThread>
#include <ctime>
#include <gtest/gtest.h>

using odbc::Recordset;

namespace {

class PgConnection : public ::testing::Test {
protected:
    static inline std::unique_ptr<TestDb::Fresh> db;

    static void SetUpTestSuite() {
        db = std::make_unique<TestDb::Fresh>();
        db->exec(R"(
            CREATE TABLE zel_tipos (id integer, codigo char(3), nome varchar(40), longo text, valor numeric(15,2),
                                    taxa double precision, grande bigint, pequeno smallint, dia date, hora time,
                                    momento timestamp, ativo boolean, dados bytea);
            GRANT ALL ON zel_tipos TO zel_dados;
            CREATE FUNCTION zel_grava(p_codigo char(3), p_nome varchar, p_longo text, p_valor numeric, p_dia date)
              RETURNS void LANGUAGE plpgsql AS
              $$ BEGIN INSERT INTO zel_tipos (id, codigo, nome, longo, valor, dia)
                       VALUES (1, p_codigo, p_nome, p_longo, p_valor, p_dia); END $$;
            CREATE FUNCTION zel_recusa(p_motivo varchar) RETURNS void LANGUAGE plpgsql AS
              $$ BEGIN RAISE EXCEPTION '%', p_motivo; END $$;
        )");
    }
    static void TearDownTestSuite() { db.reset(); }

    void SetUp() override {
        db->exec("TRUNCATE zel_tipos");
        cn.open(db->connectionString());
    }

    odbc::Connection cn{database::ChaveDosTestes::conexao()};
};

}  // namespace

// Every column type, with a value and with Null: typed values, Null read as Null.
TEST_F(PgConnection, EveryTypeWithValueAndNull) {
    db->exec(R"(INSERT INTO zel_tipos VALUES
        (7, 'AB', 'Ação', 'texto', 1234.56, 0.125, 9000000000, 12, '2024-03-05', '13:45:30',
         '2024-03-05 13:45:30.250', true, '\x00ff41'),
        (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL))");
    Recordset rs = cn.execute("SELECT * FROM zel_tipos ORDER BY id NULLS LAST");
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.value("id").typeId(), QMetaType::Int);
    EXPECT_EQ(rs.value("id").toInt(), 7);
    EXPECT_EQ(rs.text("codigo"), "AB ");
    EXPECT_EQ(rs.text("nome"), QString::fromUtf8("Ação"));
    EXPECT_EQ(rs.text("longo"), "texto");
    ASSERT_EQ(rs.value("valor").metaType(), QMetaType::fromType<Amount>());
    EXPECT_EQ(rs.value("valor").value<Amount>().units(), 12345600);
    EXPECT_DOUBLE_EQ(rs.value("valor").toDouble(), 1234.56);
    EXPECT_EQ(rs.value("taxa").typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(rs.value("taxa").toDouble(), 0.125);
    EXPECT_EQ(rs.value("grande").typeId(), QMetaType::LongLong);
    EXPECT_EQ(rs.value("grande").toLongLong(), 9000000000LL);
    EXPECT_EQ(rs.value("pequeno").toInt(), 12);
    EXPECT_EQ(rs.value("dia").toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(rs.value("hora").toTime(), QTime(13, 45, 30));
    EXPECT_EQ(rs.value("momento").toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(13, 45, 30, 250)));
    EXPECT_EQ(rs.text("ativo"), "1");
    EXPECT_EQ(rs.value("dados").toByteArray(), QByteArray("\x00\xff\x41", 3));
    rs.moveNext();
    for (int c = 0; c < rs.fieldCount(); ++c)
        EXPECT_TRUE(rs.isNull(rs.field(c).name)) << rs.field(c).name.toStdString();
}

// The exact type's limits read back to the last unit; a value beyond them, or with more than
// four decimals, is not cut: its column comes as doubles.
TEST_F(PgConnection, AmountsAtTheLimitsAndBeyond) {
    Recordset rs = cn.execute(
        "SELECT v::numeric AS v FROM (VALUES ('922337203685477.5807'), ('-922337203685477.5808'), "
        "('0.0001'), ('-0.0001'), ('0'), ('12.50000')) t(v)");
    const qint64 expected[] = {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(), 1, -1, 0,
                               125000};
    ASSERT_EQ(rs.recordCount(), 6);
    for (qint64 units : expected) {
        ASSERT_EQ(rs.value("v").metaType(), QMetaType::fromType<Amount>());
        EXPECT_EQ(rs.value("v").value<Amount>().units(), units);
        rs.moveNext();
    }
    Recordset beyond = cn.execute("SELECT v::numeric AS v FROM (VALUES ('1.5'), ('922337203685477.5808'), "
                                  "('1.23456')) t(v)");
    ASSERT_EQ(beyond.recordCount(), 3);
    EXPECT_EQ(beyond.valueAt(0, 0).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(beyond.valueAt(0, 0).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(beyond.valueAt(1, 0).toDouble(), 922337203685477.5808);
    EXPECT_DOUBLE_EQ(beyond.valueAt(2, 0).toDouble(), 1.23456);
}

// Dates before 1900 and the 01/01/1900 marker the system writes for "no date".
TEST_F(PgConnection, OldDatesAndTheMarker) {
    Recordset rs = cn.execute("SELECT d::date AS dia, d::timestamp AS momento FROM (VALUES ('1900-01-01'), "
                              "('1899-12-31'), ('1753-01-01'), ('0100-03-01')) t(d)");
    const QDate expected[] = {QDate(1900, 1, 1), QDate(1899, 12, 31), QDate(1753, 1, 1), QDate(100, 3, 1)};
    ASSERT_EQ(rs.recordCount(), 4);
    for (const QDate& d : expected) {
        EXPECT_EQ(rs.value("dia").toDate(), d);
        EXPECT_EQ(rs.value("momento").toDateTime(), QDateTime(d, QTime(0, 0)));
        rs.moveNext();
    }
}

// A prepared call stores a text with an apostrophe and a comma whole, a 5,000-character text
// whole, an amount exactly; a fixed-length text comes back padded.
TEST_F(PgConnection, PreparedCallStoresValuesWhole) {
    odbc::Command cmd;
    cmd.activeConnection = std::shared_ptr<odbc::Connection>(&cn, [](odbc::Connection*) {});
    cmd.commandText = "{CALL zel_grava(?, ?, ?, ?, ?)}";
    cmd.prepared = true;
    auto& p = cmd.parameters();
    ASSERT_EQ(p.size(), 5);
    const QString longo = QString::fromUtf8("ção").repeated(1000) + QString(2000, 'x');
    p[0].value = "X";
    p[1].value = "O'Brien, Jr.";
    p[2].value = longo;
    p[3].value = QVariant::fromValue(Amount::fromUnits(-92233720368547758LL));
    p[4].value = QDate(1899, 12, 31);
    cmd.execute();
    Recordset rs = cn.execute("SELECT codigo, nome, longo, valor, dia FROM zel_tipos");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("codigo"), "X  ");
    EXPECT_EQ(rs.text("nome"), "O'Brien, Jr.");
    EXPECT_EQ(rs.text("longo").size(), 5000);
    EXPECT_EQ(rs.text("longo"), longo);
    EXPECT_EQ(rs.value("valor").value<Amount>().units(), -92233720368547800LL);   // numeric(15,2)
    EXPECT_EQ(rs.value("dia").toDate(), QDate(1899, 12, 31));
}

// A '?' inside a comment, a value or a quoted name is no marker, on either path; and the suite's
// record of what reached the server holds the text as the server parsed it, markers numbered.
TEST_F(PgConnection, MarkersOutsideCommentsAndValuesAsTheServerReadsThem) {
    odbc::Command cmd;
    cmd.activeConnection = std::shared_ptr<odbc::Connection>(&cn, [](odbc::Connection*) {});
    const QString marca = QString::number(QDateTime::currentMSecsSinceEpoch()) + QString::number(qintptr(this));
    cmd.commandText = "SELECT ? AS a -- a value?\n, '?' AS \"b?\" /* ? */, '" + marca + "' AS c";
    cmd.prepared = true;
    auto& p = cmd.parameters();
    ASSERT_EQ(p.size(), 1);
    p[0].value = "x";
    Recordset rs = cmd.execute();
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("a"), "x");
    EXPECT_EQ(rs.text("b?"), "?");
    const QDir pasta(qEnvironmentVariable("ZEL_TEXTOS_ENVIADOS"));
    if (qEnvironmentVariableIsEmpty("ZEL_TEXTOS_ENVIADOS") || !pasta.exists()) GTEST_SKIP() << "no record of sent texts";
    const QString esperado = odbc::driverKind(db->connectionString()) + "\tSELECT $1 AS a -- a value?\n, '?' AS \"b?\" /* ? */, '" +
                             marca + "' AS c";
    QFile f(pasta.filePath(QStringLiteral("%1-%2.txt").arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName())
                               .arg(QCoreApplication::applicationPid())));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).split(QChar(0)).contains(esperado)) << esperado.toStdString();
}

// No rows still gives the columns; two results in a row on one connection each read whole.
TEST_F(PgConnection, EmptyResultAndResultsInARow) {
    Recordset none = cn.execute("SELECT id, nome, valor FROM zel_tipos WHERE false");
    EXPECT_TRUE(none.isOpen());
    EXPECT_EQ(none.fieldCount(), 3);
    EXPECT_EQ(none.field(2).name, "valor");
    EXPECT_EQ(none.field(2).type, odbc::adNumeric);
    EXPECT_TRUE(none.isEOF());
    Recordset first = cn.execute("SELECT g AS n FROM generate_series(1, 300) g");
    Recordset second = cn.execute("SELECT 'b' || g AS t FROM generate_series(1, 5) g");
    EXPECT_EQ(first.recordCount(), 300);
    EXPECT_EQ(second.recordCount(), 5);
    first.moveLast();
    EXPECT_EQ(first.value("n").toInt(), 300);
    EXPECT_EQ(second.text("t"), "b1");
    qint64 affected = 0;
    cn.execute("INSERT INTO zel_tipos (id) SELECT g FROM generate_series(1, 4) g", &affected);
    EXPECT_EQ(affected, 4);
    // A function that returns nothing gives no recordset, and the one call it made as the count.
    Recordset none2 = cn.execute("SELECT * FROM zel_grava('Y', 'n', 't', 1, '2024-01-01')", &affected);
    EXPECT_FALSE(none2.isOpen());
    EXPECT_EQ(affected, 1);
    // One that reports its own count in a single records_affected column gives that count, 0
    // included (a link refused), and no recordset.
    for (const int n : {0, 3}) {
        affected = -1;
        Recordset contada = cn.execute(QString("SELECT %1 AS records_affected").arg(n), &affected);
        EXPECT_FALSE(contada.isOpen());
        EXPECT_EQ(affected, n);
    }
}

// The libpq path sends each text by the extended protocol: a text of two statements is the
// server's refusal and runs neither, outside a transaction and inside one (where the statement's
// savepoint goes pipelined before it, and the transaction goes on after the refusal); one
// statement with a final ';' goes.
TEST_F(PgConnection, OneStatementPerText) {
    if (odbc::driverKind(db->connectionString()) != "libpq")
        GTEST_SKIP() << "psqlODBC runs a text of several statements: the name reader refuses one before it is sent";
    const auto contar = [&] { return cn.execute("SELECT count(*) AS n FROM zel_tipos").value("n").toInt(); };
    EXPECT_THROW(cn.execute("SELECT 1; INSERT INTO zel_tipos (id) VALUES (1)"), odbc::DriverError);
    EXPECT_THROW(cn.execute("INSERT INTO zel_tipos (id) VALUES (1); COMMIT"), odbc::DriverError);
    EXPECT_EQ(contar(), 0);
    cn.beginTrans();
    cn.execute("INSERT INTO zel_tipos (id) VALUES (1)");
    EXPECT_THROW(cn.execute("INSERT INTO zel_tipos (id) VALUES (2); COMMIT"), odbc::DriverError);
    cn.execute("INSERT INTO zel_tipos (id) VALUES (3);");
    cn.rollbackTrans();
    EXPECT_EQ(contar(), 0);
    cn.beginTrans();
    cn.execute("INSERT INTO zel_tipos (id) VALUES (4);");
    cn.commitTrans();
    EXPECT_EQ(contar(), 1);
}

// A procedure's refusal is native error 50000 with its own text; a transaction rolled back
// leaves nothing behind.
TEST_F(PgConnection, RefusalAndRollback) {
    cn.beginTrans();
    cn.execute("INSERT INTO zel_tipos (id) VALUES (1)");
    try {
        cn.execute("SELECT * FROM zel_recusa('Registro não pode ser gravado.')");
        FAIL() << "the refusal should raise";
    } catch (const odbc::DriverError& e) {
        ASSERT_FALSE(e.errors.isEmpty());
        EXPECT_EQ(e.errors.first().nativeError, 50000);
        EXPECT_EQ(e.errors.first().sqlState, "P0001");
        EXPECT_EQ(e.errors.first().description, QString::fromUtf8("Registro não pode ser gravado."));
    }
    EXPECT_FALSE(cn.errors().isEmpty());
    cn.rollbackTrans();
    EXPECT_EQ(cn.execute("SELECT count(*) AS n FROM zel_tipos").value("n").toInt(), 0);
}

// A session the server ended (a restart ends every one) reads as closed; opened again, the
// same connection works.
TEST_F(PgConnection, SessionEndedByTheServer) {
    cn.execute("SELECT 1");
    TestDb::endSessions(db->name());
    EXPECT_THROW(cn.execute("SELECT 1"), odbc::DriverError);
    EXPECT_FALSE(cn.isOpen());
    cn.open(db->connectionString());
    EXPECT_EQ(cn.execute("SELECT 2 AS n").value("n").toInt(), 2);
}

// One behaviour on both paths: inside a transaction a statement that fails (a refusal, a
// prepared call, a preparation of a call that does not exist) takes back only itself; the
// statements before and after it stay, COMMIT keeps them, and the connection goes on working.
TEST_F(PgConnection, AFailedStatementInATransactionTakesBackOnlyItself) {
    cn.beginTrans();
    cn.execute("INSERT INTO zel_tipos (id) VALUES (1)");
    EXPECT_THROW(cn.execute("SELECT * FROM zel_recusa('não')"), odbc::DriverError);
    odbc::Command recusa;
    recusa.activeConnection = std::shared_ptr<odbc::Connection>(&cn, [](odbc::Connection*) {});
    recusa.commandText = "{CALL zel_recusa(?)}";
    recusa.prepared = true;
    recusa.parameters()[0].value = QString("de novo não");
    EXPECT_THROW(recusa.execute(), odbc::DriverError);
    odbc::Command inexistente;
    inexistente.activeConnection = recusa.activeConnection;
    inexistente.commandText = "{CALL zel_nao_existe(?)}";
    inexistente.prepared = true;
    EXPECT_THROW(
        {
            auto& p = inexistente.parameters();   // the libpq path fails here, psqlODBC when it runs
            if (!p.isEmpty()) p[0].value = 1;
            inexistente.execute();
        },
        odbc::DriverError);
    cn.execute("INSERT INTO zel_tipos (id) VALUES (2)");
    cn.commitTrans();
    EXPECT_EQ(cn.execute("SELECT string_agg(id::text, ',' ORDER BY id) AS n FROM zel_tipos").value("n").toString(), "1,2");
    cn.beginTrans();
    cn.execute("INSERT INTO zel_tipos (id) VALUES (3)");
    cn.rollbackTrans();
    EXPECT_EQ(cn.execute("SELECT count(*) AS n FROM zel_tipos").value("n").toInt(), 2);
}

// Prepared calls inside a transaction: the first of it (the transaction begins with it), one
// after another, one answering more rows than a block, one that fails after a success. Each
// writes, answers or takes back only itself as outside a transaction; the rows of the one before
// the failure stay to the commit, and a rollback takes everything back.
TEST_F(PgConnection, PreparedCallsInsideATransaction) {
    auto deCn = std::shared_ptr<odbc::Connection>(&cn, [](odbc::Connection*) {});
    odbc::Command grava, linhas, recusa;
    for (auto* c : {&grava, &linhas, &recusa}) {
        c->activeConnection = deCn;
        c->prepared = true;
    }
    grava.commandText = "{CALL zel_grava(?, ?, ?, ?, ?)}";
    linhas.commandText = "SELECT g AS n, 'linha ' || g AS t FROM generate_series(1, ?::int) g";
    recusa.commandText = "{CALL zel_recusa(?)}";
    const auto gravar = [&](const QString& nome) {
        auto& p = grava.parameters();
        p[0].value = QString("A");
        p[1].value = nome;
        p[2].value = QString("longo");
        p[3].value = 1.5;
        p[4].value = QDate(2024, 3, 1);
        grava.execute();
    };
    const auto nomes = [&] {
        return cn.execute("SELECT coalesce(string_agg(nome, ',' ORDER BY nome), '') AS n FROM zel_tipos")
            .value("n").toString();
    };
    for (const bool confirma : {true, false}) {
        db->exec("TRUNCATE zel_tipos");
        cn.beginTrans();
        gravar("um");
        gravar("dois");
        linhas.parameters()[0].value = 5000;
        const Recordset rs = linhas.execute();
        EXPECT_EQ(rs.recordCount(), 5000);
        EXPECT_EQ(rs.valueAt(4999, 1).toString(), "linha 5000");
        recusa.parameters()[0].value = QString("não");
        EXPECT_THROW(recusa.execute(), odbc::DriverError);
        gravar("tres");
        EXPECT_EQ(nomes(), "dois,tres,um");
        if (confirma) cn.commitTrans(); else cn.rollbackTrans();
        EXPECT_EQ(nomes(), confirma ? "dois,tres,um" : "") << (confirma ? "committed" : "rolled back");
    }
    // Outside a transaction again: each call its own.
    gravar("quatro");
    EXPECT_EQ(nomes(), "quatro");
}

// The read-only scope a report reads in. Inside an open transaction it sees the transaction's
// uncommitted row and refuses every write (direct, through a function, a prepared call) and a
// query that would lift the mode; at its end the transaction goes on as it was: its row still
// there, a failed statement after it takes back only itself, a write works, commit keeps them.
// Twice in a row, so that the statements' savepoints are seen to be right after each end.
// Outside a transaction, a transaction of its own that ends with it.
TEST_F(PgConnection, ReadOnlyScopeLeavesTheTransactionAsItWas) {
    auto deCn = std::shared_ptr<odbc::Connection>(&cn, [](odbc::Connection*) {});
    const auto ids = [&] {
        return cn.execute("SELECT coalesce(string_agg(id::text, ',' ORDER BY id), '') AS n FROM zel_tipos")
            .value("n").toString();
    };
    // The state of the server's refusal, or "escrito" when nothing refused.
    const auto recusa = [](const std::function<void()>& f) -> QString {
        try {
            f();
        } catch (const odbc::DriverError& e) {
            return e.errors.isEmpty() ? QString("?") : e.errors.first().sqlState;
        }
        return "escrito";
    };
    odbc::Command grava;
    grava.activeConnection = deCn;
    grava.prepared = true;
    grava.commandText = "{CALL zel_grava(?, ?, ?, ?, ?)}";
    const auto gravar = [&] {
        auto& p = grava.parameters();
        p[0].value = QString("A");
        p[1].value = QString("nome");
        p[2].value = QString("longo");
        p[3].value = 1.5;
        p[4].value = QDate(2024, 3, 1);
        grava.execute();
    };
    for (const bool emTransacao : {true, false}) {
        SCOPED_TRACE(emTransacao ? "inside a transaction" : "outside a transaction");
        db->exec("TRUNCATE zel_tipos");
        if (emTransacao) cn.beginTrans();
        cn.execute("INSERT INTO zel_tipos (id) VALUES (1)");
        for (int vez = 0; vez < 2; ++vez) {
            odbc::ReadOnlyScope leitura(cn);
            EXPECT_TRUE(leitura.inForce());
            EXPECT_EQ(ids(), "1");
            EXPECT_EQ(recusa([&] { cn.execute("INSERT INTO zel_tipos (id) VALUES (2)"); }), "25006");
            EXPECT_EQ(recusa([&] { cn.execute("SELECT zel_grava('B', 'n', 'l', 1, NULL)"); }), "25006");
            EXPECT_EQ(recusa(gravar), "25006");
            EXPECT_EQ(recusa([&] { cn.execute("SELECT set_config('transaction_read_only', 'off', true)"); }), "25001");
            EXPECT_EQ(ids(), "1");
            leitura.end();
            EXPECT_FALSE(leitura.inForce());
        }
        EXPECT_EQ(cn.inTransaction(), emTransacao);
        EXPECT_EQ(recusa([&] { cn.execute("SELECT * FROM zel_recusa('não')"); }), "P0001");
        cn.execute("INSERT INTO zel_tipos (id) VALUES (3)");
        if (emTransacao) {
            gravar();
            cn.commitTrans();
        }
        EXPECT_EQ(ids(), emTransacao ? "1,1,3" : "1,3");
        EXPECT_EQ(cn.execute("SHOW transaction_read_only").value("transaction_read_only").toString(), "off");
    }
}

// A scope left by an exception (the destructor) ends as end() would: the transaction goes on.
TEST_F(PgConnection, ReadOnlyScopeLeftByAFailureEndsToo) {
    cn.beginTrans();
    cn.execute("INSERT INTO zel_tipos (id) VALUES (1)");
    try {
        odbc::ReadOnlyScope leitura(cn);
        cn.execute("INSERT INTO zel_tipos (id) VALUES (2)");
        FAIL() << "a write inside the scope should be refused";
    } catch (const odbc::DriverError&) {
    }
    cn.execute("INSERT INTO zel_tipos (id) VALUES (3)");
    cn.commitTrans();
    EXPECT_EQ(cn.execute("SELECT string_agg(id::text, ',' ORDER BY id) AS n FROM zel_tipos").value("n").toString(), "1,3");
}

// A time without a zone is a wall-clock value: on a workstation in São Paulo, 2018-11-04 00:30
// (a half hour its daylight-saving change skipped) reads as 00:30 and goes back as 00:30, on
// the direct and the prepared route.
TEST_F(PgConnection, WallClockTimesOnADaylightSavingWorkstation) {
    const QByteArray before = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    startup::prepareProcess();
    const QDateTime skipped(QDate(2018, 11, 4), QTime(0, 30));
    cn.execute("INSERT INTO zel_tipos (id, momento) VALUES (1, '2018-11-04 00:30:00')");
    const QVariant read = cn.execute("SELECT momento FROM zel_tipos WHERE id = 1").value("momento");
    odbc::Command back;
    back.activeConnection = std::shared_ptr<odbc::Connection>(&cn, [](odbc::Connection*) {});
    back.commandText = "INSERT INTO zel_tipos (id, momento) VALUES (2, ?)";
    back.prepared = true;
    back.parameters()[0].value = read;
    back.execute();
    const QString stored = cn.execute("SELECT to_char(momento, 'YYYY-MM-DD HH24:MI:SS') AS t FROM zel_tipos WHERE id = 2")
                               .value("t").toString();
    qputenv("TZ", before);
    tzset();
    startup::prepareProcess();
    EXPECT_TRUE(read.toDateTime().isValid());
    EXPECT_EQ(read.toDateTime().date(), skipped.date());
    EXPECT_EQ(read.toDateTime().time(), skipped.time());
    EXPECT_EQ(stored, "2018-11-04 00:30:00");
}

// Rows already on their way when the statement fails make no result: the error is raised, and
// the session reads the next result whole.
TEST_F(PgConnection, FailureHalfwayThroughTheRows) {
    try {
        cn.execute("SELECT g, repeat('x', 100) AS t, 1 / (5000 - g) AS q FROM generate_series(1, 10000) g");
        ADD_FAILURE() << "the division by zero should raise";
    } catch (const odbc::DriverError& e) {
        ASSERT_FALSE(e.errors.isEmpty());
        EXPECT_EQ(e.errors.first().sqlState, "22012");
    }
    Recordset rs = cn.execute("SELECT g AS n FROM generate_series(1, 20000) g");
    EXPECT_EQ(rs.recordCount(), 20000);
    rs.moveLast();
    EXPECT_EQ(rs.value("n").toInt(), 20000);
    // A long result followed by more statements: psqlODBC gives the first result and still raises
    // a statement after it that fails; the libpq path sends one statement per text, and the
    // server refuses the text whole (the name reader refuses it on every path before it is sent).
    if (odbc::driverKind(db->connectionString()) == "libpq") {
        EXPECT_THROW(cn.execute("SELECT g AS n FROM generate_series(1, 9000) g; SELECT 'x' AS y; SELECT 2"),
                     odbc::DriverError);
    } else {
        Recordset first = cn.execute("SELECT g AS n FROM generate_series(1, 9000) g; SELECT 'x' AS y; SELECT 2");
        EXPECT_EQ(first.recordCount(), 9000);
        EXPECT_EQ(first.field(0).name, "n");
    }
    EXPECT_THROW(cn.execute("SELECT g AS n FROM generate_series(1, 9000) g; SELECT 1 / 0"), odbc::DriverError);
    EXPECT_EQ(cn.execute("SELECT 3 AS n").value("n").toInt(), 3);
    // The same failure in a prepared statement leaves the session as usable, and the statement too.
    odbc::Command metade;
    metade.activeConnection = std::shared_ptr<odbc::Connection>(&cn, [](odbc::Connection*) {});
    metade.commandText = "SELECT g, 1 / (5000 - g) AS q FROM generate_series(1, ?::int) g";
    metade.prepared = true;
    metade.parameters()[0].value = 10000;
    EXPECT_THROW(metade.execute(), odbc::DriverError);
    EXPECT_EQ(cn.execute("SELECT 4 AS n").value("n").toInt(), 4);
    metade.parameters()[0].value = 4000;
    EXPECT_EQ(metade.execute().recordCount(), 4000);
}

// Many rows: texts that repeat (plain and accented, alike but for an accent or a blank), texts
// that never repeat, Nulls among them; each row reads back its own.
TEST_F(PgConnection, RepeatedAndUniqueTextsInManyRows) {
    Recordset rs = cn.execute(R"(
        SELECT g AS n, CASE g % 4 WHEN 0 THEN 'Ação' WHEN 1 THEN 'Acao' WHEN 2 THEN 'Ação ' END AS s,
               'NSU' || g || CASE WHEN g % 7 = 0 THEN 'ç' ELSE '' END AS u
          FROM generate_series(1, 30000) g ORDER BY g)");
    ASSERT_EQ(rs.recordCount(), 30000);
    const QString repeated[] = {QString::fromUtf8("Ação"), "Acao", QString::fromUtf8("Ação "), QString()};
    for (int row : {0, 1, 2, 3, 4095, 4096, 4097, 9998, 29999}) {
        const int g = row + 1;
        EXPECT_EQ(rs.valueAt(row, 0).toInt(), g);
        if (g % 4 == 3) EXPECT_TRUE(rs.valueAt(row, 1).isNull()) << g;
        else EXPECT_EQ(rs.valueAt(row, 1).toString(), repeated[g % 4]) << g;
        EXPECT_EQ(rs.valueAt(row, 2).toString(), "NSU" + QString::number(g) + (g % 7 == 0 ? QString::fromUtf8("ç") : ""));
    }
    // Nulls side by side and at a row's ends, far into a long result.
    Recordset nulls = cn.execute("SELECT NULLIF(g % 3, 0) AS a, NULLIF(g % 2, 0) AS b, NULLIF('x' || g % 5, 'x0') AS c "
                                 "FROM generate_series(1, 6000) g ORDER BY g");
    ASSERT_EQ(nulls.recordCount(), 6000);
    for (int row = 5980; row < 6000; ++row) {
        const int g = row + 1;
        EXPECT_EQ(nulls.valueAt(row, 0).isNull(), g % 3 == 0) << g;
        EXPECT_EQ(nulls.valueAt(row, 1).isNull(), g % 2 == 0) << g;
        EXPECT_EQ(nulls.valueAt(row, 2).isNull(), g % 5 == 0) << g;
        if (g % 3) { EXPECT_EQ(nulls.valueAt(row, 0).toInt(), g % 3); }
        if (g % 5) { EXPECT_EQ(nulls.valueAt(row, 2).toString(), "x" + QString::number(g % 5)); }
    }
}

// Dates read as the server writes them, at the calendar's edges.
TEST_F(PgConnection, DatesAtTheCalendarsEdges) {
    const QDate days[] = {QDate(2000, 2, 29), QDate(1900, 2, 28), QDate(1900, 3, 1), QDate(2024, 2, 29),
                          QDate(2023, 12, 31), QDate(1, 1, 1), QDate(9999, 12, 31), QDate(1582, 10, 4)};
    QStringList values;
    for (const QDate& d : days) values << "('" + d.toString(Qt::ISODate) + "')";
    Recordset rs = cn.execute("SELECT d::date AS dia, (d || ' 23:59:59.999')::timestamp AS momento FROM (VALUES " +
                              values.join(", ") + ") t(d)");
    ASSERT_EQ(rs.recordCount(), int(std::size(days)));
    for (const QDate& d : days) {
        EXPECT_EQ(rs.value("dia").toDate(), d) << d.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(rs.value("momento").toDateTime(), QDateTime(d, QTime(23, 59, 59, 999)));
        rs.moveNext();
    }
}

// An infinite day or moment is no day of the calendar and reads as Null (psqlODBC's date types
// would hand it over as today or as the last second of 9999, so the ODBC path reads its text);
// that second reads as itself.
TEST_F(PgConnection, InfiniteDaysReadAsNull) {
    // psqlODBC writes an infinite moment's text as that second too: no reading of it can tell.
    const bool odbcDriver = odbc::driverKind(db->connectionString()) != "libpq";
    Recordset rs = cn.execute("SELECT g, 'infinity'::timestamp AS sempre, '-infinity'::timestamp AS nunca, "
                              "'infinity'::date AS dia, '-infinity'::date AS antes, "
                              "'9999-12-31 23:59:59'::timestamp AS ultimo FROM generate_series(1, 300) g ORDER BY g");
    ASSERT_EQ(rs.recordCount(), 300);
    for (int linha : {0, 299}) {
        SCOPED_TRACE(linha);
        for (const char* c : {"sempre", "nunca", "dia", "antes"})
            if (!odbcDriver || QLatin1String(c) != QLatin1String("sempre")) {
                EXPECT_FALSE(rs.valueAt(linha, rs.indexOf(c)).isValid()) << c;
            }
        EXPECT_EQ(rs.valueAt(linha, rs.indexOf("ultimo")).toDateTime(), QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59)));
    }
}

// A date before Christ is not one the client's calendar holds, and is read as Null rather than as
// a wrong year.
TEST_F(PgConnection, DatesBeforeChristReadAsNull) {
    if (odbc::driverKind(db->connectionString()) != "libpq")
        GTEST_SKIP() << "psqlODBC hands over the year without its era: 44 BC arrives as the year 44";
    Recordset bc = cn.execute("SELECT '0044-03-15 BC'::date AS dia, '0044-03-15 10:00 BC'::timestamp AS momento");
    EXPECT_TRUE(bc.isNull("dia"));
    EXPECT_TRUE(bc.isNull("momento"));
}

// Values whose column type is read in its own binding (whole numbers, floating point, exact
// numbers, dates and times) or as text of a declared size: each comes back as its text reads,
// at the types' edges, over more rows than one block.
TEST_F(PgConnection, ValuesAtTheEdgesOfTheirTypes) {
    Recordset rs = cn.execute(R"(
        SELECT g, v.*
          FROM generate_series(1, 300) g,
               (VALUES (9223372036854775807::bigint, (-32768)::smallint, 0.1::float8, 12.3456::numeric(20,6),
                        '2039-01-19 03:14:08.5'::timestamp, '2100-06-30'::date, ''::varchar(4), 'Ωμέγα 漢字'::varchar(10),
                        '😀😀😀😀'::varchar(4), 'ÿ'::char(3)),
                       ('-9223372036854775808'::bigint, 32767::smallint, 1e308::float8, 0.12345678::numeric(20,8),
                        '1899-12-31 23:59:59.999'::timestamp, '1753-01-01'::date, NULL, 'x', NULL, NULL)
               ) v(grande, pequeno, taxa, valor, momento, dia, vazio, letras, longo, fixo)
         ORDER BY g, grande DESC)");
    ASSERT_EQ(rs.recordCount(), 600);
    for (int linha : {0, 1, 510, 511, 598, 599}) {
        SCOPED_TRACE(linha);
        const auto v = [&](const char* campo) { return rs.valueAt(linha, rs.indexOf(campo)); };
        if (linha % 2 == 0) {
            EXPECT_EQ(v("grande").toLongLong(), std::numeric_limits<qint64>::max());
            EXPECT_EQ(v("pequeno").toInt(), -32768);
            EXPECT_EQ(v("taxa").toDouble(), 0.1);
            EXPECT_EQ(v("momento").toDateTime(), QDateTime(QDate(2039, 1, 19), QTime(3, 14, 8, 500)));
            EXPECT_EQ(v("dia").toDate(), QDate(2100, 6, 30));
            EXPECT_EQ(v("vazio").typeId(), QMetaType::QString);
            EXPECT_EQ(v("vazio").toString(), "");
            EXPECT_EQ(v("letras").toString(), QString::fromUtf8("Ωμέγα 漢字"));
            EXPECT_EQ(v("longo").toString(), QString::fromUtf8("😀😀😀😀"));
            EXPECT_EQ(v("fixo").toString(), QString::fromUtf8("ÿ  "));
        } else {
            EXPECT_EQ(v("grande").toLongLong(), std::numeric_limits<qint64>::min());
            EXPECT_EQ(v("pequeno").toInt(), 32767);
            EXPECT_EQ(v("taxa").toDouble(), 1e308);
            EXPECT_EQ(v("momento").toDateTime(), QDateTime(QDate(1899, 12, 31), QTime(23, 59, 59, 999)));
            EXPECT_EQ(v("dia").toDate(), QDate(1753, 1, 1));
            EXPECT_FALSE(v("vazio").isValid() && !v("vazio").isNull());
            EXPECT_EQ(v("letras").toString(), "x");
            EXPECT_TRUE(v("longo").isNull() || !v("longo").isValid());
        }
    }
    // Eight decimals in the column: every value of it as a double, the four-decimal one too.
    EXPECT_EQ(rs.valueAt(0, rs.indexOf("valor")).typeId(), QMetaType::Double);
    EXPECT_EQ(rs.valueAt(0, rs.indexOf("valor")).toDouble(), 12.3456);
    EXPECT_EQ(rs.valueAt(1, rs.indexOf("valor")).toDouble(), 0.12345678);
    Recordset quatro = cn.execute("SELECT 12.3456::numeric(20,6) AS v, 1234.5678::numeric(8,4) AS w");
    ASSERT_EQ(quatro.value("v").metaType(), QMetaType::fromType<Amount>());
    EXPECT_EQ(quatro.value("v").value<Amount>().units(), 123456);
    EXPECT_EQ(quatro.value("w").value<Amount>().units(), 12345678);
}

// Texts longer than the room a block of rows gives each value, anywhere in the block (its first
// row, its last, the next block's first) among short ones and Nulls, and a column filled to its
// declared length with characters of four bytes: each row reads back its own text whole, read
// as the driver's UTF-8 or, as on a driver whose narrow text is another encoding, as wide text.
TEST_F(PgConnection, LongTextsAmongShortOnesReadWhole) {
    const QString longo = QString::fromUtf8("ção€😀").repeated(300);
    const QString cheio = QString::fromUtf8("😀").repeated(254);
    for (bool largos : {false, true}) {
        SCOPED_TRACE(largos ? "wide" : "as the driver allows");
        odbc::setTextsReadWide(largos);
        odbc::Connection sessao{database::ChaveDosTestes::conexao()};
        sessao.open(db->connectionString());
        odbc::setTextsReadWide(false);
        Recordset rs = sessao.execute(R"(
            SELECT g, CASE WHEN g IN (1, 200, 256, 257, 512, 600) THEN repeat('ção€😀', 300) || g
                           WHEN g % 50 = 0 THEN NULL ELSE 'ç' || g END AS t,
                   repeat('😀', 254)::varchar(254) AS cheio
              FROM generate_series(1, 600) g ORDER BY g)");
        ASSERT_EQ(rs.recordCount(), 600);
        for (int linha = 0; linha < 600; ++linha) {
            const int g = linha + 1;
            SCOPED_TRACE(g);
            const QVariant t = rs.valueAt(linha, 1);
            if (g == 1 || g == 200 || g == 256 || g == 257 || g == 512 || g == 600)
                EXPECT_EQ(t.toString(), longo + QString::number(g));
            else if (g % 50 == 0)
                EXPECT_TRUE(t.isNull());
            else
                EXPECT_EQ(t.toString(), QString::fromUtf8("ç") + QString::number(g));
            ASSERT_EQ(rs.valueAt(linha, 2).toString(), cheio);
        }
    }
}

// A base whose encoding cannot hold every character (LATIN1) opens on either path and reads its
// texts whole, accents and all.
TEST_F(PgConnection, BaseInAnotherEncodingReadsItsTexts) {
    const QString base = db->name() + "_latin1";
    TestDb::superExec(QString("CREATE DATABASE %1 ENCODING 'LATIN1' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0")
                          .arg(base));
    struct Apaga {
        QString base;
        ~Apaga() { TestDb::superExec(QString("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base)); }
    } apaga{base};
    odbc::Connection sessao{database::ChaveDosTestes::conexao()};
    sessao.open(TestDb::connectionString("zel_dados", base));
    Recordset rs = sessao.execute("SELECT 'Ação'::varchar(10) AS curto, repeat('é', 300) AS longo");
    EXPECT_EQ(rs.value("curto").toString(), QString::fromUtf8("Ação"));
    EXPECT_EQ(rs.value("longo").toString(), QString::fromUtf8("é").repeated(300));
}

// The report engine's fetch gives each cell as the recordset holds it, amounts as doubles (the
// layout sums them), texts repeated over many rows equal in every row, Null as Null.
TEST_F(PgConnection, ReportFetchGivesEveryCell) {
    db->exec(R"(INSERT INTO zel_tipos (id, codigo, nome, valor, taxa, grande, dia, momento, ativo)
        SELECT g, CASE WHEN g % 5 = 0 THEN NULL ELSE 'C' || g % 3 END, 'Nome ' || g, g * 1.25, g / 8.0, g::bigint * 1000000000,
               date '2024-01-01' + g, timestamp '2024-01-01 10:00' + g * interval '1 minute', g % 2 = 0
          FROM generate_series(1, 5000) g)");
    const QString select = "SELECT * FROM zel_tipos ORDER BY id";
    auto c = std::make_shared<odbc::Connection>(database::ChaveDosTestes::conexao());
    c->open(db->connectionString());
    report::DataTable t = report::OdbcDataSource(c).fetch(select, {});
    Recordset rs = cn.execute(select);
    ASSERT_EQ(t.rowCount(), 5000);
    ASSERT_EQ(t.columns.size(), rs.fieldCount());
    for (int r = 0; r < 5000; ++r) {
        for (int col = 0; col < rs.fieldCount(); ++col) {
            const QVariant held = rs.valueAt(r, col);
            const QVariant got = t.value(r, col);
            if (held.metaType() == QMetaType::fromType<Amount>()) {
                EXPECT_EQ(got.typeId(), QMetaType::Double);
                EXPECT_DOUBLE_EQ(got.toDouble(), held.toDouble());
            } else {
                EXPECT_EQ(got, held) << t.columns[col].toStdString() << " row " << r;
                EXPECT_EQ(got.typeId(), held.typeId()) << t.columns[col].toStdString();
            }
        }
    }
    EXPECT_EQ(t.value(0, 1).toString(), "C1 ");
    EXPECT_FALSE(t.value(4, 1).isValid());
    EXPECT_EQ(t.value(2, 2).toString(), "Nome 3");
    EXPECT_FALSE(t.value(5000, 0).isValid()) << "a row beyond the table reads as Null";

    // Moments met again (dates held at midnight) read back as each row's own, read in any order.
    report::DataTable m = report::OdbcDataSource(c).fetch(
        "SELECT timestamp '2024-01-01' + (g % 3) * interval '1 day' + (g % 700) * interval '1 ms' AS dia"
        "  FROM generate_series(1, 2000) g ORDER BY g", {});
    ASSERT_EQ(m.rowCount(), 2000);
    for (int r : {1999, 0, 1, 700, 1999, 3, 0}) {
        const int g = r + 1;
        EXPECT_EQ(m.value(r, 0), QVariant(QDateTime(QDate(2024, 1, 1 + g % 3), QTime(0, 0)).addMSecs(g % 700))) << r;
    }
    for (int r = 0; r < 2000; ++r)
        ASSERT_EQ(m.value(r, 0).toDateTime().time().msec(), (r + 1) % 700) << r;
}

// A login may change its own defaults (here on a base of the test's own), and a session of the
// program holds its terms whatever they say: dates read day first, no statement time-out, the
// server's time zone, texts quoted the standard way, the default schema path, the login's own
// role. Set as each login would in psql, through its own session.
TEST(PgSessionTerms, HoldWhateverTheLoginsDefaults) {
    TestDb::Fresh base;
    QStringList ajustes = {
        "DateStyle = 'ISO, MDY'", "statement_timeout = '1ms'", "lock_timeout = '1ms'", "TimeZone = 'Pacific/Kiritimati'",
        "search_path = pg_catalog", "standard_conforming_strings = off", "extra_float_digits = -15",
        "IntervalStyle = sql_standard", "transform_null_equals = on", "bytea_output = escape",
        "plpgsql.extra_errors = 'all'", "exit_on_error = on", "idle_in_transaction_session_timeout = '1ms'",
        "default_transaction_read_only = on"};
    for (const QString login : {"zel_dados", "zel_unica"}) {
        odbc::Connection c{database::ChaveDosTestes::conexao()};
        c.open(base.connectionString(login));
        // Once a procedure has run in the session, the procedures' own settings are the login's to
        // give too.
        c.execute("SELECT zel_data('01/01/2024')");
        // zel_unica is a member of zel_dados: it could make its sessions act as the data login.
        for (const QString& a : ajustes + QStringList(login == "zel_unica" ? "role = zel_dados" : QString()))
            if (!a.isEmpty()) c.execute("ALTER ROLE " + login + " IN DATABASE " + base.name() + " SET " + a);
    }
    for (const QString login : {"zel_dados", "zel_unica"}) {
        SCOPED_TRACE(login.toStdString());
        odbc::Connection c{database::ChaveDosTestes::conexao()};
        c.open(base.connectionString(login));
        for (const odbc::SessionTerm& t : odbc::postgresSessionTerms()) {
            const auto ajuste = [&](const QString& nome) {
                return c.execute("SELECT current_setting('" + nome + "')").valueAt(0, 0).toString();
            };
            EXPECT_EQ(ajuste(t.name), t.sameAs.isEmpty() ? t.value : ajuste(t.sameAs)) << t.name.toStdString();
        }
        const odbc::Recordset r = c.execute("SELECT current_user AS u, to_char('05/06/2024'::date, 'YYYY-MM-DD') AS d, "
                                            "length('a\\b') AS n, pg_sleep(0.01)::text AS dormiu");
        EXPECT_EQ(r.text("u"), login);
        EXPECT_EQ(r.text("d"), "2024-06-05");
        EXPECT_EQ(r.value("n").toInt(), 3);
    }
}

// A default no list names (a setting PostgreSQL added, one that restricts views) reaches no
// session either: every setting a login's own default changed is set back to the server's as the
// session opens, whatever its name. The logging the database administrator set on a login stays.
TEST(PgSessionTerms, EveryDefaultOfTheLoginIsSetBack) {
    TestDb::Fresh base;
    const QStringList ajustes = {"restrict_nonsystem_relation_kind = 'view'", "enable_seqscan = off",
                                 "client_min_messages = 'error'", "check_function_bodies = off"};
    {
        odbc::Connection c{database::ChaveDosTestes::conexao()};
        c.open(base.connectionString("zel_dados"));
        for (const QString& a : ajustes) c.execute("ALTER ROLE zel_dados IN DATABASE " + base.name() + " SET " + a);
    }
    odbc::Connection c{database::ChaveDosTestes::conexao()};
    c.open(base.connectionString("zel_dados"));
    EXPECT_NO_THROW(c.execute("SELECT count(*) FROM vw_arquivos_proc_grid"));
    const odbc::Recordset r = c.execute(
        "SELECT string_agg(name || '=' || setting, ',' ORDER BY name) AS sobra FROM pg_settings "
        "WHERE source IN ('user', 'database', 'database user') AND context = 'user' AND name <> 'client_encoding'");
    EXPECT_EQ(r.text("sobra"), "");
    EXPECT_EQ(c.execute("SELECT current_setting('enable_seqscan') AS v").text("v"), "on");
    EXPECT_EQ(c.execute("SELECT current_setting('log_statement') AS v").text("v"), "none");
}
