#include "support/TestDb.h"
#include "platform/odbc/Connection.h"
#include "platform/odbc/OdbcDriver.h"

#include <QCoreApplication>
#include <QRandomGenerator>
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
    auto driver = odbc::createOdbcDriver();
    const QString cs = QString("Driver={PostgreSQL Unicode};Server=%1;Port=%2;Database=%3;Uid=postgres;Pwd=;")
                           .arg(env("CONCIL_PG_HOST"), env("CONCIL_PG_PORT"), database);
    driver->open(cs, 30);
    driver->execute(sql);
    driver->close();
}

}  // namespace

QString connectionString(const QString& role, const QString& database) {
    // CONCIL_PG_CLIENT=odbc runs the same tests through psqlODBC instead of libpq.
    const QString client = qEnvironmentVariable("CONCIL_PG_CLIENT");
    return QString("Provider=PostgreSQL;Data Source=%1,%2;Initial Catalog=%3;User ID=%4;Password=%4;%5")
        .arg(env("CONCIL_PG_HOST"), env("CONCIL_PG_PORT"), database.isEmpty() ? env("CONCIL_PG_DB") : database,
             role, client.isEmpty() ? QString() : "Client=" + client + ";");
}

QString dataConnection() { return connectionString("zel_dados"); }
QString accessConnection() { return connectionString("zel_acesso"); }

void superExec(const QString& sql, const QString& database) {
    runAsSuper(sql, database.isEmpty() ? env("CONCIL_PG_DB") : database);
}

Fresh::Fresh() {
    name_ = QString("zel_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(QRandomGenerator::global()->generate() % 1000000);
    runAsSuper(QString("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(name_, env("CONCIL_PG_TEMPLATE")),
               "postgres");
}

Fresh::~Fresh() {
    try {
        runAsSuper(QString("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_), "postgres");
    } catch (...) {
    }
}

}  // namespace TestDb
