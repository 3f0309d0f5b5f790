#include "platform/odbc/OdbcDriver.h"
#include "platform/core/Amount.h"
#include "platform/core/ErrorNumbers.h"
#include "platform/odbc/PostgresSession.h"
#include "platform/odbc/SentTexts.h"
#include "platform/odbc/TextValues.h"

#include <sql.h>
#include <sqlext.h>

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <atomic>
#include <cstring>
#include <ctime>
#include <malloc.h>
#include <mutex>

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC must use 16-bit SQLWCHAR");

namespace odbc {
namespace {

SQLHENV environment() {
    static SQLHENV env = [] {
        // Every date read becomes a local QDateTime; without TZ set, the C library looks at
        // /etc/localtime again for each one, which costs more than reading the row.
        if (qEnvironmentVariableIsEmpty("TZ")) {
            qputenv("TZ", ":/etc/localtime");
            tzset();
        }
        SQLHENV h = SQL_NULL_HENV;
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h);
        SQLSetEnvAttr(h, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return h;
    }();
    return env;
}

std::u16string wide(const QString& s) { return s.toStdU16String(); }
SQLWCHAR* wptr(std::u16string& s) { return reinterpret_cast<SQLWCHAR*>(s.data()); }

// The texts with which the client library under the driver reports a session that was no longer
// there when a statement went out (the server had ended it, or was still ending it), under a
// state of the driver's own (HY000, "general error"). Such a statement never ran: autocommit
// gives nothing of it to the base, and a transaction is gone with its session.
bool sessionGoneText(const QString& message) {
    static const char* const texts[] = {"server closed the connection unexpectedly", "no connection to the server",
                                        "could not send data to server", "connection dead",
                                        "terminating connection due to administrator command"};
    for (const char* t : texts)
        if (message.contains(QLatin1String(t), Qt::CaseInsensitive)) return true;
    return false;
}

bool connectionState(const QString& state) {
    return state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") ||
           state == QLatin1String("57P02") || state == QLatin1String("57P03");
}

QList<ProviderError> diagnostics(SQLSMALLINT type, SQLHANDLE h) {
    QList<ProviderError> out;
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR state[6] = {0};
        SQLINTEGER native = 0;
        SQLWCHAR msg[4096];
        SQLSMALLINT len = 0;
        SQLRETURN r = SQLGetDiagRecW(type, h, i, state, &native, msg, SQLSMALLINT(std::size(msg)), &len);
        if (r != SQL_SUCCESS && r != SQL_SUCCESS_WITH_INFO) break;
        ProviderError e;
        e.sqlState = QString::fromUtf16(reinterpret_cast<const char16_t*>(state), 5);
        e.description = cleanDriverMessage(QString::fromUtf16(
            reinterpret_cast<const char16_t*>(msg), std::min<int>(len, int(std::size(msg)) - 1)));
        // A PL/pgSQL RAISE EXCEPTION is the stand-in's form of a server's user error 50000:
        // the procedure's own message, which the client shows as it stands.
        e.nativeError = e.sqlState == QLatin1String("P0001") ? errnum::kServerUserError : qint32(native);
        // Said as what it is, the loss of the session, as the libpq path says it.
        // (Only under the general states: a server's own error keeps its state, whatever its text.)
        if ((e.sqlState == QLatin1String("HY000") || e.sqlState.trimmed().isEmpty()) && sessionGoneText(e.description))
            e.sqlState = QStringLiteral("08S01");
        out.append(e);
    }
    return out;
}

bool connectionLost(const QList<ProviderError>& errors) {
    for (const auto& e : errors)
        if (connectionState(e.sqlState)) return true;
    return false;
}

int adoTypeOf(SQLSMALLINT sqlType) {
    switch (sqlType) {
        case SQL_CHAR: return adChar;
        case SQL_VARCHAR: return adVarChar;
        case SQL_LONGVARCHAR: return adLongVarChar;
        case SQL_WCHAR: return adWChar;
        case SQL_WVARCHAR: return adVarWChar;
        case SQL_WLONGVARCHAR: return adLongVarWChar;
        case SQL_SMALLINT: return adSmallInt;
        case SQL_INTEGER: return adInteger;
        case SQL_BIGINT: return adBigInt;
        case SQL_TINYINT: return adTinyInt;
        case SQL_BIT: return adBoolean;
        case SQL_NUMERIC: return adNumeric;
        case SQL_DECIMAL: return adDecimal;
        case SQL_REAL: return adSingle;
        case SQL_FLOAT:
        case SQL_DOUBLE: return adDouble;
        case SQL_TYPE_DATE:
        case SQL_DATE: return adDBDate;
        case SQL_TYPE_TIME:
        case SQL_TIME: return adDBTime;
        case SQL_TYPE_TIMESTAMP:
        case SQL_TIMESTAMP: return adDBTimeStamp;
        case SQL_BINARY: return adBinary;
        case SQL_VARBINARY: return adVarBinary;
        case SQL_LONGVARBINARY: return adLongVarBinary;
        default: return adVarWChar;
    }
}

SQLSMALLINT sqlTypeOf(int ado) {
    switch (ado) {
        case adChar: return SQL_CHAR;
        case adVarChar: return SQL_VARCHAR;
        case adLongVarChar: return SQL_LONGVARCHAR;
        case adWChar: return SQL_WCHAR;
        case adLongVarWChar: return SQL_WLONGVARCHAR;
        case adSmallInt: return SQL_SMALLINT;
        case adInteger: return SQL_INTEGER;
        case adBigInt: return SQL_BIGINT;
        case adTinyInt: return SQL_TINYINT;
        case adBoolean: return SQL_BIT;
        case adNumeric: return SQL_NUMERIC;
        case adDecimal: return SQL_DECIMAL;
        case adSingle: return SQL_REAL;
        case adDouble:
        case adCurrency: return SQL_DOUBLE;
        case adDBDate: return SQL_TYPE_DATE;
        case adDBTime: return SQL_TYPE_TIME;
        case adDate:
        case adDBTimeStamp: return SQL_TYPE_TIMESTAMP;
        case adBinary: return SQL_BINARY;
        case adVarBinary: return SQL_VARBINARY;
        case adLongVarBinary: return SQL_LONGVARBINARY;
        default: return SQL_WVARCHAR;
    }
}

class Stmt {
public:
    explicit Stmt(SQLHDBC dbc) { SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h); }
    ~Stmt() { if (h) SQLFreeHandle(SQL_HANDLE_STMT, h); }
    SQLHSTMT h = SQL_NULL_HSTMT;
};

void check(SQLRETURN r, SQLSMALLINT type, SQLHANDLE h, bool* lost = nullptr) {
    if (r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO || r == SQL_NO_DATA) return;
    auto errors = diagnostics(type, h);
    if (errors.isEmpty())
        errors.append(ProviderError{0, QStringLiteral("HY000"), QStringLiteral("ODBC call failed (%1)").arg(r)});
    if (lost && connectionLost(errors)) *lost = true;
    throw DriverError(errors);
}

QString readText(SQLHSTMT h, SQLUSMALLINT col, bool& isNull) {
    SQLWCHAR buf[1024];
    SQLLEN ind = 0;
    SQLRETURN r = SQLGetData(h, col, SQL_C_WCHAR, buf, sizeof(buf), &ind);
    check(r, SQL_HANDLE_STMT, h);
    if (ind == SQL_NULL_DATA) { isNull = true; return {}; }
    isNull = false;
    const int cap = int(std::size(buf)) - 1;
    if (ind != SQL_NO_TOTAL && ind / SQLLEN(sizeof(SQLWCHAR)) <= cap)
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(buf), int(ind / sizeof(SQLWCHAR)));
    // Longer than the buffer: gather the rest chunk by chunk.
    QString out = QString::fromUtf16(reinterpret_cast<const char16_t*>(buf), cap);
    for (;;) {
        r = SQLGetData(h, col, SQL_C_WCHAR, buf, sizeof(buf), &ind);
        if (r == SQL_NO_DATA) break;
        check(r, SQL_HANDLE_STMT, h);
        int n = (ind == SQL_NO_TOTAL || ind / SQLLEN(sizeof(SQLWCHAR)) > cap) ? cap : int(ind / sizeof(SQLWCHAR));
        out += QString::fromUtf16(reinterpret_cast<const char16_t*>(buf), n);
        if (r == SQL_SUCCESS) break;
    }
    return out;
}


// ---- block fetch: rows come 256 at a time into bound buffers, each column in the C type that
// costs least for its values: whole numbers and floating point in their own type, converted by
// the driver; exact numbers, dates and times as the driver's narrow text (ASCII digits, read
// here exactly as before); texts as the driver's wide text, or as its narrow text where that
// is the server's UTF-8 unchanged (see OdbcDriver::narrowTextIsUtf8), which spares the driver a
// conversion and an allocation per value. Each value goes from its buffer straight into its
// column, which costs far less than one driver call per cell.

std::atomic<bool> textsReadWide{false};   // setTextsReadWide

constexpr SQLULEN kRowset = 256;
constexpr int kStreamRows = 4096;          // rows a driver reading through a cursor holds at once
constexpr qint64 kCellsToTrim = 1 << 23;   // a result this large gives its driver's memory back

enum class Binding : quint8 { Wide, Narrow, Utf8, Integer, Real };

struct BoundColumn {
    Binding binding = Binding::Wide;
    SQLLEN capacity = 0;            // text: characters, terminator excluded
    SQLLEN stride = 0;              // bytes per row
    std::vector<char> data;         // kRowset * stride
    std::vector<SQLLEN> ind;        // kRowset
};

Binding bindingOf(CellType t, bool utf8Text) {
    switch (t) {
        case CellType::Int32: case CellType::Int64: return Binding::Integer;
        case CellType::Double: return Binding::Real;
        // Not in the ODBC date types: psqlODBC hands an infinite day over as today and an infinite
        // moment as the last second of 9999, where its text says what it is (read as Null).
        case CellType::Amount: case CellType::Date: case CellType::DateTime: case CellType::Time: return Binding::Narrow;
        case CellType::Text: return utf8Text ? Binding::Utf8 : Binding::Wide;
        default: return Binding::Wide;
    }
}

void fetchBlocks(SQLHSTMT h, const QList<Field>& fields, const std::vector<CellType>& types,
                 RecordsetWriter& out, bool utf8Text) {
    const int ncols = fields.size();
    std::vector<BoundColumn> cols(ncols);
    SQLULEN fetched = 0;
    std::vector<SQLUSMALLINT> status(kRowset);
    check(SQLSetStmtAttr(h, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0), SQL_HANDLE_STMT, h);
    check(SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kRowset), 0), SQL_HANDLE_STMT, h);
    check(SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0), SQL_HANDLE_STMT, h);
    check(SQLSetStmtAttr(h, SQL_ATTR_ROW_STATUS_PTR, status.data(), 0), SQL_HANDLE_STMT, h);
    for (int c = 0; c < ncols; ++c) {
        BoundColumn& b = cols[c];
        b.binding = bindingOf(types[c], utf8Text);
        SQLSMALLINT cType = SQL_C_WCHAR;
        switch (b.binding) {
            case Binding::Integer: cType = SQL_C_SBIGINT; b.stride = sizeof(qint64); break;
            case Binding::Real: cType = SQL_C_DOUBLE; b.stride = sizeof(double); break;
            case Binding::Narrow:
                // A date and time with its fraction and era, or a number of the declared digits.
                b.capacity = std::clamp<SQLLEN>(fields[c].definedSize + 3, 40, 254);
                cType = SQL_C_CHAR;
                b.stride = b.capacity + 1;
                break;
            case Binding::Utf8:
                // Up to four bytes a character.
                b.capacity = std::clamp<SQLLEN>(fields[c].definedSize, 1, 254) * 4;
                cType = SQL_C_CHAR;
                b.stride = b.capacity + 1;
                break;
            case Binding::Wide:
                b.capacity = types[c] == CellType::Text || types[c] == CellType::Empty
                                 ? std::clamp<SQLLEN>(fields[c].definedSize, 1, 254)
                                 : 64;
                b.stride = (b.capacity + 1) * SQLLEN(sizeof(char16_t));
                break;
        }
        b.data.resize(size_t(kRowset) * size_t(b.stride));
        b.ind.resize(kRowset);
        check(SQLBindCol(h, SQLUSMALLINT(c + 1), cType, b.data.data(), b.stride, b.ind.data()), SQL_HANDLE_STMT, h);
    }
    for (;;) {
        SQLRETURN r = SQLFetchScroll(h, SQL_FETCH_NEXT, 0);
        if (r == SQL_NO_DATA) break;
        check(r, SQL_HANDLE_STMT, h);
        for (SQLULEN i = 0; i < fetched; ++i) {
            for (int c = 0; c < ncols; ++c) {
                BoundColumn& b = cols[c];
                const SQLLEN ind = b.ind[i];
                if (ind == SQL_NULL_DATA || types[c] == CellType::Empty) {
                    out[c].appendNull();
                    continue;
                }
                const char* cell = b.data.data() + i * size_t(b.stride);
                if (b.binding == Binding::Integer) {
                    qint64 v;
                    std::memcpy(&v, cell, sizeof v);
                    if (types[c] == CellType::Int32) out[c].appendInt32(qint32(v));
                    else out[c].appendInt64(v);
                    continue;
                }
                if (b.binding == Binding::Real) {
                    double v;
                    std::memcpy(&v, cell, sizeof v);
                    out[c].appendDouble(v);
                    continue;
                }
                const SQLLEN unit = b.binding == Binding::Wide ? SQLLEN(sizeof(char16_t)) : 1;
                const SQLLEN len = ind == SQL_NO_TOTAL ? b.capacity + 1 : ind / unit;
                if (len > b.capacity) {
                    // Longer than the buffer: read the whole value of this row.
                    check(SQLSetPos(h, SQLSETPOSIROW(i + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE), SQL_HANDLE_STMT, h);
                    bool isNull = false;
                    const QString whole = readText(h, SQLUSMALLINT(c + 1), isNull);
                    if (isNull) out[c].appendNull();
                    else text::append(out[c], types[c], whole.utf16(), whole.size());
                    continue;
                }
                if (b.binding != Binding::Wide) text::append(out[c], types[c], cell, qsizetype(len));
                else text::append(out[c], types[c], reinterpret_cast<const char16_t*>(cell), qsizetype(len));
            }
            out.endRow();
        }
    }
    SQLFreeStmt(h, SQL_UNBIND);
    SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(1)), 0);
    SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    SQLSetStmtAttr(h, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
}

// A result with binary columns, read value by value: bytes as they are, the rest as text.
void fetchRows(SQLHSTMT h, const std::vector<CellType>& types, RecordsetWriter& out) {
    const int ncols = int(types.size());
    for (;;) {
        SQLRETURN r = SQLFetch(h);
        if (r == SQL_NO_DATA) break;
        check(r, SQL_HANDLE_STMT, h);
        for (int c = 0; c < ncols; ++c) {
            const SQLUSMALLINT col = SQLUSMALLINT(c + 1);
            if (types[c] != CellType::Variant) {
                bool isNull = false;
                const QString s = readText(h, col, isNull);
                if (isNull || types[c] == CellType::Empty) out[c].appendNull();
                else text::append(out[c], types[c], s.utf16(), s.size());
                continue;
            }
            QByteArray bytes;
            SQLLEN ind = 0;
            char buf[8192];
            for (;;) {
                SQLRETURN g = SQLGetData(h, col, SQL_C_BINARY, buf, sizeof buf, &ind);
                if (g == SQL_NO_DATA) break;
                check(g, SQL_HANDLE_STMT, h);
                if (ind == SQL_NULL_DATA) break;
                qsizetype n = (ind == SQL_NO_TOTAL || ind > SQLLEN(sizeof buf)) ? qsizetype(sizeof buf) : qsizetype(ind);
                bytes.append(buf, n);
                if (g == SQL_SUCCESS) break;
            }
            if (ind == SQL_NULL_DATA) out[c].appendNull();
            else out[c].append(bytes);
        }
        out.endRow();
    }
}

// Reads every row of the current result of 'h' into a disconnected recordset. A result of
// nothing but void columns is no recordset; 'voidRows' receives how many rows it answered.
Recordset readResult(SQLHSTMT h, SQLSMALLINT ncols, qint64& voidRows, bool utf8Text) {
    QList<Field> fields;
    std::vector<CellType> types;
    bool allVoid = ncols > 0;
    for (SQLUSMALLINT c = 1; c <= ncols; ++c) {
        SQLWCHAR name[256];
        SQLSMALLINT nameLen = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        check(SQLDescribeColW(h, c, name, 256, &nameLen, &type, &size, &digits, &nullable), SQL_HANDLE_STMT, h);
        SQLWCHAR tname[64] = {0};
        SQLSMALLINT tlen = 0;
        SQLColAttributeW(h, c, SQL_DESC_TYPE_NAME, tname, sizeof(tname), &tlen, nullptr);
        QString typeName = QString::fromUtf16(reinterpret_cast<const char16_t*>(tname), tlen / 2);
        Field f;
        f.name = QString::fromUtf16(reinterpret_cast<const char16_t*>(name), std::min<int>(nameLen, 255));
        f.type = adoTypeOf(type);
        f.definedSize = int(std::min<SQLULEN>(size, 1 << 30));
        fields.append(f);
        bool isVoid = typeName.compare(QLatin1String("void"), Qt::CaseInsensitive) == 0;
        allVoid = allVoid && isVoid;
        types.push_back(isVoid ? CellType::Empty : cellTypeOfField(f.type));
    }
    RecordsetWriter out(fields);
    if (std::find(types.begin(), types.end(), CellType::Variant) == types.end())
        fetchBlocks(h, fields, types, out, utf8Text);
    else
        fetchRows(h, types, out);
    // A function declared to return nothing still answers one row of type void: for the
    // client that is a statement without a result, as ADO gives a closed recordset.
    Recordset rs = out.finish();
    if (allVoid) {
        voidRows = rs.recordCount();
        return Recordset();
    }
    return rs;
}
// The result of an executed statement: the first result that has columns, and the count of
// the first that has none. 'utf8Text': the driver's narrow text is the server's UTF-8.
ExecResult collect(SQLHSTMT h, bool utf8Text) {
    ExecResult out;
    for (;;) {
        SQLSMALLINT ncols = 0;
        check(SQLNumResultCols(h, &ncols), SQL_HANDLE_STMT, h);
        if (ncols > 0) {
            // A call of a function that returns nothing counts the rows it answered (one per
            // call), as the server counts them for libpq: the driver's own count is unknown
            // while it reads through a cursor.
            qint64 voidRows = -1;
            out.recordset = readResult(h, ncols, voidRows, utf8Text);
            if (!out.recordset.isOpen()) out.affected = voidRows;
            takeAffectedCount(out);
            break;
        }
        SQLLEN n = -1;
        if (SQLRowCount(h, &n) == SQL_SUCCESS && out.affected < 0) out.affected = n;
        SQLRETURN r = SQLMoreResults(h);
        if (r == SQL_NO_DATA) break;
        check(r, SQL_HANDLE_STMT, h);
    }
    SQLFreeStmt(h, SQL_CLOSE);
    // The driver kept the rows in many small blocks until now: once they are freed, their
    // memory goes back to the system instead of staying with the process beside the recordset.
    if (out.recordset.isOpen() && qint64(out.recordset.recordCount()) * out.recordset.fieldCount() > kCellsToTrim)
        malloc_trim(0);
    return out;
}

// psqlODBC reads a whole result into its own memory before it hands over the first row, as
// many small blocks that weigh several times the rows themselves. Asked to, it reads the rows
// through a server cursor a block at a time instead; the program sees the same rows.
QString streamedResults(const QString& cs) {
    if (!cs.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) ||
        cs.contains(QLatin1String("UseDeclareFetch"), Qt::CaseInsensitive))
        return cs;
    return cs + (cs.endsWith(u';') ? QString() : QStringLiteral(";")) +
           QStringLiteral("UseDeclareFetch=1;Fetch=%1;").arg(kStreamRows);
}

// psqlODBC's own rollback of a failed statement inside a transaction loses track of its savepoint
// once a transaction has ended on the session: a statement refused in the next one takes the whole
// transaction back, and the statements after it commit alone. The driver does nothing on a failure
// here; what a failure takes back is this layer's own (see OdbcDriver::takeStatementBack).
QString withoutDriverRollback(const QString& cs) {
    if (!cs.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) ||
        cs.contains(QLatin1String("Protocol"), Qt::CaseInsensitive))
        return cs;
    return cs + (cs.endsWith(u';') ? QString() : QStringLiteral(";")) + QStringLiteral("Protocol=7.4-0;");
}

// A PostgreSQL session starts with the program's terms: psqlODBC hands "pqopt" to libpq, whose
// "options" the server applies before the driver's first statement.
QString withSessionTerms(const QString& cs) {
    if (!cs.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) ||
        cs.contains(QLatin1String("pqopt"), Qt::CaseInsensitive))
        return cs;
    // A value of libpq's between apostrophes, its backslashes and apostrophes escaped.
    QString options = postgresStartupOptions();
    options.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return cs + (cs.endsWith(u';') ? QString() : QStringLiteral(";")) + QStringLiteral("pqopt={options='") + options +
           QStringLiteral("'};");
}

class OdbcPrepared;

class OdbcDriver : public Driver, public std::enable_shared_from_this<OdbcDriver> {
public:
    ~OdbcDriver() override { close(); }

    void open(const QString& cs, int loginTimeout) override {
        close();
        SQLHDBC dbc = SQL_NULL_HDBC;
        SQLAllocHandle(SQL_HANDLE_DBC, environment(), &dbc);
        SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLLEN(loginTimeout)), 0);
        auto w = wide(withSessionTerms(withoutDriverRollback(streamedResults(cs))));
        SQLWCHAR out[1024];
        SQLSMALLINT outLen = 0;
        SQLRETURN r = SQLDriverConnectW(dbc, nullptr, wptr(w), SQLSMALLINT(w.size()), out, 1024, &outLen,
                                        SQL_DRIVER_NOPROMPT);
        if (r != SQL_SUCCESS && r != SQL_SUCCESS_WITH_INFO) {
            auto errors = diagnostics(SQL_HANDLE_DBC, dbc);
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
            if (errors.isEmpty()) errors.append(ProviderError{0, "08001", "Connection failed"});
            throw DriverError(errors);
        }
        dbc_ = dbc;
        dead_ = false;
        SQLWCHAR name[128];
        SQLSMALLINT len = 0;
        if (SQLGetInfoW(dbc_, SQL_DBMS_NAME, name, sizeof name, &len) == SQL_SUCCESS)
            dbms_ = QString::fromUtf16(reinterpret_cast<const char16_t*>(name), len / 2);
        if (postgres()) {
            try {
                for (const QString& statement : postgresSessionStatements()) run(statement.toLatin1().constData());
                utf8Text_ = !textsReadWide && narrowTextIsUtf8();
            } catch (...) {
                close();
                throw;
            }
        }
        // As on PostgreSQL (its session terms): a lock another session holds is waited for a
        // second at a time, the statement failing with error 1222 having done nothing.
        if (dbms_.contains(QLatin1String("SQL Server"))) {
            try {
                run("SET LOCK_TIMEOUT 1000");
            } catch (...) {
                close();
                throw;
            }
        }
    }

    // Whether the driver hands a text asked for as narrow characters in the server's UTF-8, byte
    // for byte, as psqlODBC does here. A build of it that converts such texts into the program's
    // locale (its code can, where that locale's encoding is another) would lose what the locale
    // cannot write, and a base whose encoding cannot hold the characters asked about refuses the
    // question: those sessions read texts wide. Asked once per session, with characters of two,
    // three and four bytes.
    bool narrowTextIsUtf8() {
        static const char kProbe[] = "\xC3\xA7\xE2\x82\xAC\xF0\x9F\x98\x80";   // ç € 😀
        Stmt s(dbc_);
        auto w = wide(QStringLiteral("SELECT '") + QString::fromUtf8(kProbe) + QStringLiteral("'::varchar(8)"));
        char buf[64] = {0};
        SQLLEN ind = 0;
        const bool answered = SQL_SUCCEEDED(SQLExecDirectW(s.h, wptr(w), SQLINTEGER(w.size()))) &&
                              SQL_SUCCEEDED(SQLFetch(s.h)) &&
                              SQLGetData(s.h, 1, SQL_C_CHAR, buf, sizeof buf, &ind) == SQL_SUCCESS;
        SQLFreeStmt(s.h, SQL_CLOSE);
        if (!answered) {
            takeStatementBack();
            return false;
        }
        return ind == SQLLEN(sizeof kProbe - 1) && std::memcmp(buf, kProbe, sizeof kProbe - 1) == 0;
    }

    void close() override {
        if (dbc_ != SQL_NULL_HDBC) {
            SQLDisconnect(dbc_);
            SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
            dbc_ = SQL_NULL_HDBC;
        }
        ++generation_;
        utf8Text_ = false;
        inTransaction_ = false;
        savepoint_ = false;
        readOnly_ = 0;
    }

    bool isOpen() const override {
        if (dbc_ == SQL_NULL_HDBC || dead_) return false;
        // A session the server dropped (a restart, a terminated backend) reads as closed, so
        // that the next statement opens a new one.
        SQLUINTEGER gone = SQL_CD_FALSE;
        if (SQLGetConnectAttr(dbc_, SQL_ATTR_CONNECTION_DEAD, &gone, 0, nullptr) == SQL_SUCCESS && gone == SQL_CD_TRUE)
            return false;
        return true;
    }

    void beginTransaction() override {
        need();
        check(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0),
              SQL_HANDLE_DBC, dbc_, &dead_);
        inTransaction_ = true;
        savepoint_ = false;
        readOnly_ = 0;
    }
    void commit() override { endTran(SQL_COMMIT); }
    void rollback() override { endTran(SQL_ROLLBACK); }

    ExecResult execute(const QString& sql) override {
        need();
        if (recordingSentTexts() && postgres()) recordSentText(postgresText(sql), "odbc");
        beforeStatement();
        Stmt s(dbc_);
        auto w = wide(sql);
        try {
            check(SQLExecDirectW(s.h, wptr(w), SQLINTEGER(w.size())), SQL_HANDLE_STMT, s.h, &dead_);
            return collect(s.h, utf8Text_);
        } catch (DriverError& e) {
            if (connectionLost(e.errors)) dead_ = true;
            markLost(e);
            takeStatementBack();
            throw;
        }
    }

    // Inside a transaction on PostgreSQL a statement that fails takes back only what it did
    // itself, as on SQL Server and Oracle (and on the libpq path): the statements before it stay,
    // and COMMIT keeps them. The server would otherwise abort the whole transaction at the first
    // failure. Each statement has a savepoint of its own; the previous one is let go in the same
    // round trip, and the end of the transaction lets the last one go.
    void beforeStatement() {
        if (!inTransaction_ || !postgres()) return;
        run(savepoint_ ? "RELEASE SAVEPOINT zel_instrucao; SAVEPOINT zel_instrucao" : "SAVEPOINT zel_instrucao");
        savepoint_ = true;
    }
    // A savepoint of its own, made read-only, in which the statements' savepoints nest; its end
    // goes back to it (the read-only mode with it) and lets it go.
    bool beginReadOnly() override {
        need();
        if (!inTransaction_ || !postgres()) return false;
        run(savepoint_ ? "RELEASE SAVEPOINT zel_instrucao; SAVEPOINT zel_leitura; SET TRANSACTION READ ONLY"
                       : "SAVEPOINT zel_leitura; SET TRANSACTION READ ONLY");
        savepoint_ = false;
        ++readOnly_;
        return true;
    }
    void endReadOnly() override {
        if (readOnly_ == 0) return;
        --readOnly_;
        savepoint_ = false;
        need();
        run("ROLLBACK TO SAVEPOINT zel_leitura; RELEASE SAVEPOINT zel_leitura");
    }
    // After a failed statement: back to its savepoint, which stays for the next one to let go.
    // Outside a transaction the driver reads a statement's rows through a cursor inside a
    // transaction of its own, which the failure left aborted: when the server says so, it ends,
    // and true says so. Ended without need, it would take the driver's prepared plans with it. On
    // a lost session there is nothing to take back.
    bool takeStatementBack() {
        if (!postgres() || (inTransaction_ && !savepoint_) || !isOpen()) return false;
        try {
            if (inTransaction_) {
                run("ROLLBACK TO SAVEPOINT zel_instrucao");
                return false;
            }
            try {
                run("SELECT 1");
                return false;
            } catch (const DriverError& e) {
                if (e.errors.isEmpty() || e.errors.first().sqlState != QLatin1String("25P02")) return false;
            }
            run("ROLLBACK");
            return true;
        } catch (const DriverError&) {
            return false;
        }
    }
    bool inTransaction() const { return inTransaction_; }

    std::unique_ptr<PreparedStatement> prepare(const QString& sql) override;

    QString dbmsName() const override { return dbms_; }

    SQLHDBC dbc() { need(); return dbc_; }
    // A failure after which the driver reports the session dead, with a state of its own
    // ("internal SAVEPOINT failed", a bare "ODBC call failed"), is the loss of the session, and
    // says so: the callers tell a lost session from a statement's own failure by its state.
    void markLost(DriverError& e) const {
        if (!isOpen() && !e.errors.isEmpty() && !connectionLost(e.errors))
            e.errors.first().sqlState = QStringLiteral("08S01");
    }
    bool& dead() { return dead_; }
    unsigned generation() const { return generation_; }
    friend class OdbcPrepared;

private:
    void need() {
        if (dbc_ == SQL_NULL_HDBC)
            throw DriverError({ProviderError{0, "08003", "Connection not open"}});
    }
    bool postgres() const { return dbms_.startsWith(QLatin1String("PostgreSQL"), Qt::CaseInsensitive); }
    // A command of the layer's own, whose answer no one reads.
    void run(const char* sql) {
        Stmt s(dbc_);
        auto w = wide(QString::fromLatin1(sql));
        check(SQLExecDirectW(s.h, wptr(w), SQLINTEGER(w.size())), SQL_HANDLE_STMT, s.h, &dead_);
        SQLFreeStmt(s.h, SQL_CLOSE);
    }
    void endTran(SQLSMALLINT how) {
        need();
        inTransaction_ = false;
        savepoint_ = false;
        readOnly_ = 0;
        SQLRETURN r = SQLEndTran(SQL_HANDLE_DBC, dbc_, how);
        SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
        try {
            check(r, SQL_HANDLE_DBC, dbc_, &dead_);
        } catch (DriverError& e) {
            // The end of a transaction on a session already lost comes back from some drivers
            // as a bare failure: it is the loss of the session, and says so.
            markLost(e);
            throw;
        }
    }
    SQLHDBC dbc_ = SQL_NULL_HDBC;
    bool dead_ = false;
    bool inTransaction_ = false;
    bool savepoint_ = false;   // the last statement's savepoint is still there
    int readOnly_ = 0;         // read-only savepoints open (beginReadOnly)
    bool utf8Text_ = false;    // narrowTextIsUtf8, asked as the session opened
    unsigned generation_ = 0;
    QString dbms_;
};

class OdbcPrepared : public PreparedStatement {
public:
    OdbcPrepared(std::shared_ptr<OdbcDriver> d, QString text) : d_(std::move(d)), text_(std::move(text)) {
        gen_ = d_->generation();
        s_ = std::make_unique<Stmt>(d_->dbc());
        if (recordingSentTexts() && d_->postgres()) recordSentText(postgresText(text_), "odbc");
        auto w = wide(text_);
        check(SQLPrepareW(s_->h, wptr(w), SQLINTEGER(w.size())), SQL_HANDLE_STMT, s_->h, &d_->dead());
        SQLSMALLINT n = 0;
        check(SQLNumParams(s_->h, &n), SQL_HANDLE_STMT, s_->h, &d_->dead());
        count_ = n;
        // psqlODBC has the server parse the statement when its parameters are first described;
        // inside a transaction a statement the server refuses (a function that does not exist)
        // fails here, inside the savepoint of its preparation, and not later in a transaction
        // the server has aborted.
        if (count_ > 0 && d_->postgres() && d_->inTransaction()) {
            SQLSMALLINT type = 0, digits = 0, nullable = 0;
            SQLULEN size = 0;
            check(SQLDescribeParam(s_->h, 1, &type, &size, &digits, &nullable), SQL_HANDLE_STMT, s_->h, &d_->dead());
        }
    }
    ~OdbcPrepared() override {
        // Closing the connection freed its statements already.
        if (d_->generation() != gen_) s_->h = SQL_NULL_HSTMT;
    }
    QString text() const override { return text_; }
    bool isValid() const override { return !spent_ && d_->generation() == gen_ && d_->isOpen(); }
    int parameterCount() override { return count_; }
    ParamInfo parameter(int index) override {
        if (index < 0 || index >= count_)
            throw DriverError({ProviderError{0, "07009", QStringLiteral("Invalid parameter index %1").arg(index + 1)}});
        SQLSMALLINT type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        ParamInfo p;
        if (SQLDescribeParam(s_->h, SQLUSMALLINT(index + 1), &type, &size, &digits, &nullable) == SQL_SUCCESS) {
            p.type = adoTypeOf(type);
            p.size = int(std::min<SQLULEN>(size, 1 << 30));
            p.precision = int(std::min<SQLULEN>(size, 255));
            p.scale = digits;
        }
        return p;
    }
    ExecResult execute(const QList<QVariant>& values) override {
        if (d_->generation() != gen_ || !d_->isOpen())
            throw DriverError({ProviderError{0, "08003", QStringLiteral("Connection not open")}});
        if (values.size() != count_)
            throw DriverError({ProviderError{0, "07002", QStringLiteral("COUNT field incorrect")}});
        // Describing the parameters may reach the server too: the savepoint comes first.
        d_->beforeStatement();
        try {
            return run(values);
        } catch (const DriverError&) {
            // With the transaction the driver takes the statement's server-side plan for gone, and
            // would prepare it again under a name still taken: the caller prepares it anew.
            if (d_->takeStatementBack()) spent_ = true;
            throw;
        }
    }

private:
    ExecResult run(const QList<QVariant>& values) {
        SQLHSTMT h = s_->h;
        SQLFreeStmt(h, SQL_RESET_PARAMS);
        struct Buf {
            std::u16string text;
            qint64 i = 0;
            double d = 0;
            SQL_TIMESTAMP_STRUCT ts{};
            SQL_DATE_STRUCT date{};
            QByteArray bytes;
            SQLLEN ind = 0;
        };
        std::vector<Buf> bufs(values.size());
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& v = values[i];
            Buf& b = bufs[i];
            ParamInfo info = parameter(i);
            SQLSMALLINT sqlType = sqlTypeOf(info.type);
            SQLULEN colSize = info.size > 0 ? SQLULEN(info.size) : 1;
            SQLRETURN r;
            if (!v.isValid() || v.isNull()) {
                b.ind = SQL_NULL_DATA;
                r = SQLBindParameter(h, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, SQL_C_WCHAR, sqlType, colSize, 0,
                                     nullptr, 0, &b.ind);
            } else {
                switch (v.typeId()) {
                    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt:
                    case QMetaType::Short: case QMetaType::Bool:
                        b.i = v.toLongLong();
                        r = SQLBindParameter(h, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, SQL_C_SBIGINT, sqlType,
                                             colSize, SQLSMALLINT(info.scale), &b.i, 0, nullptr);
                        break;
                    case QMetaType::Double: case QMetaType::Float:
                        b.d = v.toDouble();
                        r = SQLBindParameter(h, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, SQL_C_DOUBLE, sqlType,
                                             colSize, SQLSMALLINT(info.scale), &b.d, 0, nullptr);
                        break;
                    case QMetaType::QDate: {
                        QDate dt = v.toDate();
                        b.date = {SQLSMALLINT(dt.year()), SQLUSMALLINT(dt.month()), SQLUSMALLINT(dt.day())};
                        r = SQLBindParameter(h, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, SQL_C_TYPE_DATE,
                                             SQL_TYPE_DATE, 10, 0, &b.date, 0, nullptr);
                        break;
                    }
                    case QMetaType::QDateTime: {
                        QDateTime dt = v.toDateTime();
                        b.ts = {SQLSMALLINT(dt.date().year()), SQLUSMALLINT(dt.date().month()),
                                SQLUSMALLINT(dt.date().day()), SQLUSMALLINT(dt.time().hour()),
                                SQLUSMALLINT(dt.time().minute()), SQLUSMALLINT(dt.time().second()), 0};
                        r = SQLBindParameter(h, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP,
                                             SQL_TYPE_TIMESTAMP, 19, 0, &b.ts, 0, nullptr);
                        break;
                    }
                    case QMetaType::QByteArray:
                        b.bytes = v.toByteArray();
                        b.ind = b.bytes.size();
                        r = SQLBindParameter(h, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, SQL_C_BINARY, sqlType,
                                             SQLULEN(std::max<qsizetype>(1, b.bytes.size())), 0, b.bytes.data(),
                                             b.bytes.size(), &b.ind);
                        break;
                    default: {
                        // An amount as its decimal text, whether or not its QVariant conversions
                        // were registered (a QVariant made without Amount::toVariant).
                        b.text = (v.metaType() == QMetaType::fromType<Amount>() ? v.value<Amount>().toDecimalText()
                                                                                 : v.toString())
                                     .toStdU16String();
                        b.ind = SQLLEN(b.text.size() * sizeof(char16_t));
                        SQLULEN sz = std::max<SQLULEN>(colSize, SQLULEN(std::max<size_t>(1, b.text.size())));
                        r = SQLBindParameter(h, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, SQL_C_WCHAR,
                                             sqlType == SQL_CHAR || sqlType == SQL_VARCHAR || sqlType == SQL_LONGVARCHAR
                                                 ? SQL_WVARCHAR : sqlType,
                                             sz, SQLSMALLINT(info.scale), b.text.data(), b.ind, &b.ind);
                        break;
                    }
                }
            }
            check(r, SQL_HANDLE_STMT, h);
        }
        try {
            check(SQLExecute(h), SQL_HANDLE_STMT, h, &d_->dead());
            return collect(h, d_->utf8Text_);
        } catch (DriverError& e) {
            d_->markLost(e);
            throw;
        }
    }

    std::shared_ptr<OdbcDriver> d_;
    QString text_;
    std::unique_ptr<Stmt> s_;
    int count_ = 0;
    unsigned gen_ = 0;
    bool spent_ = false;
};

std::unique_ptr<PreparedStatement> OdbcDriver::prepare(const QString& sql) {
    need();
    // psqlODBC parses on the server as it prepares: a statement that cannot be prepared inside a
    // transaction takes back only itself, as one that fails as it runs.
    beforeStatement();
    try {
        return std::make_unique<OdbcPrepared>(shared_from_this(), sql);
    } catch (const DriverError&) {
        takeStatementBack();
        throw;
    }
}

}  // namespace

std::shared_ptr<Driver> createOdbcDriver(const ConnectionKey&) { return std::make_shared<OdbcDriver>(); }

void setTextsReadWide(bool wide) { textsReadWide = wide; }

}  // namespace odbc
