#pragma once
// The driver's own limit on the ODBC path: a fetch loop written straight on the ODBC API (a
// block cursor of 256 rows, every column bound column-wise as the driver's narrow text, no
// conversion beyond what the driver makes), on the same driver and query as the program.
#include <QString>
#include <memory>

class OdbcBare {
public:
    // An OLE DB or ODBC connection string, turned into the ODBC one the program would use; with
    // 'sessionAsTheProgram', the session is opened with the program's own terms too (its startup
    // options and the statement it runs as a session opens), so that what those terms cost shows
    // apart from what the program's own fetch costs.
    explicit OdbcBare(const QString& connectionString, bool sessionAsTheProgram = false);
    ~OdbcBare();
    OdbcBare(const OdbcBare&) = delete;
    OdbcBare& operator=(const OdbcBare&) = delete;

    // Every row of 'sql' fetched and dropped; the number of rows, -1 with 'error' on failure.
    qint64 fetch(const QString& sql, QString* error);

    // The server process of this session (PostgreSQL), 0 when unknown.
    qint64 serverPid();

private:
    struct Handles;
    std::unique_ptr<Handles> h_;
};
