/*
 * Replaces password values in a connection string, keeping each key as it was written.
 */
#include "platform/core/ConnectionMask.h"

#include <QRegularExpression>

namespace fmt {

QString maskConnectionPassword(const QString& connectText) {
    // The braced form is tried first, because the plain one would stop at a ";" inside the braces.
    static const QRegularExpression pwd(QStringLiteral("(\\b(?:PWD|Password)\\s*=\\s*)(?:\\{(?:[^}]|\\}\\})*\\}?|[^;]*)"),
                                        QRegularExpression::CaseInsensitiveOption);
    return QString(connectText).replace(pwd, QStringLiteral("\\1****"));
}

}  // namespace fmt
