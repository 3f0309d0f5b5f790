#pragma once
// The terms every PostgreSQL session of the program opens with: the settings its statements are
// read by (how a date text reads, the time zone, the quoting of texts, which schema a name
// finds), no time limit on a statement, as the program waits for every answer, and a wait for a
// lock of a second at a time, after which the program tells the user. They are the session's
// own, so a login's defaults (ALTER ROLE ... SET, which any login may do on itself) change
// neither what a statement means nor whether it may finish.
#include <QList>
#include <QString>
#include <QStringList>

namespace odbc {

struct SessionTerm {
    QString name;
    QString value;       // what SHOW gives once the term is set
    QString sameAs;      // or: the value of this server setting (the value is then empty)
};

QList<SessionTerm> postgresSessionTerms();

// The fixed terms as the server's start-up options ("-c name=value ..."), so that they hold
// from the session's first statement on: a role's statement time-out of a millisecond would
// cancel the statement that sets them, and the ODBC driver's own first statements.
QString postgresStartupOptions();

// The statements sent, in this order, once the session is open: the first sets back every other
// setting a default of the login or of the base changed, the second sets every term (also those
// that are no start-up option: the server's time zone, the login's own role). Each answers one row.
QStringList postgresSessionStatements();

}  // namespace odbc
