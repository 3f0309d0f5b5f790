/*
 * Holds one driver and passes opening, transactions and execution to it, keeping a transaction
 * flag of its own beside it. Calls run through guarded(), which records provider errors and lets
 * the exception go on. ReadOnlyScope builds on the same calls: it begins a transaction or a
 * read-only stretch when made, and undoes that same one when it ends.
 */
#include "platform/odbc/Connection.h"
#include "platform/odbc/ConnectionString.h"
#include "platform/core/ErrorNumbers.h"
#include <utility>

namespace odbc {

Connection::Connection(const ConnectionKey&) {}
Connection::~Connection() = default;

void Connection::open(const QString& connectionString) {
    guarded([&] {
        const QString kind = driverKind(connectionString);
        // A driver of the same kind is kept and opened again; another kind closes and replaces it,
        // after which a command prepared on the old one no longer matches and prepares anew.
        if (!driver_ || kind != driverKind_) {
            if (driver_) driver_->close();
            driver_ = createDriver(connectionString, ConnectionKey());
            driverKind_ = kind;
        }
        connectionString_ = connectionString;
        inTransaction_ = false;
        driver_->open(toOdbcConnectionString(connectionString), connectionTimeout);
    });
}

void Connection::close() {
    if (driver_) driver_->close();
    inTransaction_ = false;
}

bool Connection::isOpen() const { return driver_ && driver_->isOpen(); }

Driver& Connection::driver() {
    // A driver that exists but is closed raises the same error as none at all.
    if (!driver_ || !driver_->isOpen())
        throw DriverError({ProviderError{errnum::kObjectClosed, "08003", "Operation is not allowed when the object is closed."}});
    return *driver_;
}

void Connection::beginTrans() {
    // driver() is called inside guarded(), so a closed connection is also noted in the error list.
    // The flag changes only after the driver's call returns: a commit that raises leaves
    // inTransaction() true.
    guarded([&] { driver().beginTransaction(); });
    inTransaction_ = true;
}

void Connection::commitTrans() {
    guarded([&] { driver().commit(); });
    inTransaction_ = false;
}

void Connection::rollbackTrans() {
    guarded([&] { driver().rollback(); });
    inTransaction_ = false;
}

Recordset Connection::execute(const QString& sql, qint64* affected) {
    return guarded([&] {
        ExecResult r = driver().execute(sql);
        if (affected) *affected = r.affected;
        return r.recordset;
    });
}

ReadOnlyScope::ReadOnlyScope(Connection& connection) : connection_(connection) {
    if (!connection.driver().dbmsName().contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive)) return;
    // A SET TRANSACTION READ ONLY sent as a statement would not do: the driver wraps each
    // statement of a transaction in a savepoint of its own, and letting that go gives the
    // transaction back its read-write mode. The driver's read-only savepoint outlasts them.
    const bool own = !connection.inTransaction();
    // Only a transaction begun here may be rolled back here; one that was already open belongs to
    // the caller.
    if (own) connection.beginTrans();
    bool held = false;
    try {
        held = connection.guarded([&] { return connection.driver().beginReadOnly(); });
    } catch (...) {
        // A rollback that fails too is swallowed, so that the caller gets the first error,
        // rethrown below.
        if (own) try { connection.rollbackTrans(); } catch (const DriverError&) {}
        throw;
    }
    // When the driver reports no read-only mode, how_ stays None and a transaction begun here is
    // undone at once.
    if (held) how_ = own ? How::OwnTransaction : How::InsideTransaction;
    else if (own) connection.rollbackTrans();
}

ReadOnlyScope::~ReadOnlyScope() {
    try {
        end();
    } catch (const DriverError&) {
    }
}

void ReadOnlyScope::end() {
    // how_ is cleared before the call, so when end() raises, the destructor does not try to end
    // the scope a second time.
    switch (std::exchange(how_, How::None)) {
    case How::None: return;
    case How::OwnTransaction: connection_.rollbackTrans(); return;
    case How::InsideTransaction: connection_.guarded([&] { connection_.driver().endReadOnly(); }); return;
    }
}

}  // namespace odbc
