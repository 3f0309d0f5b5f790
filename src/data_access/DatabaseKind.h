#pragma once
// The database kind of a connection string, decided in one place and remembered per string.
// Three operations read the string each by a rule of its own; all three answers are worked
// out here together, so that no caller parses a connection string for itself.
#include <QString>

namespace DatabaseKind {

// The kinds as FuncSQL numbers them.
constexpr int kSqlServer = 0;
constexpr int kOracle = 1;
constexpr int kPostgreSQL = 2;

struct Kind {
    // The dialect: the provider names decide, SQL Server first; a string that names no
    // provider of ours counts as SQL Server.
    int dialect = kSqlServer;
    // The connection object sends procedure calls as CALL name(...): its own test takes
    // any mention of Oracle, provider or not (a driver named "Oracle ..." included).
    bool callForm = false;
    // BANCO of the statement-template rows: "SQL", "ORACLE", "POSTGRES", or "" when the
    // string names none of the three providers whole, so that no row can match.
    QString templateBank;
};

// Cached per connection string (the strings of a run are few and fixed).
Kind of(const QString& conn);

}  // namespace DatabaseKind
