#pragma once
// In place of an ADO Connection: opened from an OLE DB or ODBC connection string, with state,
// an opening time-out, transactions, direct execution and a clearable provider error list.
// A statement has no time-out: it waits for the server's answer however long it takes, as the
// program asks of every statement it runs.
// A connection is the right to send any text: only a holder of the key (odbc/ConnectionKey.h)
// makes one, and none is handed out but as a LentConnection.
#include "platform/core/ScopedTransaction.h"
#include "platform/odbc/ConnectionKey.h"
#include "platform/odbc/Driver.h"
#include <QString>
#include <memory>

namespace odbc {

class Connection {
public:
    explicit Connection(const ConnectionKey&);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int connectionTimeout = 15;   // seconds to open

    // Opens with an OLE DB ("Provider=...") or ODBC ("Driver=...") string. On failure the
    // provider errors are in errors() and a DriverError is raised.
    void open(const QString& connectionString);
    void close();
    bool isOpen() const;
    int state() const { return isOpen() ? 1 : 0; }
    QString connectionString() const { return connectionString_; }

    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const { return inTransaction_; }

    // Direct execution; 'affected' receives the rows affected (-1 when unknown).
    Recordset execute(const QString& sql, qint64* affected = nullptr);

    QList<ProviderError>& errors() { return errors_; }
    const QList<ProviderError>& errors() const { return errors_; }
    void clearErrors() { errors_.clear(); }

    Driver& driver();   // raises when never opened

private:
    friend class Command;
    friend class ReadOnlyScope;
    std::shared_ptr<Driver> driver_;
    QString driverKind_;
    QString connectionString_;
    QList<ProviderError> errors_;
    bool inTransaction_ = false;
    // Runs a driver call; its provider errors land in the list before they are raised.
    template <class F> auto guarded(F&& f) -> decltype(f()) {
        try {
            return f();
        } catch (const DriverError& e) {
            errors_.append(e.errors);
            throw;
        }
    }
};

using ConnectionPtr = std::shared_ptr<Connection>;

// A connection lent to a reader above the kit (a form hands the report engine the connection of
// its open transaction): whoever holds it can pass it on, and only a holder of the key uses it.
class LentConnection {
public:
    LentConnection() = default;
    LentConnection(ConnectionPtr connection) : connection_(std::move(connection)) {}
    ConnectionPtr get(const ConnectionKey&) const { return connection_; }
    explicit operator bool() const { return connection_ != nullptr; }

private:
    ConnectionPtr connection_;
};

// While it lives the session writes nothing, whether or not a transaction is open on it (a form
// lends the report engine the connection of its open transaction). On PostgreSQL: outside a
// transaction, a read-only transaction of its own, rolled back at the end; inside one, the
// driver's read-only stretch (Driver::beginReadOnly), taken back at the end, so the transaction
// goes on as it was and the reads see its uncommitted work. Elsewhere there is no such mode and
// inForce() is false: the caller sends only a text that cannot write.
class ReadOnlyScope {
public:
    explicit ReadOnlyScope(Connection& connection);   // raises DriverError
    ~ReadOnlyScope();                                 // ends it when end() was not reached
    ReadOnlyScope(const ReadOnlyScope&) = delete;
    ReadOnlyScope& operator=(const ReadOnlyScope&) = delete;
    // Ends the scope and raises what ending it met (the destructor keeps quiet: a failure that
    // is already on its way is the one the caller must see).
    void end();
    bool inForce() const { return how_ != How::None; }

private:
    enum class How { None, OwnTransaction, InsideTransaction };
    Connection& connection_;
    How how_ = How::None;
};

// Commits on commit(), rolls back when it leaves scope otherwise (an exception included).
using TransactionGuard =
    ScopedTransaction<Connection, &Connection::beginTrans, &Connection::commitTrans, &Connection::rollbackTrans>;

}  // namespace odbc
