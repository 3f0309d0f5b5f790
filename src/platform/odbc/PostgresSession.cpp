#include "platform/odbc/PostgresSession.h"

namespace odbc {

QList<SessionTerm> postgresSessionTerms() {
    static const QList<SessionTerm> terms = {
        // Dates travel as day/month/year texts and come back in ISO form.
        {QStringLiteral("DateStyle"), QStringLiteral("ISO, DMY"), {}},
        {QStringLiteral("IntervalStyle"), QStringLiteral("postgres"), {}},
        // The server's zone, the one its own log is written in (set in its file only).
        {QStringLiteral("TimeZone"), {}, QStringLiteral("log_timezone")},
        {QStringLiteral("timezone_abbreviations"), QStringLiteral("Default"), {}},
        {QStringLiteral("lc_monetary"), QStringLiteral("C"), {}},
        {QStringLiteral("lc_numeric"), QStringLiteral("C"), {}},
        {QStringLiteral("lc_time"), QStringLiteral("C"), {}},
        {QStringLiteral("extra_float_digits"), QStringLiteral("1"), {}},
        {QStringLiteral("bytea_output"), QStringLiteral("hex"), {}},
        // A text's quotes are doubled and nothing else: a backslash is a plain character.
        {QStringLiteral("standard_conforming_strings"), QStringLiteral("on"), {}},
        {QStringLiteral("backslash_quote"), QStringLiteral("safe_encoding"), {}},
        {QStringLiteral("search_path"), QStringLiteral("\"$user\", public"), {}},
        {QStringLiteral("transform_null_equals"), QStringLiteral("off"), {}},
        {QStringLiteral("array_nulls"), QStringLiteral("on"), {}},
        {QStringLiteral("default_transaction_isolation"), QStringLiteral("read committed"), {}},
        {QStringLiteral("default_transaction_read_only"), QStringLiteral("off"), {}},
        {QStringLiteral("default_transaction_deferrable"), QStringLiteral("off"), {}},
        {QStringLiteral("statement_timeout"), QStringLiteral("0"), {}},
        // A lock another session holds is waited for a second at a time: the statement then fails
        // having done nothing, and the program tells the user and sends it again (or gives up).
        {QStringLiteral("lock_timeout"), QStringLiteral("1s"), {}},
        {QStringLiteral("idle_in_transaction_session_timeout"), QStringLiteral("0"), {}},
        {QStringLiteral("idle_session_timeout"), QStringLiteral("0"), {}},
        {QStringLiteral("exit_on_error"), QStringLiteral("off"), {}},
        // No check of the procedures' own that would refuse to run them.
        {QStringLiteral("plpgsql.extra_errors"), QStringLiteral("none"), {}},
        // The login's own rights, not those of a role it is a member of.
        {QStringLiteral("role"), QStringLiteral("none"), {}},
    };
    return terms;
}

namespace {
// A term the server takes at the start of a session: fixed, and no role (which it looks up in
// a transaction the start has not begun).
bool atStartup(const SessionTerm& t) { return t.sameAs.isEmpty() && t.name != QLatin1String("role"); }
}  // namespace

QString postgresStartupOptions() {
    QStringList options;
    for (const SessionTerm& t : postgresSessionTerms()) {
        if (!atStartup(t)) continue;
        // The server splits the options at blanks; a backslash keeps a blank or itself.
        QString v = t.value;
        v.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char(' '), QStringLiteral("\\ "));
        options << QStringLiteral("-c ") + t.name + QLatin1Char('=') + v;
    }
    return options.join(QLatin1Char(' '));
}

QStringList postgresSessionStatements() {
    QStringList rows;
    for (const SessionTerm& t : postgresSessionTerms()) {
        const QString value = t.sameAs.isEmpty()
                                  ? QLatin1Char('\'') + QString(t.value).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'')
                                  : QStringLiteral("pg_catalog.current_setting('") + t.sameAs + QStringLiteral("')");
        rows << QStringLiteral("('") + t.name + QStringLiteral("', ") + value + QLatin1Char(')');
    }
    // Besides the terms, every other setting a default of the login or of the base changed
    // (ALTER ROLE ... SET, ALTER DATABASE ... SET) goes back to the server's built-in value: a
    // setting no list names yet (restrict_nonsystem_relation_kind, or the next PostgreSQL adds)
    // reaches no session. Only those a session may set itself: one only a superuser may set was
    // set by the database administrator (the logins' logging), and stays. The client encoding is
    // the driver's.
    // A statement of its own: set in the same statement that reads the server's list of settings,
    // the terms left the session sending rows at a third of its speed (through psqlODBC's cursor),
    // for as long as it lasted.
    QStringList named = {QStringLiteral("'client_encoding'")};
    for (const SessionTerm& t : postgresSessionTerms()) named << QLatin1Char('\'') + t.name.toLower() + QLatin1Char('\'');
    // One row each, made only once every setting is set: a driver that reads rows through a
    // cursor runs them all with its first fetch.
    return {QStringLiteral("SELECT pg_catalog.count(pg_catalog.set_config(t.n, t.v, false)) FROM ("
                           "SELECT s.name, COALESCE(s.boot_val, '') FROM pg_catalog.pg_settings s "
                           "WHERE s.source IN ('user', 'database', 'database user') AND s.context = 'user' "
                           "AND pg_catalog.lower(s.name) NOT IN (") +
                named.join(QStringLiteral(", ")) + QStringLiteral(")) AS t(n, v)"),
            QStringLiteral("SELECT pg_catalog.count(pg_catalog.set_config(t.n, t.v, false)) FROM (VALUES ") +
                rows.join(QStringLiteral(", ")) + QStringLiteral(") AS t(n, v)")};
}

}  // namespace odbc
