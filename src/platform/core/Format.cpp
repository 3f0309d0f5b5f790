#include "platform/core/Format.h"
#include "platform/core/ValorLido.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace fmt {

QString number(double value, int decimals, bool grouping) {
    if (!std::isfinite(value)) return QString();
    decimals = std::clamp(decimals, 0, 15);
    const bool negative = value < 0;
    const double a = std::fabs(value);
    // Write the value with 15 significant digits first, so that 1.005 (stored as 1.00499…)
    // rounds as the user reads it, then round that decimal text half up.
    const int intDigits = a >= 1 ? int(std::floor(std::log10(a))) + 1 : 1;
    const int precision = std::max(decimals + 1, 15 - intDigits);
    const QString s = QString::number(a, 'f', precision);
    const int dot = s.indexOf(QLatin1Char('.'));
    QString intPart = dot < 0 ? s : s.left(dot);
    QString frac = dot < 0 ? QString() : s.mid(dot + 1);
    bool roundUp = frac.size() > decimals && frac.at(decimals) >= QLatin1Char('5');
    frac = frac.left(decimals).leftJustified(decimals, QLatin1Char('0'));
    QString digits = intPart + frac;
    if (roundUp) {
        int i = digits.size() - 1;
        for (; i >= 0; --i) {
            if (digits[i] == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        if (i < 0) digits.prepend(QLatin1Char('1'));
    }
    intPart = digits.left(digits.size() - decimals);
    frac = digits.right(decimals);
    const bool zero = std::all_of(digits.cbegin(), digits.cend(),
                                  [](QChar c) { return c == QLatin1Char('0'); });
    if (grouping) {
        for (int i = intPart.size() - 3; i > 0; i -= 3) intPart.insert(i, QLatin1Char('.'));
    }
    QString out;
    if (negative && !zero) out += QLatin1Char('-');
    out += intPart;
    if (decimals > 0) out += QLatin1Char(',') + frac;
    return out;
}

QString money(double value) { return number(value, 2, true); }

QString datePattern() { return QStringLiteral("dd/MM/yyyy"); }

QString dateTimePattern() { return QStringLiteral("dd/MM/yyyy HH:mm:ss"); }

QString date(const QDate& d) { return d.isValid() ? d.toString(datePattern()) : QString(); }

QString dateTime(const QDateTime& dt) { return dt.isValid() ? dt.toString(dateTimePattern()) : QString(); }

QDate readDate(const QString& text) { return QDate::fromString(text, datePattern()); }

QDate readDateAnyForm(const QString& text) {
    const QString t = text.trimmed();
    for (const QString& f : {datePattern(), QStringLiteral("d/M/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate d = QDate::fromString(t, f);
        if (d.isValid()) return d;
    }
    return QDate();
}

QDateTime readDateTime(const QString& text) { return QDateTime::fromString(text, dateTimePattern()); }

QString asRead(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return QString();
    switch (value.typeId()) {
        case QMetaType::QDate:
            return date(value.toDate());
        case QMetaType::QDateTime: {
            const QDateTime dt = value.toDateTime();
            return dt.time() == QTime(0, 0) ? date(dt.date()) : dateTime(dt);
        }
        default:
            return value.toString();
    }
}

std::optional<double> parseDecimal(const QString& text) {
    static const QRegularExpression re(QStringLiteral(
        "^([+-]?)(\\d{1,3}(?:\\.\\d{3})+|\\d*)(?:,(\\d*))?$"));
    const QString t = text.trimmed();
    const auto m = re.match(t);
    if (!m.hasMatch()) return std::nullopt;
    QString intPart = m.captured(2);
    const QString frac = m.captured(3);
    if (intPart.isEmpty() && frac.isEmpty()) return std::nullopt;
    intPart.remove(QLatin1Char('.'));
    bool ok = false;
    const double v = (intPart.isEmpty() ? QStringLiteral("0") : intPart)
                         .append(QLatin1Char('.'))
                         .append(frac.isEmpty() ? QStringLiteral("0") : frac)
                         .toDouble(&ok);
    if (!ok) return std::nullopt;
    return m.captured(1) == QLatin1String("-") ? -v : v;
}

}  // namespace fmt
