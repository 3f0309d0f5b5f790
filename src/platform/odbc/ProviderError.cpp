#include "platform/odbc/ProviderError.h"

#include <QRegularExpression>

namespace odbc {

QString cleanDriverMessage(const QString& message) {
    // "[unixODBC][FreeTDS][SQL Server]text": the driver manager's and drivers' names.
    static const QRegularExpression prefixes(QStringLiteral("^(\\s*\\[[^\\]\\r\\n]*\\])+\\s*"));
    // psqlODBC: "ERROR:  text;\nError while executing the query" around the server's text.
    static const QRegularExpression pgError(QStringLiteral("^ERROR: {1,2}"));
    static const QRegularExpression pgTail(
        QStringLiteral("(?:;|\\s)+Error while executing the query\\s*$"));
    QString text = message;
    text.remove(prefixes);
    text.remove(pgTail);
    text.remove(pgError);
    return text;
}

}  // namespace odbc
