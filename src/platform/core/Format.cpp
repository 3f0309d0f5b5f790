/*
 * Writes numbers with a decimal comma and dates day first, and reads such text back into values.
 * number rounds the decimal text of a double rather than its binary value, and money goes through
 * it. readAnyForm does the parsing for the two AnyForm readers and, through them, for
 * readDayMonthYear, so a change there reaches all three. Unreadable text gives an invalid date or
 * an empty optional rather than an exception, so callers must test the result.
 */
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
    // At least one digit beyond the requested decimals is kept, since that digit decides the
    // rounding. For 1.005 at two decimals the precision is 14, the text is "1.00500000000000" and
    // the third decimal, 5, rounds it to 1,01.
    const int precision = std::max(decimals + 1, 15 - intDigits);
    const QString s = QString::number(a, 'f', precision);
    const int dot = s.indexOf(QLatin1Char('.'));
    QString intPart = dot < 0 ? s : s.left(dot);
    QString frac = dot < 0 ? QString() : s.mid(dot + 1);
    bool roundUp = frac.size() > decimals && frac.at(decimals) >= QLatin1Char('5');
    frac = frac.left(decimals).leftJustified(decimals, QLatin1Char('0'));
    QString digits = intPart + frac;
    if (roundUp) {
        // Adds one to the last digit and carries through the nines. 9.995 at two decimals gives
        // "999", which turns into "000" and gets a leading 1, so the split below reads "10" and
        // "00".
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
    // Tested on the rounded digits, so -0.004 at two decimals is written "0,00" without a minus
    // sign.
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

namespace {

// Two-digit years are of 1950 to 2049: the one window every reader of a day uses.
constexpr int kShortYearFrom = 1950;

struct DayRead {
    QDate day;
    QTime time;   // midnight when the text has none
    bool ok = false;
};

// Groups 1 to 3 hold a day-first date, 4 to 6 an ISO date, 7 the separator and 8 to 11 the time.
// Renumbering them in the pattern means changing the captures below.
DayRead readAnyForm(const QString& text) {
    static const QRegularExpression re(QStringLiteral(
        "^(?:([0-9]{1,2})/([0-9]{1,2})/([0-9]{4}|[0-9]{2})|([0-9]{4})-([0-9]{2})-([0-9]{2}))"
        "(?:([ T])([0-9]{1,2}):([0-9]{2})(?::([0-9]{2})(?:[.,]([0-9]+))?)?)?$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch()) return {};
    const bool iso = m.capturedLength(4) > 0;
    // "T" between the day and the time is ISO's, never after a day written with "/".
    if (!iso && m.captured(7) == QLatin1String("T")) return {};
    int year = (iso ? m.captured(4) : m.captured(3)).toInt();
    if (!iso && m.capturedLength(3) == 2) year = fullYear(year);
    DayRead r;
    r.day = iso ? QDate(year, m.captured(5).toInt(), m.captured(6).toInt())
                : QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
    r.time = QTime(0, 0);
    if (m.capturedLength(8) > 0) {
        // The fraction is padded or cut to milliseconds: ".5" becomes 500 and ".1239" becomes 123.
        const QString fraction = m.captured(11).left(3).leftJustified(3, QLatin1Char('0'));
        r.time = QTime(m.captured(8).toInt(), m.captured(9).toInt(), m.captured(10).toInt(), fraction.toInt());
    }
    // The pattern checks only the shape, so 31/02/2024 is refused here. An impossible time such as
    // 25:00 also discards the day.
    r.ok = r.day.isValid() && r.time.isValid();
    return r;
}

}  // namespace

// Expects 0 to 99: 50 stays 1950, while 49 gives 1949, below the window, and becomes 2049.
int fullYear(int twoDigits) {
    const int year = 1900 + twoDigits;
    return year < kShortYearFrom ? year + 100 : year;
}

// Narrows readDateAnyForm to a day-first date with a four-digit year, refusing a time, an ISO date
// or leading blanks.
QDate readDayMonthYear(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,2}/[0-9]{1,2}/[0-9]{4}$"));
    return re.match(text).hasMatch() ? readDateAnyForm(text) : QDate();
}

// Gives the first day of the month, so "2024-03" is 1 March 2024. Month 13 yields an invalid date.
QDate readMonth(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^([0-9]{4})[/-]([0-9]{2})$"));
    const auto m = re.match(text.trimmed());
    return m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1) : QDate();
}

QDate readCompactDate(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^([0-9]{4})([0-9]{2})([0-9]{2})$"));
    const auto m = re.match(text.trimmed());
    return m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QDate();
}

QDateTime readDateTimeAnyForm(const QString& text) {
    const DayRead r = readAnyForm(text);
    return r.ok ? QDateTime(r.day, r.time) : QDateTime();
}

QDate readDateAnyForm(const QString& text) {
    const DayRead r = readAnyForm(text);
    return r.ok ? r.day : QDate();
}

QDateTime readDateTime(const QString& text) { return QDateTime::fromString(text, dateTimePattern()); }

QString asRead(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return QString();
    switch (value.typeId()) {
        case QMetaType::QDate:
            return date(value.toDate());
        case QMetaType::QDateTime: {
            const QDateTime dt = value.toDateTime();
            // A time of exactly midnight counts as no time, so only the date is written.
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
    // The pattern also matches "", "-" and ",", which hold no digits.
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
