/*
 * Takes connection strings apart into ordered key and value pairs and writes them again as ODBC
 * strings. The parser undoes quoting, the lookups go by groups of synonymous keys regardless of
 * case, and the writer puts braces back where a value needs them. The provider named in the string
 * decides which driver and which key names are written; a string that already names a driver or
 * DSN keeps its own keys.
 */
#include "platform/odbc/ConnectionString.h"

#include <QRegularExpression>
#include <QSettings>
#include <QStringList>

namespace odbc {

namespace {

// The system's own keys, read by the program and meaningless to any driver.
const QStringList kSystemKeys = {QStringLiteral("VERSAO"), QStringLiteral("STARTLOG")};

// Compares whole keys: "Server" does not match "Server Name".
bool isKey(const QString& key, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (key.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The first value among these keys (any case), "" when none is there.
QString valueOf(const QList<QPair<QString, QString>>& pairs,
                std::initializer_list<const char*> names) {
    // The order of the string decides, not that of the names: "UID=a;User ID=b" gives "a". A key
    // found with an empty value also ends the search, even if a synonym further on has one.
    for (const auto& [k, v] : pairs)
        if (isKey(k, names)) return v;
    return QString();
}

// The driver's name can be set per installation under "odbc/" in the application's settings; the
// fallback serves when no such entry exists.
QString driverSetting(const char* key, const char* fallback) {
    QSettings settings;
    return settings.value(QStringLiteral("odbc/") + QLatin1String(key), QLatin1String(fallback))
        .toString();
}

// An ODBC value in braces when it holds what would end or open one (a password with ";").
QString odbcValue(const QString& v) {
    // Spaces at either end also call for braces, since a bare value is trimmed when it is parsed.
    // A closing brace inside is doubled: a}b;c becomes {a}}b;c}.
    if (v.contains(QLatin1Char(';')) || v.contains(QLatin1Char('{')) ||
        v.contains(QLatin1Char('}')) || v != v.trimmed()) {
        QString escaped = v;
        escaped.replace(QLatin1String("}"), QLatin1String("}}"));
        return QLatin1Char('{') + escaped + QLatin1Char('}');
    }
    return v;
}

void append(QString& out, const QString& key, const QString& value) {
    // An empty value leaves its key out altogether, so the driver sees it as not given.
    if (value.isEmpty()) return;
    out += key + QLatin1Char('=') + odbcValue(value) + QLatin1Char(';');
}

// Each of these is a std::initializer_list, handed as it is to valueOf(); at namespace scope the
// array behind it lives as long as the list.
const auto kUserKeys = {"User ID", "UID", "User", "UserID", "User Name"};
const auto kPasswordKeys = {"Password", "PWD"};
const auto kServerKeys = {"Data Source", "Server", "Address", "Addr", "Network Address", "Host"};
const auto kDatabaseKeys = {"Initial Catalog", "Database"};

void appendDriver(QString& out, const char* setting, const char* fallback) {
    out += QStringLiteral("Driver={") + driverSetting(setting, fallback) + QStringLiteral("};");
}

void appendLogin(QString& out, const QList<QPair<QString, QString>>& pairs) {
    append(out, QStringLiteral("Uid"), valueOf(pairs, kUserKeys));
    append(out, QStringLiteral("Pwd"), valueOf(pairs, kPasswordKeys));
}

}  // namespace

// Walks the string once, with i at the start of the next part. The pairs keep their order and
// their duplicates, on which the first-match lookups rely.
QList<QPair<QString, QString>> parseConnectionString(const QString& s) {
    QList<QPair<QString, QString>> pairs;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const qsizetype eq = s.indexOf(QLatin1Char('='), i);
        const qsizetype semi = s.indexOf(QLatin1Char(';'), i);
        // The next ";" comes before the next "=", so this part has none: in "A;B=1" the ";" is at
        // 1 and the "=" at 3, and A is kept with an empty value.
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            // A part with no "=": kept as a key with no value, unless it is blank.
            const qsizetype end = semi < 0 ? n : semi;
            const QString key = s.mid(i, end - i).trimmed();
            if (!key.isEmpty()) pairs.append({key, QString()});
            i = end + 1;
            continue;
        }
        const QString key = s.mid(i, eq - i).trimmed();
        qsizetype j = eq + 1;
        while (j < n && s[j].isSpace()) ++j;
        QString value;
        const QChar open = j < n ? s[j] : QChar();
        // Only a mark that comes first, after any spaces, opens a quoted value; one further in is
        // plain text.
        if (open == QLatin1Char('{') || open == QLatin1Char('"') || open == QLatin1Char('\'')) {
            // Quoted value: may hold ";" and "="; the closing mark is written twice inside.
            const QChar close = open == QLatin1Char('{') ? QLatin1Char('}') : open;
            ++j;
            while (j < n) {
                if (s[j] == close) {
                    // A doubled mark stands for one: {a}}b} reads as a}b. A single one ends the
                    // value, and with no closing mark the value runs to the end of the string.
                    if (j + 1 < n && s[j + 1] == close) {
                        value += close;
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                value += s[j++];
            }
            // The search for ";" starts after the closing mark, so those inside the value do not
            // split it; whatever stands between the mark and the next ";" is dropped.
            const qsizetype end = s.indexOf(QLatin1Char(';'), j);
            i = end < 0 ? n : end + 1;
        } else {
            const qsizetype end = semi < 0 ? n : semi;
            value = s.mid(j, end - j).trimmed();
            i = end + 1;
        }
        // A part with nothing before its "=" is passed over.
        if (!key.isEmpty()) pairs.append({key, value});
    }
    return pairs;
}

// The first pair with the key wins. A missing key and one with an empty value both come back as an
// empty string.
QString connectionStringValue(const QString& s, const QString& key) {
    const QString wanted = key.trimmed();
    for (const auto& [k, v] : parseConnectionString(s))
        if (k.compare(wanted, Qt::CaseInsensitive) == 0) return v;
    return QString();
}

// Chooses between libpq and ODBC: a driver or DSN with a value means ODBC, and so does
// "Client=ODBC" beside a postgres provider. Any other provider, or none, also gives false.
bool usesLibpq(const QString& connectionString) {
    const auto pairs = parseConnectionString(connectionString);
    if (!valueOf(pairs, {"Driver", "DSN"}).isEmpty()) return false;
    return valueOf(pairs, {"Provider"}).trimmed().startsWith(QLatin1String("postgres"), Qt::CaseInsensitive) &&
           valueOf(pairs, {"Client"}).trimmed().compare(QLatin1String("ODBC"), Qt::CaseInsensitive) != 0;
}

QString toOdbcConnectionString(const QString& oledb) {
    const auto pairs = parseConnectionString(oledb);
    // Asks whether the key is there at all, even with an empty value, which valueOf() cannot tell
    // from a missing one.
    auto has = [&](const char* key) {
        return std::any_of(pairs.cbegin(), pairs.cend(),
                           [&](const auto& p) { return isKey(p.first, {key}); });
    };

    if (has("Driver") || has("DSN")) {
        // Already an ODBC string: only the system's own keys come out.
        const bool hasSystemKeys = std::any_of(pairs.cbegin(), pairs.cend(), [](const auto& p) {
            return kSystemKeys.contains(p.first, Qt::CaseInsensitive);
        });
        // With nothing to take out, the string goes back exactly as given, its quoting and spacing
        // untouched.
        if (!hasSystemKeys) return oledb;
        QString out;
        for (const auto& [k, v] : pairs)
            if (!kSystemKeys.contains(k, Qt::CaseInsensitive)) {
                // The parser took the braces off, so the driver's name gets them again in every
                // case; other values get them only when they need them.
                const QString value = isKey(k, {"Driver"}) ? QLatin1Char('{') + v + QLatin1Char('}')
                                                           : odbcValue(v);
                out += k + QLatin1Char('=') + value + QLatin1Char(';');
            }
        return out;
    }

    // Lowered because the prefix tests below are case-sensitive.
    const QString provider = valueOf(pairs, {"Provider"}).trimmed().toLower();
    const QString dataSource = valueOf(pairs, kServerKeys).trimmed();
    const QString database = valueOf(pairs, kDatabaseKeys);
    QString out;

    if (provider.startsWith(QLatin1String("oraoledb")) ||
        provider.startsWith(QLatin1String("msdaora"))) {
        appendDriver(out, "OracleDriver", "Oracle");
        // Oracle gets the data source as Dbq; a database key in the string is not passed on.
        append(out, QStringLiteral("Dbq"), dataSource);
        appendLogin(out, pairs);
        return out;
    }

    if (provider.startsWith(QLatin1String("postgres"))) {
        QString host = dataSource, port;
        // A port may follow the host after a comma or colon: "db1,5433" is cut at 3 into host
        // "db1" and port "5433". That port comes before a Port key, and 5432 is used when neither
        // gives one.
        const qsizetype sep = host.lastIndexOf(QRegularExpression(QStringLiteral("[,:]")));
        if (sep >= 0) {
            port = host.mid(sep + 1).trimmed();
            host = host.left(sep).trimmed();
        }
        if (port.isEmpty()) port = valueOf(pairs, {"Port"}).trimmed();
        if (port.isEmpty()) port = QStringLiteral("5432");
        appendDriver(out, "PostgreSQLDriver", "PostgreSQL Unicode");
        append(out, QStringLiteral("Server"), host);
        append(out, QStringLiteral("Port"), port);
        append(out, QStringLiteral("Database"), database);
        appendLogin(out, pairs);
        return out;
    }

    // SQLOLEDB, its successors, and the registry-built SQL login with no provider at all.
    appendDriver(out, "SqlServerDriver", "FreeTDS");
    append(out, QStringLiteral("Server"), dataSource);
    append(out, QStringLiteral("Database"), database);
    const QString integrated = valueOf(pairs, {"Integrated Security", "Trusted_Connection"});
    // With integrated security the login is left out, even if the string holds a user and
    // password. An absent key gives an empty string, matches none of these and leads to the login.
    if (isKey(integrated.trimmed(), {"SSPI", "true", "yes"})) {
        out += QStringLiteral("Trusted_Connection=Yes;");
    } else {
        appendLogin(out, pairs);
    }
    return out;
}

}  // namespace odbc
