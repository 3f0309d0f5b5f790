#pragma once
// OLE DB connection strings (as dbconfig.cfg keeps them) turned into ODBC ones.
//   Provider=SQLOLEDB            -> the SQL Server driver (FreeTDS by default)
//   Provider=OraOLEDB.Oracle / MSDAORA -> the Oracle ODBC driver
//   Provider=PostgreSQL          -> psqlODBC
//   a string that already names Driver= passes unchanged.
// Driver names are settings (QSettings group "odbc": SqlServerDriver, OracleDriver,
// PostgreSQLDriver), not code.
#include <QMap>
#include <QString>

namespace odbc {

// Key/value pairs of a "k=v;k=v" string; keys as written, order kept.
QList<QPair<QString, QString>> parseConnectionString(const QString& s);
// The value of a key, compared without regard to case ("" when absent).
QString connectionStringValue(const QString& s, const QString& key);

QString toOdbcConnectionString(const QString& oledb);

// A PostgreSQL base is read through libpq, unless its string says "Client=ODBC" (psqlODBC,
// as the other kinds always are). A string that names an ODBC driver or DSN uses ODBC.
bool usesLibpq(const QString& connectionString);

}  // namespace odbc
