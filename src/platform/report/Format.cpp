/*
 * Turns a value into its printed text under a format name. The name is read once into a
 * ValueFormat, which can then serve a whole column of values. Numbers and dates first try a short
 * route that writes the digits directly, and go to the fmt functions when that route does not
 * cover them. Values without an explicit format go to value::toText, which picks a format by type
 * and calls back here with it.
 */
#include "platform/report/Format.h"
#include "platform/core/Amount.h"
#include "platform/core/CardNumber.h"
#include "platform/core/Format.h"
#include "platform/report/Formula.h"
#include <QDateTime>
#include <cmath>

namespace report {
namespace {

QString normalised(const QString& format) { return format.trimmed().toLower(); }

// Reports format thousands of amounts and dates a page: the common cases are written here
// straight into their digits, each giving exactly what fmt would.

// An amount whose value is clearly away from half a unit of its last decimal rounds the same
// way on the binary value as on its decimal text; values near the half, or too large to
// count in units exactly, are left to fmt::number.
bool quickNumber(double value, int decimals, bool grouping, QString* out) {
    // The limit also keeps the text well inside the 40 characters of the buffer. NaN and infinity
    // have no digits to write.
    if (!std::isfinite(value) || std::fabs(value) >= 1e9) return false;
    // Decimals must be 0 or 2, the only counts ValueFormat::of gives: 1234.5 with 2 becomes 123450
    // units.
    const double scaled = std::fabs(value) * (decimals == 2 ? 100 : 1);
    const double units = std::floor(scaled + 0.5);
    // 0.125 with 2 decimals scales to 12.5, which is 0.5 away from 13 units, so it is refused.
    if (std::fabs(scaled - units) > 0.49) return false;
    auto n = static_cast<unsigned long long>(units);
    char16_t buf[40];
    char16_t* end = buf + 40;
    char16_t* p = end;
    // Digits are written from last to first, moving p back: 123450 gives 0, 5, the comma, then 4,
    // 3, 2, a dot and 1, which reads 1.234,50.
    for (int i = 0; i < decimals; ++i) {
        *--p = char16_t(u'0' + n % 10);
        n /= 10;
    }
    if (decimals > 0) *--p = u',';
    int digits = 0;
    // The body runs at least once, so 0.05 still gets its leading zero: 0,05.
    do {
        if (grouping && digits > 0 && digits % 3 == 0) *--p = u'.';
        *--p = char16_t(u'0' + n % 10);
        n /= 10;
        ++digits;
    } while (n);
    // -0.001 rounds to zero units and prints 0,00 without a sign.
    if (value < 0 && units != 0) *--p = u'-';
    *out = QString(reinterpret_cast<const QChar*>(p), end - p);
    return true;
}

QString quickDate(const QDate& d) {
    // The array below has room for exactly four digits of year.
    if (!d.isValid() || d.year() < 1000 || d.year() > 9999) return fmt::date(d);
    const int year = d.year(), month = d.month(), day = d.day();
    const char16_t text[10] = {char16_t(u'0' + day / 10), char16_t(u'0' + day % 10), u'/',
                               char16_t(u'0' + month / 10), char16_t(u'0' + month % 10), u'/',
                               char16_t(u'0' + year / 1000), char16_t(u'0' + year / 100 % 10),
                               char16_t(u'0' + year / 10 % 10), char16_t(u'0' + year % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

}  // namespace

// Case and outer blanks do not count. A name added here also needs its branch in ValueFormat::of,
// which reads a name it does not know as ByType.
bool isKnownFormat(const QString& format) {
    static const QStringList known = {"", "money", "#,##0.00", "#,##0", "0", "0.00", "date",
                                      "dd/mm/yyyy", "datetime", "dd/mm/yyyy hh:mm:ss", "text", "card"};   // "card": a card number, masked as everywhere
    return known.contains(normalised(format));
}

ValueFormat ValueFormat::of(const QString& format) {
    const QString f = normalised(format);
    ValueFormat r;
    if (f == u"text") r.kind = Kind::Text;
    else if (f == u"card") r.kind = Kind::Card;
    else if (f == u"money" || f == u"#,##0.00" || f == u"#,##0" || f == u"0" || f == u"0.00") {
        r.kind = Kind::Number;
        r.decimals = (f == u"#,##0" || f == u"0") ? 0 : 2;
        r.grouping = f.startsWith('#') || f == u"money";
    } else if (f == u"datetime" || f == u"dd/mm/yyyy hh:mm:ss") r.kind = Kind::DateTime;
    else if (f == u"date" || f == u"dd/mm/yyyy") r.kind = Kind::Date;
    return r;
}

QString formatValue(const QVariant& v, const QString& format) { return formatValue(v, ValueFormat::of(format)); }

QString formatValue(const QVariant& v, const ValueFormat& f) {
    if (!v.isValid() || v.isNull()) return QString();
    switch (f.kind) {
    case ValueFormat::Kind::Text: return v.toString();
    case ValueFormat::Kind::Card: return fmt::cardNumber(v.toString());
    case ValueFormat::Kind::Number: {
        // An Amount formats itself and never passes through a double here.
        if (v.metaType() == QMetaType::fromType<Amount>())
            return v.value<Amount>().format(f.grouping ? AmountStyle::Regional : AmountStyle::Plain, f.decimals);
        bool ok = false;
        const double d = value::toNumber(v, &ok);
        // Text that is no number prints as it came rather than as zero.
        if (!ok) return v.toString();
        QString out;
        if (quickNumber(d, f.decimals, f.grouping, &out)) return out;
        return fmt::number(d, f.decimals, f.grouping);
    }
    case ValueFormat::Kind::Date:
    case ValueFormat::Kind::DateTime: {
        const bool withTime = f.kind == ValueFormat::Kind::DateTime;
        if (!withTime && v.typeId() == QMetaType::QDate) return quickDate(v.toDate());
        QDateTime dt = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay()
                       : v.typeId() == QMetaType::QDateTime ? v.toDateTime()
                                                            : fmt::readDateTimeAnyForm(v.toString());
        if (!dt.isValid()) return v.toString();
        return withTime ? fmt::dateTime(dt) : quickDate(dt.date());
    }
    case ValueFormat::Kind::ByType: break;
    }
    // This cannot loop: toText calls formatValue only with explicit formats.
    return value::toText(v);
}

}  // namespace report
