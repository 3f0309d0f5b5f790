#pragma once
// The driver's own limit on the ODBC path: a fetch loop written straight on the ODBC API (a
// block cursor of 256 rows, every column bound column-wise as the driver's narrow text, no
// conversion beyond what the driver makes), on the same driver and query as the program.
#include <QString>
#include <memory>

class OdbcBare {
public:
    // An OLE DB or ODBC connection string, turned into the ODBC one the program would use.
    explicit OdbcBare(const QString& connectionString);
    ~OdbcBare();
    OdbcBare(const OdbcBare&) = delete;
    OdbcBare& operator=(const OdbcBare&) = delete;

    // Every row of 'sql' fetched and dropped; the number of rows, -1 with 'error' on failure.
    qint64 fetch(const QString& sql, QString* error);

private:
    struct Handles;
    std::unique_ptr<Handles> h_;
};
