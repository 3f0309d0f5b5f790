#pragma once
// The seam under every connection: one physical database session. The real implementation
// talks to unixODBC; tests put a recording driver in its place to see the exact texts a
// SQL Server or Oracle server would receive.
#include "platform/odbc/ConnectionKey.h"
#include "platform/odbc/ProviderError.h"
#include "platform/odbc/Recordset.h"
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace odbc {

struct ExecResult {
    Recordset recordset;   // closed when the statement returned no rows
    qint64 affected = -1;  // rows affected, -1 when the driver does not know
};

// The declared type of a parameter marker, as the driver describes it (ADO numbers).
struct ParamInfo {
    int type = adVarWChar;
    int size = 0;
    int precision = 0;
    int scale = 0;
};

class PreparedStatement {
public:
    virtual ~PreparedStatement() = default;
    virtual QString text() const = 0;
    // False once the session it was prepared on has been closed or reopened.
    virtual bool isValid() const { return true; }
    virtual int parameterCount() = 0;
    virtual ParamInfo parameter(int index) = 0;   // 0-based; raises DriverError
    // Runs with one value per parameter (invalid QVariant = NULL), converted to the
    // declared types by the caller.
    virtual ExecResult execute(const QList<QVariant>& values) = 0;
    // A call whose answer the caller reads later: send() returns once the call has gone out,
    // finish() waits for its answer and raises its failure. Nothing else goes on the session
    // before the answer has been read (the driver reads it first, and keeps a failure for
    // finish()). A driver that cannot leave an answer waiting runs the call in send() itself,
    // and so does every driver inside a transaction.
    virtual void send(const QList<QVariant>& values) { execute(values); }
    virtual void finish() {}
};

class Driver {
public:
    virtual ~Driver() = default;
    // An ODBC connection string ("Driver=...;Server=...").
    virtual void open(const QString& odbcConnectionString, int loginTimeoutSeconds) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void beginTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual ExecResult execute(const QString& sql) = 0;
    virtual std::unique_ptr<PreparedStatement> prepare(const QString& sql) = 0;
    // Database kind by the driver's own report ("PostgreSQL", "Microsoft SQL Server", ...).
    virtual QString dbmsName() const = 0;
    // Inside the open transaction, a stretch in which the session can write nothing: what is
    // sent until endReadOnly runs read-only and sees the transaction's own uncommitted work, and
    // endReadOnly takes all of it back, so the transaction goes on read-write as it was. False
    // where the database has no such stretch. Both raise DriverError.
    virtual bool beginReadOnly() { return false; }
    virtual void endReadOnly() {}
};

using DriverFactory = std::function<std::shared_ptr<Driver>()>;
// The factory every new Connection uses; tests replace it (nullptr restores the real ones). It
// decides what every session of the program runs on: only a holder of the key replaces it.
// 'kind' is what driverKind reports while it is in: empty for a stand-in that is no database
// session (its drivers are never lent from one connection object to the next), the real
// driver's name for a factory that wraps real sessions, which are then kept and lent as the
// program keeps its own.
void setDriverFactory(DriverFactory factory, const ConnectionKey&, const QString& kind = {});
// The real driver for an OLE DB or ODBC connection string: libpq for PostgreSQL unless the
// string asks for ODBC, unixODBC for everything else. A session runs any text: made only with
// the key (odbc/ConnectionKey.h).
std::shared_ptr<Driver> createDriver(const QString& connectionString, const ConnectionKey&);
// Which driver createDriver gives for the string ("libpq", "odbc"; while a factory is in, the
// kind it was installed with).
QString driverKind(const QString& connectionString);

// A result with a single "records_affected" column is how a stand-in procedure reports how
// many rows it changed: the count, and no recordset.
void takeAffectedCount(ExecResult& result);

}  // namespace odbc
