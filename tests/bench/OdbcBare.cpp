/*
 * Opens an ODBC session with direct API calls and reads whole result sets through it, counting the
 * rows and dropping the values. The constructor connects and may then run the program's session
 * statements through fetch. A failed opening leaves a null connection handle and its reason in
 * Handles, after which fetch returns -1 with that text and serverPid returns 0. Statement handles
 * last one call; the environment and connection last as long as the object.
 */
#include "OdbcBare.h"

#include "platform/odbc/ConnectionString.h"
#include "platform/odbc/PostgresSession.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <vector>

struct OdbcBare::Handles {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    QString error;
};

namespace {

// Reads just the first diagnostic record, as text like "08001: message". The zeroed buffers make
// the result ": " when the handle has no record.
QString diagnostic(SQLSMALLINT type, SQLHANDLE h) {
    SQLCHAR state[6] = {0}, msg[1024] = {0};
    SQLINTEGER native = 0;
    SQLSMALLINT len = 0;
    SQLGetDiagRec(type, h, 1, state, &native, msg, sizeof msg, &len);
    return QString::fromUtf8(reinterpret_cast<const char*>(state)) + ": " +
           QString::fromUtf8(reinterpret_cast<const char*>(msg));
}

bool ok(SQLRETURN r) { return r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO; }

}  // namespace

OdbcBare::OdbcBare(const QString& connectionString, bool sessionAsTheProgram) : h_(std::make_unique<Handles>()) {
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h_->env);
    // The version must be declared before a connection handle is allocated from this environment;
    // the driver manager refuses the allocation otherwise.
    SQLSetEnvAttr(h_->env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, h_->env, &h_->dbc);
    // psqlODBC as the program sets it up: the rows read through a cursor, a block at a time.
    QString odbcString = odbc::toOdbcConnectionString(connectionString);
    const bool postgres = odbcString.contains("PostgreSQL", Qt::CaseInsensitive);
    if (postgres) odbcString += "UseDeclareFetch=1;Fetch=4096;";
    if (postgres && sessionAsTheProgram) {
        QString options = odbc::postgresStartupOptions();
        // Backslashes are doubled first: in the other order, those put before quotes would be
        // doubled too and a quote would end the value early. So a'b becomes a\'b.
        options.replace("\\", "\\\\").replace("'", "\\'");
        odbcString += "Protocol=7.4-0;pqopt={options='" + options + "'};";
    }
    const QByteArray cs = odbcString.toUtf8();
    SQLCHAR out[1024];
    SQLSMALLINT outLen = 0;
    if (!ok(SQLDriverConnect(h_->dbc, nullptr, (SQLCHAR*)cs.constData(), SQLSMALLINT(cs.size()), out, sizeof out,
                             &outLen, SQL_DRIVER_NOPROMPT))) {
        h_->error = diagnostic(SQL_HANDLE_DBC, h_->dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, h_->dbc);
        h_->dbc = SQL_NULL_HDBC;
        return;
    }
    if (postgres && sessionAsTheProgram) {
        QString error;
        for (const QString& statement : odbc::postgresSessionStatements()) {
            if (fetch(statement, &error) >= 0) continue;
            h_->error = error;
            SQLDisconnect(h_->dbc);
            SQLFreeHandle(SQL_HANDLE_DBC, h_->dbc);
            h_->dbc = SQL_NULL_HDBC;
            break;
        }
    }
}

qint64 OdbcBare::serverPid() {
    if (h_->dbc == SQL_NULL_HDBC) return 0;
    SQLHSTMT st = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, h_->dbc, &st);
    SQLCHAR text[] = "SELECT pg_backend_pid()";
    SQLBIGINT pid = 0;
    SQLLEN ind = 0;
    if (!ok(SQLExecDirect(st, text, SQL_NTS)) || !ok(SQLFetch(st)) ||
        !ok(SQLGetData(st, 1, SQL_C_SBIGINT, &pid, 0, &ind)) || ind == SQL_NULL_DATA)
        pid = 0;
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return qint64(pid);
}

OdbcBare::~OdbcBare() {
    if (h_->dbc != SQL_NULL_HDBC) {
        // ODBC wants this order: disconnect, free the connection, then free the environment.
        SQLDisconnect(h_->dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, h_->dbc);
    }
    SQLFreeHandle(SQL_HANDLE_ENV, h_->env);
}

qint64 OdbcBare::fetch(const QString& sql, QString* error) {
    if (h_->dbc == SQL_NULL_HDBC) {
        *error = h_->error;
        return -1;
    }
    SQLHSTMT st = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, h_->dbc, &st);
    const QByteArray text = sql.toUtf8();
    // Declared ahead of the first goto, because C++ forbids a jump past an initialised variable
    // into its scope.
    qint64 rows = -1;
    constexpr SQLULEN kRowset = 256;
    SQLULEN fetched = 0;
    SQLSMALLINT ncols = 0;
    struct Bound {
        SQLLEN width = 0;
        std::vector<char> data;
        std::vector<SQLLEN> ind;
    };
    std::vector<Bound> cols;
    if (!ok(SQLExecDirect(st, (SQLCHAR*)text.constData(), SQLINTEGER(text.size()))) || !ok(SQLNumResultCols(st, &ncols)))
        goto failed;
    SQLSetStmtAttr(st, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0);
    SQLSetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kRowset), 0);
    SQLSetStmtAttr(st, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    cols.resize(size_t(ncols));
    for (SQLUSMALLINT c = 1; c <= ncols; ++c) {
        SQLSMALLINT type = 0, digits = 0, nullable = 0, nameLen = 0;
        SQLULEN size = 0;
        SQLCHAR name[256];
        SQLDescribeCol(st, c, name, sizeof name, &nameLen, &type, &size, &digits, &nullable);
        // A VARCHAR(10) gets 10 * 4 + 1 = 41 bytes a value, the 1 for the closing NUL; the cap of
        // 254 gives 1017. The driver cuts a longer value and reports success with info, so its row
        // still counts.
        Bound& b = cols[c - 1];
        // Room for the declared length in UTF-8, or for any number, date or time as text.
        b.width = type == SQL_CHAR || type == SQL_VARCHAR || type == SQL_WCHAR || type == SQL_WVARCHAR
                      ? SQLLEN(std::clamp<SQLULEN>(size, 1, 254)) * 4 + 1
                      : 64;
        // The driver keeps raw pointers to both arrays while they are bound, so neither may be
        // resized after SQLBindCol.
        b.data.resize(size_t(b.width) * kRowset);
        b.ind.resize(kRowset);
        if (!ok(SQLBindCol(st, c, SQL_C_CHAR, b.data.data(), b.width, b.ind.data()))) goto failed;
    }
    rows = 0;
    for (;;) {
        const SQLRETURN r = SQLFetchScroll(st, SQL_FETCH_NEXT, 0);
        if (r == SQL_NO_DATA) break;
        if (!ok(r)) goto failed;
        // The driver rewrites fetched for each block: 600 rows arrive as 256, 256 and 88 before
        // SQL_NO_DATA ends the loop.
        rows += qint64(fetched);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return rows;
// The diagnostic belongs to the statement handle, so it is read before the handle is freed.
failed:
    *error = diagnostic(SQL_HANDLE_STMT, st);
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return -1;
}
