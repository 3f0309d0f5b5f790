#include "support/TestDb.h"
#include "support/ChaveDosTestes.h"
#include "platform/odbc/Connection.h"
#include "platform/odbc/ConnectionString.h"
#include "platform/odbc/OdbcDriver.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <stdexcept>

namespace TestDb {
namespace {

QString env(const char* name) {
    QString v = qEnvironmentVariable(name);
    if (v.isEmpty()) {
        const std::string msg = std::string(name) +
            " is not set: database tests need the stand-in server. Run them through scripts/test, "
            "or start it with 'scripts/db load demo' and 'eval \"$(scripts/db env)\"'.";
        ADD_FAILURE() << msg;
        throw std::runtime_error(msg);
    }
    return v;
}

// Fixture statements always go through the real ODBC driver, whatever a test installed.
void runAsSuper(const QString& sql, const QString& database) {
    auto driver = odbc::createOdbcDriver(database::ChaveDosTestes::conexao());
    driver->open(superConnection(database), 30);
    driver->execute(sql);
    driver->close();
}

// The server's own base ("postgres"), where the copies are made and dropped and sessions are
// ended: each thread keeps one administrator's session open on it, in place of opening one for
// each statement (an opening costs more than most of those statements, several times a test).
// A session the server let go meanwhile is opened again, and the statement sent once more.
struct NaManutencao {
    std::shared_ptr<odbc::Driver> driver;
    ~NaManutencao() {
        try {
            if (driver) driver->close();
        } catch (...) {
        }
    }
};

template <class F>
auto naManutencao(F&& f) {
    thread_local NaManutencao sessao;
    for (int tentativa = 0;; ++tentativa) {
        try {
            if (!sessao.driver) {
                auto driver = odbc::createOdbcDriver(database::ChaveDosTestes::conexao());
                driver->open(superConnection("postgres"), 30);
                sessao.driver = std::move(driver);
            }
            return f(*sessao.driver);
        } catch (...) {
            sessao.driver.reset();
            if (tentativa > 0) throw;
        }
    }
}

void runOnServer(const QString& sql) {
    naManutencao([&](odbc::Driver& d) { d.execute(sql); });
}

}  // namespace

QString password(const QString& role) {
    return env(("CONCIL_PG_PASSWORD_" + role.toUpper()).toLatin1().constData());
}

QString superConnection(const QString& database) {
    return QString("Driver={PostgreSQL Unicode};Server=%1;Port=%2;Database=%3;Uid=postgres;Pwd=;")
        .arg(env("CONCIL_PG_SOCKET"), env("CONCIL_PG_PORT"), database.isEmpty() ? env("CONCIL_PG_DB") : database);
}

QString connectionString(const QString& role, const QString& database) {
    // CONCIL_PG_CLIENT=ODBC runs the same tests through psqlODBC instead of libpq.
    const QString client = qEnvironmentVariable("CONCIL_PG_CLIENT");
    const QString cs =
        QString("Provider=PostgreSQL;Data Source=%1,%2;Initial Catalog=%3;User ID=%4;Password=%5;%6")
            .arg(env("CONCIL_PG_HOST"), env("CONCIL_PG_PORT"), database.isEmpty() ? env("CONCIL_PG_DB") : database,
                 role, password(role), client.isEmpty() ? QString() : "Client=" + client + ";");
    // A copy of the tests that claims a client and runs on the other proves nothing: the string
    // handed out must take the route the variable names.
    if (const QString falta = clientMismatch(client, cs); !falta.isEmpty()) {
        ADD_FAILURE() << falta.toStdString();
        throw std::runtime_error(falta.toStdString());
    }
    return cs;
}

QString clientMismatch(const QString& client, const QString& connectionString) {
    if (client.isEmpty()) return {};
    const bool odbcPedido = client.compare(QLatin1String("ODBC"), Qt::CaseInsensitive) == 0;
    if (!odbcPedido && client.compare(QLatin1String("libpq"), Qt::CaseInsensitive) != 0)
        return QString("CONCIL_PG_CLIENT=%1 names no client: ODBC or libpq").arg(client);
    if (odbc::usesLibpq(connectionString) == odbcPedido)
        return QString("CONCIL_PG_CLIENT=%1, but the connection string goes through %2: %3")
            .arg(client, odbcPedido ? "libpq" : "ODBC", connectionString);
    return {};
}

QString dataConnection() { return connectionString("zel_dados"); }
QString accessConnection() { return connectionString("zel_acesso"); }

void superExec(const QString& sql, const QString& database) {
    runAsSuper(sql, database.isEmpty() ? env("CONCIL_PG_DB") : database);
}

namespace {
// Ends the sessions on a database (of one role, or of every one) and waits until the server has
// let them go; then answers `then` on the same administrator's session, or -1 without it.
qint64 endAndRead(const QString& database, const QString& role, const QString& then) {
    // Client sessions only: the server's own workers (autovacuum) come and go on a database
    // that has been written to, and are no one's session.
    QString onde = QString("datname = '%1' AND pid <> pg_backend_pid() AND backend_type = 'client backend'").arg(database);
    if (!role.isEmpty()) onde += QString(" AND usename = '%1'").arg(role);
    const auto [restantes, resposta] = naManutencao([&](odbc::Driver& driver) {
        // With a time-out the server answers once each process has ended (a session that was
        // already closing is ended and waited for alike).
        driver.execute("SELECT pg_terminate_backend(pid, 60000) FROM pg_stat_activity WHERE " + onde);
        const int r = driver.execute("SELECT count(*) FROM pg_stat_activity WHERE " + onde).recordset.valueAt(0, 0).toInt();
        return std::pair<int, qint64>(r, then.isEmpty() ? -1 : driver.execute(then).recordset.valueAt(0, 0).toLongLong());
    });
    if (restantes != 0)
        throw std::runtime_error(QString("%1 session(s) on %2 still there after the server ended them")
                                     .arg(restantes).arg(database).toStdString());
    return resposta;
}
}  // namespace

void endSessions(const QString& database, const QString& role) { endAndRead(database, role, QString()); }

qint64 sessionsEstablished(const QString& database) {
    return endAndRead(database, QString(),
                      QString("SELECT coalesce(sessions, 0) FROM pg_stat_database WHERE datname = '%1'").arg(database));
}

qint64 transactionsEnded(const QString& database) {
    return endAndRead(database, QString(),
                      QString("SELECT coalesce(xact_commit, 0) + coalesce(xact_rollback, 0) FROM pg_stat_database "
                              "WHERE datname = '%1'").arg(database));
}

Fresh::Fresh(const QString& from) {
    name_ = QString("zel_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(QRandomGenerator::global()->generate() % 1000000);
    const QString modelo = from.isEmpty() ? env("CONCIL_PG_TEMPLATE") : from;
    // A name goes into the statement as it is: only a plain one is taken.
    static const QRegularExpression simples(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    if (!simples.match(modelo).hasMatch()) {
        const std::string msg = "not a database name to copy: " + modelo.toStdString();
        ADD_FAILURE() << msg;
        throw std::runtime_error(msg);
    }
    runOnServer(QString("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(name_, modelo));
    // The template's rights on the base itself are not cloned: its logins create no temporary table here either.
    runOnServer(QString("REVOKE TEMPORARY ON DATABASE %1 FROM PUBLIC").arg(name_));
}

Fresh::~Fresh() {
    try {
        runOnServer(QString("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
    } catch (...) {
    }
}

}  // namespace TestDb
