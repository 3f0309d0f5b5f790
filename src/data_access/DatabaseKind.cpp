#include "data_access/DatabaseKind.h"
#include <QHash>
#include <QMutex>
#include <QStringList>

namespace DatabaseKind {
namespace {

// PostgreSQL is named by its own provider keyword or by an ODBC driver of its own.
bool namesPostgreSQL(const QString& conn) {
    for (const QString& pair : conn.split(u';')) {
        const qsizetype eq = pair.indexOf(u'=');
        if (eq < 0) continue;
        const QString key = pair.left(eq).trimmed().toUpper();
        const QString value = pair.mid(eq + 1).toUpper();
        if (key == u"PROVIDER" && value.contains(u"POSTGRESQL")) return true;
        if (key == u"DRIVER" && (value.contains(u"POSTGRESQL") || value.contains(u"PSQLODBC"))) return true;
    }
    return false;
}

Kind decide(const QString& conn) {
    const QString s = conn.toUpper();
    const bool sqlServer = s.contains(u"SQLOLEDB");
    const bool msdaora = s.contains(u"MSDAORA");
    const bool postgres = namesPostgreSQL(conn);
    Kind k;
    k.dialect = sqlServer                               ? kSqlServer
                : (s.contains(u"ORAOLEDB") || msdaora)  ? kOracle
                : postgres                              ? kPostgreSQL
                                                        : kSqlServer;
    k.callForm = s.contains(u"ORACLE") || msdaora;
    k.templateBank = sqlServer                                       ? QStringLiteral("SQL")
                     : (s.contains(u"ORAOLEDB.ORACLE") || msdaora)   ? QStringLiteral("ORACLE")
                     : k.dialect == kPostgreSQL                      ? QStringLiteral("POSTGRES")
                                                                     : QString();
    return k;
}

}  // namespace

Kind of(const QString& conn) {
    static QMutex lock;
    static QHash<QString, Kind> known;
    QMutexLocker guard(&lock);
    auto it = known.constFind(conn);
    if (it != known.constEnd()) return *it;
    // A run names a handful of strings; a program that kept making new ones would only lose
    // the cache, never an answer.
    if (known.size() > 256) known.clear();
    return *known.insert(conn, decide(conn));
}

}  // namespace DatabaseKind
