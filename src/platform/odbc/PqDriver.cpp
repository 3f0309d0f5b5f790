#include "platform/odbc/PqDriver.h"

#include "platform/core/Amount.h"
#include "platform/core/ErrorNumbers.h"
#include "platform/odbc/ConnectionString.h"
#include "platform/odbc/PostgresSession.h"
#include "platform/odbc/SentTexts.h"
#include "platform/odbc/TextValues.h"

#include <QDate>
#include <QHash>
#include <QDateTime>
#include <QTime>
#include <libpq-fe.h>
#include <malloc.h>
#include <utility>
#include <poll.h>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace odbc {
namespace {

// Type numbers of the server's catalogue (pg_type.oid), fixed since long ago.
enum PgType : Oid {
    kBool = 16, kBytea = 17, kChar = 18, kName = 19, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25,
    kOid = 26, kFloat4 = 700, kFloat8 = 701, kMoney = 790, kBpchar = 1042, kVarchar = 1043,
    kDate = 1082, kTime = 1083, kTimestamp = 1114, kTimestamptz = 1184, kTimetz = 1266,
    kNumeric = 1700, kVoid = 2278
};

// The ADO type of a server type, as psqlODBC (Unicode) describes it.
int adoTypeOf(Oid type) {
    switch (type) {
    case kBool: return adVarWChar;   // psqlODBC hands booleans over as "1"/"0" texts
    case kBytea: return adLongVarBinary;
    case kChar: case kBpchar: return adWChar;
    case kInt8: return adBigInt;
    case kInt2: return adSmallInt;
    case kInt4: case kOid: return adInteger;
    case kText: return adLongVarWChar;
    case kFloat4: return adSingle;
    case kFloat8: case kMoney: return adDouble;
    case kDate: return adDBDate;
    case kTime: case kTimetz: return adDBTime;
    case kTimestamp: case kTimestamptz: return adDBTimeStamp;
    case kNumeric: return adNumeric;
    default: return adVarWChar;
    }
}

// The declared size: characters of char(n)/varchar(n), digits of numeric(p, s).
int definedSizeOf(Oid type, int modifier) {
    switch (type) {
    case kBpchar: case kVarchar: return modifier > 4 ? modifier - 4 : (type == kBpchar ? 1 : 255);
    case kNumeric: return modifier > 4 ? ((modifier - 4) >> 16) & 0xffff : 28;
    case kText: return 8190;
    case kInt2: return 5;
    case kInt4: return 10;
    case kInt8: return 19;
    case kDate: return 10;
    case kTimestamp: case kTimestamptz: return 26;
    default: return 0;
    }
}

struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

bool connectionLostState(const QString& state) {
    return state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") ||
           state == QLatin1String("57P02") || state == QLatin1String("57P03");
}

// The provider error of a failed result (or of the session, when there is no result).
ProviderError errorOf(const PGresult* r, PGconn* conn) {
    ProviderError e;
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const char* primary = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    // Without the server's own state: 08S01 when the statement could not even be sent (no
    // result), 08006 when the session broke while the statement was under way.
    if (state) e.sqlState = QString::fromLatin1(state);
    else if (PQstatus(conn) == CONNECTION_BAD) e.sqlState = r ? QStringLiteral("08006") : QStringLiteral("08S01");
    else e.sqlState = QStringLiteral("HY000");
    e.description = primary ? QString::fromUtf8(primary)
                            : QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn)).trimmed();
    // A PL/pgSQL RAISE EXCEPTION is the stand-in's form of a server's user error 50000.
    e.nativeError = e.sqlState == QLatin1String("P0001") ? errnum::kServerUserError : 1;
    return e;
}

// One value of a row as the server's text: its bytes (followed by a NUL), or Null.
struct Value {
    const char* p;
    int n;
    bool null;
};

// Rows copied out of libpq's one-row results by the thread that reads them, so that libpq's
// memory is taken and given back on that one thread: each value's bytes and its NUL one after
// another, and where each one ends (negative for a Null, which takes no bytes).
class RowBatch {
public:
    explicit RowBatch(int columns) : columns_(columns) {}
    void add(const PGresult* r) {
        for (int c = 0; c < columns_; ++c) {
            const int n = PQgetlength(r, 0, c);
            const qint64 from = qint64(bytes_.size());
            if (n == 0 && PQgetisnull(r, 0, c)) {
                ends_.push_back(-from - 1);
                continue;
            }
            bytes_.resize(size_t(from + n + 1));
            std::memcpy(bytes_.data() + from, PQgetvalue(r, 0, c), size_t(n) + 1);
            ends_.push_back(from + n + 1);
        }
        ++rows_;
    }
    int rows() const { return rows_; }
    size_t bytes() const { return bytes_.size(); }
    void reserve(size_t bytes, size_t rows) {
        bytes_.reserve(bytes);
        ends_.reserve(rows * size_t(columns_));
    }
    Value value(int row, int c) const {
        const size_t i = size_t(row) * size_t(columns_) + size_t(c);
        if (ends_[i] < 0) return {"", 0, true};
        const qint64 from = i == 0 ? 0 : ends_[i - 1] < 0 ? -ends_[i - 1] - 1 : ends_[i - 1];
        return {bytes_.data() + from, int(ends_[i] - from - 1), false};
    }

private:
    int columns_;
    int rows_ = 0;
    std::vector<char, UnsetAllocator<char>> bytes_;
    std::vector<qint64> ends_;
};

// The rows of one result set, read into the typed columns as they arrive: in single-row mode
// the server sends the next rows while the ones already here are converted, and the result is
// never held whole twice (libpq's copy beside the recordset).
class ResultReader {
public:
    explicit ResultReader(const PGresult* r) {
        const int ncols = PQnfields(r);
        QList<Field> fields;
        bool allVoid = ncols > 0;
        for (int c = 0; c < ncols; ++c) {
            const Oid t = PQftype(r, c);
            Field f;
            f.name = QString::fromUtf8(PQfname(r, c));
            f.type = adoTypeOf(t);
            f.definedSize = definedSizeOf(t, PQfmod(r, c));
            fields.append(f);
            allVoid = allVoid && t == kVoid;
            types_.push_back(cellTypeOfField(f.type));
            reads_.push_back(t == kVoid ? Read::Null : t == kBool ? Read::Boolean : t == kBytea ? Read::Bytes
                                                                                 : Read::Typed);
        }
        // A function declared to return nothing still answers one row of type void: for the
        // client that is a statement without a result, as ADO gives a closed recordset.
        returnsNothing_ = allVoid;
        if (!returnsNothing_) writer_.emplace(std::move(fields));
    }

    // Every row of r, row by row (libpq keeps a result row by row).
    void add(const PGresult* r) {
        addRows(PQntuples(r), [r](int row, int c) {
            const int n = PQgetlength(r, row, c);
            // libpq answers a Null as an empty value: only those need asking.
            return Value{PQgetvalue(r, row, c), n, n == 0 && PQgetisnull(r, row, c)};
        });
    }
    // Every row of a batch the reading thread copied.
    void add(const RowBatch& b) {
        addRows(b.rows(), [&b](int row, int c) { return b.value(row, c); });
    }

    Recordset finish() { return returnsNothing_ ? Recordset() : writer_->finish(); }

private:
    template <class Get> void addRows(int nrows, Get get) {
        if (returnsNothing_) return;
        RecordsetWriter& out = *writer_;
        const int ncols = int(types_.size());
        for (int row = 0; row < nrows; ++row) {
            for (int c = 0; c < ncols; ++c) {
                Column& column = out[c];
                const auto [p, n, null] = get(row, c);
                const Read read = reads_[size_t(c)];
                if (null || read == Read::Null) {
                    column.appendNull();
                    continue;
                }
                switch (read) {
                case Read::Boolean:
                    column.appendText(*p == 't' ? u"1" : u"0");   // as psqlODBC hands it over
                    break;
                case Read::Bytes: {
                    size_t size = 0;
                    unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(p), &size);
                    if (!bytes) throw std::bad_alloc();
                    column.append(QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size)));
                    PQfreemem(bytes);
                    break;
                }
                case Read::Typed: case Read::Null:
                    text::append(column, types_[size_t(c)], p, n);
                    break;
                }
            }
            out.endRow();
        }
    }

    // How a column's text is read: by its type, or apart (void, booleans, escaped bytes).
    enum class Read : quint8 { Typed, Null, Boolean, Bytes };
    std::vector<CellType> types_;
    std::vector<Read> reads_;
    std::optional<RecordsetWriter> writer_;
    bool returnsNothing_ = false;
};

// The results of a statement, one by one. Once a result set turns out long, a thread of its own
// reads the rest off the connection while this one converts the rows already here, so that
// libpq's reading of each row and their conversion into columns take their time side by side.
// Until next() has answered false, the connection is the reading thread's alone.
class ResultStream {
public:
    // One of libpq's results (a row, a set's end, an error...) or rows the reading thread copied.
    struct Item {
        PGresult* result = nullptr;
        std::unique_ptr<RowBatch> rows;
    };

    explicit ResultStream(PGconn* conn) : conn_(conn) {}
    ~ResultStream() {
        if (!reader_.joinable()) {
            // Left before the end (only on an exception): the session is made ready all the same.
            while (PGresult* r = PQgetResult(conn_)) PQclear(r);
            return;
        }
        {
            std::lock_guard lock(mutex_);
            abandoned_ = true;
            drop(queue_);
        }
        space_.notify_one();
        reader_.join();
        drop(taken_);
    }

    bool next(Item& item) {
        if (!reader_.joinable()) {
            item = {PQgetResult(conn_), nullptr};
            if (item.result && PQresultStatus(item.result) == PGRES_SINGLE_TUPLE && ++rows_ == kRowsBeforeReader)
                reader_ = std::thread([this] { read(); });
            return item.result != nullptr;
        }
        if (taken_.empty()) {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return !queue_.empty() || done_; });
            if (queue_.empty()) {
                lock.unlock();
                reader_.join();
                if (error_) std::rethrow_exception(error_);
                return false;
            }
            std::swap(taken_, queue_);
            lock.unlock();
            space_.notify_one();
        }
        item = std::move(taken_.front());
        taken_.pop_front();
        return true;
    }

private:
    static constexpr int kRowsBeforeReader = 2000;   // shorter results are not worth a thread
    static constexpr int kBatch = 1024;              // rows handed over at a time
    static constexpr size_t kItemsAhead = 8;         // how far the reader may run ahead

    void read() {
        try {
            std::unique_ptr<RowBatch> batch;
            size_t lastBytes = 0;   // the size of the batch before: the next one is likely alike
            bool inSet = true;      // the reader starts amid a result set's rows
            for (;;) {
                Result r(PQgetResult(conn_));
                const bool row = r && PQresultStatus(r.get()) == PGRES_SINGLE_TUPLE;
                if (row && inSet) {
                    if (!batch) {
                        batch = std::make_unique<RowBatch>(PQnfields(r.get()));
                        batch->reserve(lastBytes + lastBytes / 8, kBatch);
                    }
                    batch->add(r.get());
                    if (batch->rows() == kBatch) {
                        lastBytes = batch->bytes();
                        hand({nullptr, std::move(batch)});
                    }
                    continue;
                }
                if (batch) hand({nullptr, std::move(batch)});
                // A set's first row goes over as it came, with the set's columns.
                inSet = row;
                if (!r) break;
                hand({r.release(), nullptr});
            }
        } catch (...) {
            // Out of memory here: the rest is read and let go, and the failure raised over there.
            error_ = std::current_exception();
            while (PGresult* r = PQgetResult(conn_)) PQclear(r);
        }
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        ready_.notify_one();
    }

    void hand(Item item) {
        {
            std::unique_lock lock(mutex_);
            space_.wait(lock, [this] { return queue_.size() < kItemsAhead || abandoned_; });
            if (abandoned_) {
                if (item.result) PQclear(item.result);
                return;
            }
            queue_.push_back(std::move(item));
        }
        ready_.notify_one();
    }

    static void drop(std::deque<Item>& items) {
        for (Item& i : items)
            if (i.result) PQclear(i.result);
        items.clear();
    }

    PGconn* conn_;
    int rows_ = 0;
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable ready_, space_;
    std::deque<Item> queue_;
    bool done_ = false, abandoned_ = false;
    std::exception_ptr error_;   // the reader's own failure, raised by next()
    std::deque<Item> taken_;   // items taken over from the queue, this thread's own
};

// A parameter value as the server reads it in text form; bytes go in binary form.
struct ParamText {
    QByteArray bytes;
    bool null = false;
    bool binary = false;
};

ParamText paramText(const QVariant& v, Oid declared) {
    ParamText p;
    if (!v.isValid() || v.isNull()) {
        p.null = true;
        return p;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        p.bytes = declared == kBool ? (v.toBool() ? "true" : "false") : (v.toBool() ? "1" : "0");
        break;
    case QMetaType::Double: case QMetaType::Float:
        p.bytes = QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        break;
    case QMetaType::QDate:
        p.bytes = v.toDate().toString(Qt::ISODate).toLatin1();
        break;
    case QMetaType::QDateTime:
        p.bytes = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
        break;
    case QMetaType::QTime:
        p.bytes = v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
        break;
    case QMetaType::QByteArray:
        p.bytes = v.toByteArray();
        p.binary = true;
        break;
    default:
        if (v.metaType() == QMetaType::fromType<Amount>())
            p.bytes = v.value<Amount>().format(AmountStyle::Invariant, 4).toLatin1();
        else
            p.bytes = v.toString().toUtf8();
        break;
    }
    return p;
}

class PqPrepared;

class PqDriver : public Driver, public std::enable_shared_from_this<PqDriver> {
public:
    ~PqDriver() override { close(); }

    void open(const QString& cs, int loginTimeout) override {
        close();
        inTransaction_ = false;
        beginPending_ = false;
        savepoint_ = false;
        readOnly_ = 0;
        // The connection string in its ODBC form (Server, Port, Database, Uid, Pwd).
        const QByteArray host = connectionStringValue(cs, QStringLiteral("Server")).toUtf8();
        const QByteArray port = connectionStringValue(cs, QStringLiteral("Port")).toUtf8();
        const QByteArray db = connectionStringValue(cs, QStringLiteral("Database")).toUtf8();
        const QByteArray user = connectionStringValue(cs, QStringLiteral("Uid")).toUtf8();
        const QByteArray password = connectionStringValue(cs, QStringLiteral("Pwd")).toUtf8();
        const QByteArray timeout = QByteArray::number(std::max(loginTimeout, 2));
        // The session's terms hold from its start, whatever the login's defaults say.
        const QByteArray options = postgresStartupOptions().toUtf8();
        const char* keys[] = {"host", "port", "dbname", "user", "password", "connect_timeout",
                              "client_encoding", "options", nullptr};
        const char* values[] = {host.constData(), port.constData(), db.constData(), user.constData(),
                                password.constData(), timeout.constData(), "UTF8", options.constData(), nullptr};
        PGconn* c = PQconnectdbParams(keys, values, 0);
        if (PQstatus(c) != CONNECTION_OK) {
            ProviderError e{1, QStringLiteral("08001"), QString::fromUtf8(PQerrorMessage(c)).trimmed()};
            PQfinish(c);
            throw DriverError({e});
        }
        // And those the start cannot set: the server's time zone, the login's own role.
        for (const QString& statement : postgresSessionStatements()) {
            Result r(PQexec(c, statement.toUtf8().constData()));
            if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) {
                const ProviderError e = errorOf(r.get(), c);
                r.reset();
                PQfinish(c);
                throw DriverError({e});
            }
        }
        // The server's notices (RAISE NOTICE) are not errors, and not for the console.
        PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
        conn_ = c;
        dead_ = false;
    }

    void close() override {
        if (conn_) {
            drainPending();
            PQfinish(conn_);
            conn_ = nullptr;
        }
        ++generation_;
        probedAtUse_ = ~quint64(0);
    }

    bool isOpen() const override {
        if (!conn_ || dead_ || PQstatus(conn_) != CONNECTION_OK) return false;
        // A statement asks several times on its way (the connection object, the command) before
        // it is sent: the socket is looked at once per use of the session, the other askings
        // within a moment of that look get its answer. A load of many short calls spends no
        // system call on them.
        const auto agora = std::chrono::steady_clock::now();
        if (probedAtUse_ == uses_ && agora - probedAt_ < std::chrono::milliseconds(2)) return true;
        // A session the server ended while it sat idle (a restart, an administrator's command)
        // has said so on its socket: its last message, then the end. Read what is there, without
        // waiting, so that the session reads as closed before anything is sent on it.
        for (int i = 0; i < 4; ++i) {
            pollfd p{PQsocket(conn_), POLLIN, 0};
            if (poll(&p, 1, 0) <= 0) break;
            if (!PQconsumeInput(conn_)) break;
            while (PGnotify* n = PQnotifies(conn_)) PQfreemem(n);
        }
        if (PQstatus(conn_) != CONNECTION_OK) return false;
        probedAtUse_ = uses_;
        probedAt_ = agora;
        return true;
    }

    // The transaction begins on the server with its first statement, in the same round trip
    // (as the ODBC drivers begin it): a transaction that sends nothing costs nothing.
    void beginTransaction() override {
        need();
        inTransaction_ = true;
        beginPending_ = true;
        savepoint_ = false;
        readOnly_ = 0;
    }
    void commit() override {
        inTransaction_ = false;
        savepoint_ = false;
        readOnly_ = 0;
        if (std::exchange(beginPending_, false)) return;
        // A transaction in which a statement failed answers COMMIT with a rollback, silently:
        // that is a failure, not a success.
        if (command("COMMIT") == "ROLLBACK")
            throw DriverError({ProviderError{1, QStringLiteral("40000"),
                QStringLiteral("The transaction was rolled back: a statement in it had failed.")}});
    }
    void rollback() override {
        inTransaction_ = false;
        savepoint_ = false;
        readOnly_ = 0;
        if (std::exchange(beginPending_, false)) return;
        command("ROLLBACK");
    }

    // A text goes by the extended protocol, which takes one statement and no more: a text of two
    // is the server's refusal, whatever a reader before it made of it. Inside a transaction the
    // statement's savepoint (and the pending BEGIN) go pipelined before it, in the same round trip.
    ExecResult execute(const QString& sql) override {
        need();
        recordSentText(sql, "libpq");
        const QByteArray texto = sql.toUtf8();
        return inPipeline([&] {
            return PQsendQueryParams(conn_, texto.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) != 0;
        });
    }

    // A savepoint of its own, made read-only; the statements' savepoints nest in it (the one of
    // the statement before is let go first, as the next statement would). Its end goes back to
    // it, which takes back whatever ran since and the read-only mode with it, and lets it go.
    bool beginReadOnly() override {
        need();
        if (!inTransaction_) return false;
        QList<QByteArray> c;
        if (beginPending_) c << "BEGIN";
        if (savepoint_) c << "RELEASE SAVEPOINT zel_instrucao";
        c << "SAVEPOINT zel_leitura" << "SET TRANSACTION READ ONLY";
        try {
            command(c.join("; ").constData());
        } catch (...) {
            if (conn_ && PQtransactionStatus(conn_) != PQTRANS_IDLE) beginPending_ = false;
            throw;
        }
        beginPending_ = false;
        savepoint_ = false;
        ++readOnly_;
        return true;
    }
    void endReadOnly() override {
        if (readOnly_ == 0) return;
        --readOnly_;
        // The savepoint of the last statement read goes with it: the next statement takes its own.
        savepoint_ = false;
        command("ROLLBACK TO SAVEPOINT zel_leitura; RELEASE SAVEPOINT zel_leitura");
    }

    // Inside a transaction a statement that fails takes back only what it did itself, as the
    // ODBC drivers do (and SQL Server): the statements before it stay, and COMMIT keeps them.
    // The server would otherwise abort the whole transaction at the first failure. Each
    // statement has a savepoint of its own; the previous one is let go only when the next is
    // taken (in the same round trip), and COMMIT lets the last one go.
    template <class F> auto statementLevel(F&& f) -> decltype(f()) {
        if (!inTransaction_) return f();
        command(beforeStatement().constData());
        try {
            auto r = f();
            afterStatement();
            return r;
        } catch (...) {
            takeStatementBack();
            throw;
        }
    }

    // A prepared statement run with its values. Inside a transaction its savepoint (and the
    // pending BEGIN) go in the same round trip, pipelined before it: a call inside a transaction
    // costs the server's answer once, as outside one.
    ExecResult executePrepared(const QByteArray& name, int count, const char* const* values, const int* lengths,
                               const int* formats) {
        need();
        return inPipeline([&] {
            return PQsendQueryPrepared(conn_, name.constData(), count, values, lengths, formats, 0) != 0;
        });
    }

    // Sends one statement ('enviar' queues it) and reads its answer. Outside a transaction alone;
    // inside one, in pipeline mode after the commands that go before it, all in one round trip.
    template <class F> ExecResult inPipeline(F&& enviar) {
        if (!inTransaction_) {
            if (!enviar()) failSession();
            return collect();
        }
        const QList<QByteArray> antes = commandsBeforeStatement();
        if (!PQenterPipelineMode(conn_)) failSession();
        bool enviado = true;
        for (const QByteArray& c : antes)
            enviado = enviado && PQsendQueryParams(conn_, c.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        enviado = enviado && enviar() && PQpipelineSync(conn_);
        if (!enviado) {
            const ProviderError e = errorOf(nullptr, conn_);
            endPipeline();
            if (PQstatus(conn_) == CONNECTION_BAD) dead_ = true;
            throw DriverError({e});
        }
        // The commands before the statement answer nothing the caller reads; a failure of one of
        // them is the statement's (the server skipped it).
        std::optional<ProviderError> falhaAntes;
        for (qsizetype i = 0; i < antes.size(); ++i) {
            while (PGresult* r = PQgetResult(conn_)) {
                if (!falhaAntes && PQresultStatus(r) != PGRES_COMMAND_OK) falhaAntes = errorOf(r, conn_);
                PQclear(r);
            }
        }
        try {
            if (falhaAntes) {
                while (PGresult* r = PQgetResult(conn_)) PQclear(r);
                if (PQstatus(conn_) == CONNECTION_BAD || connectionLostState(falhaAntes->sqlState)) dead_ = true;
                throw DriverError({*falhaAntes});
            }
            ExecResult r = collect();
            endPipeline();
            afterStatement();
            return r;
        } catch (...) {
            endPipeline();
            takeStatementBack();
            throw;
        }
    }

    // A prepared call sent without waiting for its answer (outside a transaction only: inside
    // one, false, and the caller runs it as any other).
    bool sendPrepared(const QByteArray& name, int count, const char* const* values, const int* lengths,
                      const int* formats) {
        need();
        if (inTransaction_) return false;
        if (!PQsendQueryPrepared(conn_, name.constData(), count, values, lengths, formats, 0)) failSession();
        pending_ = name;
        return true;
    }
    // Reads the answer of the call sent without waiting, if any; its failure is kept for the
    // statement that sent it.
    void drainPending() {
        if (pending_.isEmpty() || !conn_) return;
        const QByteArray name = std::exchange(pending_, QByteArray());
        std::optional<ProviderError> error;
        while (PGresult* r = PQgetResult(conn_)) {
            const ExecStatusType st = PQresultStatus(r);
            if (!error && st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_EMPTY_QUERY)
                error = errorOf(r, conn_);
            PQclear(r);
        }
        if (!error && PQstatus(conn_) == CONNECTION_BAD) error = errorOf(nullptr, conn_);
        if (error) {
            if (PQstatus(conn_) == CONNECTION_BAD || connectionLostState(error->sqlState)) dead_ = true;
            pendingErrors_.insert(name, *error);
        }
    }
    // The answer of a call this statement sent without waiting: its failure raised.
    void finishPending(const QByteArray& name) {
        if (pending_ == name) drainPending();
        if (auto it = pendingErrors_.find(name); it != pendingErrors_.end()) {
            const ProviderError e = it.value();
            pendingErrors_.erase(it);
            throw DriverError({e});
        }
    }

    std::unique_ptr<PreparedStatement> prepare(const QString& sql) override;

    QString dbmsName() const override { return QStringLiteral("PostgreSQL"); }

    PGconn* conn() { need(); return conn_; }
    unsigned generation() const { return generation_; }
    QByteArray nextStatementName() { return "zel_" + QByteArray::number(++statements_); }

    // The results of the statement just sent: the first one with columns, and the count of the
    // first without. Every result is read, so that the session is ready for the next one.
    ExecResult collect() {
        PQsetSingleRowMode(conn_);
        ExecResult out;
        bool haveRows = false;
        std::optional<ProviderError> error;
        std::exception_ptr failure;          // our own, while reading rows: raised once drained
        std::optional<ResultReader> reader;  // the result set being kept
        bool inSet = false;                  // rows of a result set are arriving
        Result failed;                       // the first failure's result
        ResultStream results(conn_);
        for (ResultStream::Item item; results.next(item);) {
            if (item.rows) {
                // More rows of the set under way, copied by the reading thread.
                if (reader) {
                    try {
                        reader->add(*item.rows);
                    } catch (...) {
                        failure = std::current_exception();
                        reader.reset();
                    }
                }
                continue;
            }
            Result r(item.result);
            switch (PQresultStatus(r.get())) {
            case PGRES_SINGLE_TUPLE:
            case PGRES_TUPLES_OK: {
                // One row at a time, then the set's end (all its rows at once outside single-row mode).
                if (!inSet && !haveRows && !failed && !failure) reader.emplace(r.get());
                inSet = true;
                if (reader) {
                    try {
                        reader->add(r.get());
                    } catch (...) {
                        failure = std::current_exception();
                        reader.reset();
                    }
                }
                if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) break;
                inSet = false;
                if (reader) {
                    out.recordset = reader->finish();
                    reader.reset();
                    if (!out.recordset.isOpen()) out.affected = std::atoll(PQcmdTuples(r.get()));
                    takeAffectedCount(out);
                    haveRows = true;
                    releaseResultMemory(r);
                }
                break;
            }
            case PGRES_COMMAND_OK:
                if (!haveRows && out.affected < 0 && *PQcmdTuples(r.get()))
                    out.affected = std::atoll(PQcmdTuples(r.get()));
                break;
            case PGRES_EMPTY_QUERY:
                break;
            default:
                // Rows already read of a set that failed on its way are not a result.
                reader.reset();
                inSet = false;
                if (!failed) failed = std::move(r);
                break;
            }
        }
        // Read only now: while results were arriving the connection was the reading thread's.
        if (failed) error = errorOf(failed.get(), conn_);
        if (PQstatus(conn_) == CONNECTION_BAD) dead_ = true;
        if (error) {
            if (connectionLostState(error->sqlState)) dead_ = true;
            throw DriverError({*error});
        }
        if (failure) std::rethrow_exception(failure);
        return out;
    }

    [[noreturn]] void failSession() {
        const ProviderError e = errorOf(nullptr, conn_);
        if (PQstatus(conn_) == CONNECTION_BAD) dead_ = true;
        throw DriverError({e});
    }

private:
    PGconn* conn_ = nullptr;
    bool dead_ = false;
    bool inTransaction_ = false;
    bool beginPending_ = false;   // BEGIN goes out with the transaction's first statement
    bool savepoint_ = false;      // the last statement's savepoint is still there
    int readOnly_ = 0;            // read-only savepoints open (beginReadOnly)
    unsigned generation_ = 0;
    quint64 statements_ = 0;
    // The session's uses (anything sent), and the use and time of the last probe of its socket
    // that found it open.
    quint64 uses_ = 0;
    mutable quint64 probedAtUse_ = ~quint64(0);
    mutable std::chrono::steady_clock::time_point probedAt_;
    // The statement whose answer has not been read yet, and the failures read for statements
    // that have not asked for them yet.
    QByteArray pending_;
    QHash<QByteArray, ProviderError> pendingErrors_;

    void need() {
        if (!conn_) throw DriverError({ProviderError{0, "08003", "Connection not open"}});
        drainPending();
        ++uses_;
    }
    // The commands that go before a statement inside a transaction:
    // the pending BEGIN, the release of the last statement's savepoint, this one's savepoint.
    QList<QByteArray> commandsBeforeStatement() const {
        QList<QByteArray> c;
        if (beginPending_) c << "BEGIN";
        if (savepoint_) c << "RELEASE SAVEPOINT zel_instrucao";
        c << "SAVEPOINT zel_instrucao";
        return c;
    }
    QByteArray beforeStatement() {
        return commandsBeforeStatement().join("; ");
    }
    // Reads what is left of a pipeline up to its end and leaves pipeline mode; a session that
    // was lost meanwhile is marked so.
    void endPipeline() {
        if (PQpipelineStatus(conn_) == PQ_PIPELINE_OFF) return;
        for (int vazios = 0; vazios < 2 && PQstatus(conn_) == CONNECTION_OK;) {
            PGresult* r = PQgetResult(conn_);
            if (!r) {
                ++vazios;
                continue;
            }
            vazios = 0;
            const bool fim = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
            PQclear(r);
            if (fim) break;
        }
        if (!PQexitPipelineMode(conn_) || PQstatus(conn_) == CONNECTION_BAD) dead_ = true;
    }
    void afterStatement() {
        beginPending_ = false;
        savepoint_ = true;
    }
    // After a failed statement: back to its savepoint, which stays for the next one to let go.
    // When the commands before it did not run either, there is nothing to take back.
    void takeStatementBack() {
        if (dead_ || !conn_ || PQstatus(conn_) != CONNECTION_OK) return;
        const PGTransactionStatusType estado = PQtransactionStatus(conn_);
        if (estado == PQTRANS_IDLE) return;   // not even the BEGIN ran
        beginPending_ = false;
        try {
            command("ROLLBACK TO SAVEPOINT zel_instrucao");
            savepoint_ = true;
        } catch (const DriverError&) {
            // The statement's own failure is the one the caller must see.
        }
    }
    // A statement without rows; answers its command tag.
    QByteArray command(const char* sql) {
        need();
        Result r(PQexec(conn_, sql));
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
            const ProviderError e = errorOf(r.get(), conn_);
            if (PQstatus(conn_) == CONNECTION_BAD || connectionLostState(e.sqlState)) dead_ = true;
            throw DriverError({e});
        }
        return QByteArray(PQcmdStatus(r.get()));
    }
    // libpq keeps a large result in many small blocks; once they are freed, their memory goes
    // back to the system instead of staying with the process beside the recordset.
    static void releaseResultMemory(Result& r) {
        const bool large = PQresultMemorySize(r.get()) > 32 * 1024 * 1024;
        r.reset();
        if (large) malloc_trim(0);
    }
};

class PqPrepared : public PreparedStatement {
public:
    PqPrepared(std::shared_ptr<PqDriver> d, QString text) : d_(std::move(d)), text_(std::move(text)) {
        gen_ = d_->generation();
        name_ = d_->nextStatementName();
        const QString servidor = postgresText(text_);
        recordSentText(servidor, "libpq");
        const QByteArray sql = servidor.toUtf8();
        PGconn* c = d_->conn();
        Result r(PQprepare(c, name_.constData(), sql.constData(), 0, nullptr));
        if (!r) d_->failSession();
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) throw DriverError({errorOf(r.get(), c)});
        Result described(PQdescribePrepared(c, name_.constData()));
        if (!described) d_->failSession();
        if (PQresultStatus(described.get()) != PGRES_COMMAND_OK)
            throw DriverError({errorOf(described.get(), c)});
        for (int i = 0; i < PQnparams(described.get()); ++i) types_.push_back(PQparamtype(described.get(), i));
    }
    ~PqPrepared() override {
        if (isValid()) PQclear(PQexec(d_->conn(), ("DEALLOCATE " + name_).constData()));
    }
    QString text() const override { return text_; }
    bool isValid() const override { return d_->generation() == gen_ && d_->isOpen(); }
    int parameterCount() override { return int(types_.size()); }
    ParamInfo parameter(int index) override {
        if (index < 0 || index >= parameterCount())
            throw DriverError({ProviderError{0, "07009", QStringLiteral("Invalid parameter index %1").arg(index + 1)}});
        ParamInfo p;
        p.type = adoTypeOf(types_[size_t(index)]);
        return p;
    }
    ExecResult execute(const QList<QVariant>& values) override {
        const Valores v = valores(values);
        return d_->executePrepared(name_, int(v.texts.size()), v.pointers.data(), v.lengths.data(), v.formats.data());
    }
    void send(const QList<QVariant>& values) override {
        const Valores v = valores(values);
        if (!d_->sendPrepared(name_, int(v.texts.size()), v.pointers.data(), v.lengths.data(), v.formats.data()))
            d_->executePrepared(name_, int(v.texts.size()), v.pointers.data(), v.lengths.data(), v.formats.data());
    }
    void finish() override { d_->finishPending(name_); }

private:
    struct Valores {
        std::vector<ParamText> texts;
        std::vector<const char*> pointers;
        std::vector<int> lengths, formats;
    };
    Valores valores(const QList<QVariant>& values) {
        if (!isValid()) throw DriverError({ProviderError{0, "08003", QStringLiteral("Connection not open")}});
        if (values.size() != parameterCount())
            throw DriverError({ProviderError{0, "07002", QStringLiteral("COUNT field incorrect")}});
        Valores v;
        for (int i = 0; i < values.size(); ++i) v.texts.push_back(paramText(values[i], types_[size_t(i)]));
        for (const ParamText& p : v.texts) {
            v.pointers.push_back(p.null ? nullptr : p.bytes.constData());
            v.lengths.push_back(int(p.bytes.size()));
            v.formats.push_back(p.binary ? 1 : 0);
        }
        return v;
    }

    std::shared_ptr<PqDriver> d_;
    QString text_;
    QByteArray name_;
    std::vector<Oid> types_;
    unsigned gen_ = 0;
};

std::unique_ptr<PreparedStatement> PqDriver::prepare(const QString& sql) {
    need();
    return statementLevel([&] { return std::make_unique<PqPrepared>(shared_from_this(), sql); });
}

}  // namespace

std::shared_ptr<Driver> createPqDriver(const ConnectionKey&) { return std::make_shared<PqDriver>(); }

}  // namespace odbc
