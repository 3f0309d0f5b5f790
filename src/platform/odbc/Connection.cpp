#include "platform/odbc/Connection.h"
#include "platform/odbc/ConnectionString.h"
#include "platform/core/ErrorNumbers.h"

namespace odbc {

Connection::Connection(const ConnectionKey&) {}
Connection::~Connection() = default;

void Connection::open(const QString& connectionString) {
    guarded([&] {
        const QString kind = driverKind(connectionString);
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
    if (!driver_ || !driver_->isOpen())
        throw DriverError({ProviderError{errnum::kObjectClosed, "08003", "Operation is not allowed when the object is closed."}});
    return *driver_;
}

void Connection::beginTrans() {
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

}  // namespace odbc
