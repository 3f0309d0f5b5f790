/*
 * Trims the text, cuts it at the first "=" and stars out the middle of what remains.
 */
#include "platform/core/CardNumber.h"

namespace fmt {

QString cardNumber(const QString& card) {
    QString n = card.trimmed();
    const qsizetype igual = n.indexOf(u'=');
    if (igual >= 0) n = n.left(igual);
    if (n.size() <= 10) return n;
    return n.left(6) + QString(n.size() - 10, u'*') + n.right(4);
}

}  // namespace fmt
