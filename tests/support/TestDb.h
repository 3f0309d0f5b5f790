#pragma once
// The stand-in server for tests. scripts/test starts it and exports its address; a database
// test run without it fails and says how to start it.
#include <QString>

namespace TestDb {

// "Provider=PostgreSQL;..." for the demo database (or 'database') as one of the two roles;
// with "Client=<CONCIL_PG_CLIENT>;" when that variable names the client library to use (ODBC or
// libpq). The test fails when the string would not take the route the variable names.
QString connectionString(const QString& role = "zel_dados", const QString& database = QString());
// Why a connection string does not go through the client 'client' names (empty: it does, or no
// client is named).
QString clientMismatch(const QString& client, const QString& connectionString);
// A login's password, as scripts/db made it for the cluster (CONCIL_PG_PASSWORD_<LOGIN>).
QString password(const QString& role);
// The superuser's ODBC connection string: through the server's socket, the only way he comes in.
QString superConnection(const QString& database = QString());
QString dataConnection();     // the systems' data base (role zel_dados)
QString accessConnection();   // the access-control base "VOZAZIVAV" (role zel_acesso)

// Runs SQL as the superuser on a database (the demo one by default); for fixtures.
void superExec(const QString& sql, const QString& database = QString());

// Ends every session of a role on a database, as an administrator's command would, and returns
// once the server has let each of them go (its process gone, its row gone from
// pg_stat_activity), so that the next statement meets an ended session, not one still ending.
// An empty role ends the sessions of every role.
void endSessions(const QString& database, const QString& role = "zel_dados");

// The sessions the server has counted as established to a database so far
// (pg_stat_database.sessions). It ends every session on it first, and a session's count is
// final only once the session has ended: read before and after something, the difference is
// the sessions it opened.
qint64 sessionsEstablished(const QString& database);

// The transactions the server has counted as ended on a database so far (committed or rolled
// back, pg_stat_database), with every session on it ended first, as above. A statement sent
// outside a transaction is one transaction, and so is each of the driver's own messages that
// wait for an answer (a preparation, a description): read before and after something that runs
// no transaction of its own, the difference is the round trips it made to the server.
qint64 transactionsEnded(const QString& database);

// A database of its own, cloned from the loaded template (or from 'from', another database no
// one is connected to), dropped when it goes out of scope.
class Fresh {
public:
    explicit Fresh(const QString& from = QString());
    ~Fresh();
    Fresh(const Fresh&) = delete;
    Fresh& operator=(const Fresh&) = delete;
    QString name() const { return name_; }
    QString connectionString(const QString& role = "zel_dados") const {
        return TestDb::connectionString(role, name_);
    }
    void exec(const QString& sql) const { superExec(sql, name_); }
private:
    QString name_;
};

}  // namespace TestDb
