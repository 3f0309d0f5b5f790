/*
 * Converts money between doubles, text, QVariants and an exact 64-bit count of ten-thousandths,
 * and does checked arithmetic on that count. Both text parsers match a regular expression and hand
 * the digits to fromParts, while rounded and format share roundUnits. Doubles and sums out of
 * range raise error 6, whereas the parsers that return an optional give nothing. toVariant
 * registers the QVariant conversions before it wraps the amount, so variants of an amount should
 * be made there.
 */
#include "platform/core/Amount.h"

#include "platform/core/AppError.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

const QString kSource = QStringLiteral("Amount");

[[noreturn]] void overflow(const QString& what) {
    throw AppError(errnum::kOverflow, kSource,
                   QStringLiteral("Estouro de capacidade: %1 está fora do limite de "
                                  "±922.337.203.685.477,5807.")
                       .arg(what));
}

constexpr qint64 pow10(int n) {
    qint64 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Divides by 10^(4 - decimals) rounding half away from zero, then scales back.
bool roundUnits(qint64 units, int decimals, qint64& out) {
    // Callers clamp decimals to 0..4 first. Two decimals give a step of 100: 12350 units (1.2350)
    // split into q = 123 and r = 50, which rounds up to 124 and comes back as 12400.
    const qint64 step = pow10(Amount::kDecimals - decimals);
    if (step == 1) {
        out = units;
        return true;
    }
    qint64 q = units / step;
    // The remainder takes the sign of units, so negative amounts need the mirrored test below:
    // -12350 gives r = -50 and moves to -12400.
    const qint64 r = units % step;
    if (r >= (step + 1) / 2) ++q;
    else if (-r >= (step + 1) / 2) --q;
    // Only a q moved away from zero can overflow here, since the truncated q times step never
    // exceeds units in magnitude. format relies on this.
    return !__builtin_mul_overflow(q, step, &out);
}

// Digits of an integer part and decimals (either may be empty) into units, rounding the
// decimals beyond the fourth half away from zero.
std::optional<Amount> fromParts(bool negative, QStringView intDigits, QStringView fracDigits) {
    // Leading zeros never change the value but would look like an overflow below.
    while (intDigits.size() > 1 && intDigits.front() == u'0') intDigits = intDigits.mid(1);
    // The largest integer part, 922337203685477, has 15 digits. Stopping there also keeps the
    // unchecked multiplication in the next loop within 64 bits.
    if (intDigits.size() > 15) return std::nullopt;
    // Built as a negative magnitude, so the most negative value (-922.337.203.685.477,5808)
    // fits as SQL Server's money does.
    qint64 units = 0;
    for (QChar c : intDigits) units = units * 10 - (c.unicode() - u'0');
    // Runs four times even when fewer decimals were given, so missing ones count as zero: "1.5"
    // goes from -1 to -15, -150, -1500 and -15000.
    for (int i = 0; i < Amount::kDecimals; ++i) {
        const qint64 d = i < fracDigits.size() ? fracDigits[i].unicode() - u'0' : 0;
        if (__builtin_mul_overflow(units, 10, &units) || __builtin_sub_overflow(units, d, &units))
            return std::nullopt;
    }
    // Only the fifth decimal decides the rounding. The value is still negative here, so
    // subtracting one moves it away from zero: "1.00005" goes from -10000 to -10001.
    if (fracDigits.size() > Amount::kDecimals && fracDigits[Amount::kDecimals] >= u'5') {
        if (__builtin_sub_overflow(units, 1, &units)) return std::nullopt;
    }
    if (!negative) {
        // The most negative count has no positive counterpart, so "922337203685477.5808" is
        // refused while the same text with a minus sign is accepted.
        if (units == Amount::kMinUnits) return std::nullopt;
        units = -units;
    }
    return Amount::fromUnits(units);
}

void registerConversions() {
    static std::once_flag once;
    // Qt refuses a second converter for the same pair of types, and toVariant calls this each
    // time, so the registration runs once per process.
    std::call_once(once, [] {
        QMetaType::registerConverter<Amount, double>(&Amount::toDouble);
        QMetaType::registerConverter<Amount, QString>(&Amount::toDecimalText);
        // Whole numbers held in NUMERIC columns (codes, counts) are read with toInt().
        QMetaType::registerConverter<Amount, qlonglong>(
            [](const Amount& a) { return qlonglong(a.rounded(0).units() / Amount::kScale); });
        QMetaType::registerConverter<Amount, int>(
            [](const Amount& a) { return int(a.rounded(0).units() / Amount::kScale); });
    });
}

}  // namespace

Amount Amount::fromDouble(double value) {
    if (!std::isfinite(value)) overflow(QStringLiteral("um valor não numérico"));
    // std::round takes halves away from zero, so 0.03125 becomes 312.5 and then 313 units, where
    // fromDoubleHalfEven gives 312.
    const double scaled = std::round(value * double(kScale));
    // 2^63 is the first double beyond the range; doubles below it convert exactly.
    if (scaled >= 9223372036854775808.0 || scaled < -9223372036854775808.0)
        overflow(QString::number(value, 'f', 4));
    return Amount(qint64(scaled));
}

Amount Amount::fromDoubleHalfEven(double value) {
    if (!std::isfinite(value)) overflow(QStringLiteral("um valor não numérico"));
    // nearbyint rounds halves to even in the default rounding mode.
    const double scaled = std::nearbyint(value * double(kScale));
    // The lower bound is exclusive because -2^63 itself is a valid count, while +2^63 is one too
    // many.
    if (scaled >= 9223372036854775808.0 || scaled < -9223372036854775808.0)
        overflow(QString::number(value, 'f', 4));
    return Amount(qint64(scaled));
}

// When the new sum is out of range the conversion throws before the assignment, so the old amount
// is kept.
Amount& Amount::addDouble(double value) {
    *this = fromDoubleHalfEven(toDouble() + value);
    return *this;
}

std::optional<Amount> Amount::parseDecimal(QStringView text) {
    static const QRegularExpression re(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const auto m = re.match(text.trimmed().toString());
    // Each part of the pattern is optional, so "", "-" and "." match it too. At least one digit is
    // required on either side of the point.
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0)) return std::nullopt;
    return fromParts(m.capturedView(1) == u"-", m.capturedView(2), m.capturedView(3));
}

Amount Amount::fromDecimalText(QStringView text) {
    if (auto a = parseDecimal(text)) return *a;
    // parseDecimal gives nothing both for junk and for values out of range. This pattern tells
    // them apart: a text with the right shape that still failed is too large and raises error 6,
    // while "1e5" falls through to error 13.
    static const QRegularExpression shape(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    if (shape.match(text.toString()).hasMatch()) overflow(text.toString());
    throw AppError(errnum::kTypeMismatch, kSource,
                   QStringLiteral("Tipos incompatíveis: \"%1\" não é um valor.").arg(text.toString()));
}

std::optional<Amount> Amount::parseRegional(const QString& typed) {
    // A point must be followed by exactly three digits, so "1.234" is 1234, while "1.23" and
    // "1234.56" do not match.
    static const QRegularExpression re(
        QStringLiteral("^([+-]?)(\\d{1,3}(?:\\.\\d{3})+|\\d*)(?:,(\\d*))?$"));
    const auto m = re.match(typed.trimmed());
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0)) return std::nullopt;
    QString intDigits = m.captured(2);
    // fromParts turns each character into a digit without checking it, so the grouping points must
    // be gone first.
    intDigits.remove(QLatin1Char('.'));
    return fromParts(m.capturedView(1) == u"-", intDigits, m.capturedView(3));
}

QVariant Amount::toVariant() const {
    // The conversions a QVariant of an Amount answers (toDouble, toString, toInt), registered by
    // the one place that makes one, before it makes it.
    registerConversions();
    return QVariant::fromValue(*this);
}

std::optional<Amount> Amount::fromVariant(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return std::nullopt;
    if (value.metaType() == QMetaType::fromType<Amount>()) return value.value<Amount>();
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort: {
        const qint64 whole = value.toLongLong();
        qint64 units = 0;
        // Whole numbers are scaled to units, 12 becoming 120000. One too large raises error 6
        // instead of giving nothing, as an out-of-range text does.
        if (__builtin_mul_overflow(whole, kScale, &units)) overflow(value.toString());
        return Amount(units);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::QString:
    case QMetaType::QByteArray:
        // Text is read in the database's form, not the regional one: "1.234" is a little over one,
        // and "1.234,56" gives nothing.
        return parseDecimal(value.toString());
    default:
        return std::nullopt;
    }
}

Amount Amount::rounded(int decimals) const {
    decimals = std::clamp(decimals, 0, kDecimals);
    qint64 out = 0;
    // Fails only near the limits: the largest amount at 0 decimals would become 922337203685478,
    // which is beyond the range.
    if (!roundUnits(units_, decimals, out)) overflow(toDecimalText());
    return Amount(out);
}

QString Amount::format(AmountStyle style, int decimals) const {
    decimals = std::clamp(decimals, 0, kDecimals);
    qint64 r = 0;
    // Rounding the largest values up can pass the range: write the digits from the
    // magnitude in an unsigned type, which always has room.
    const bool fits = roundUnits(units_, decimals, r);
    const bool negative = fits ? r < 0 : units_ < 0;
    quint64 mag = 0;
    if (fits) {
        // Negating in unsigned arithmetic also works for the most negative count, whose magnitude
        // does not fit in qint64.
        mag = negative ? quint64(0) - quint64(r) : quint64(r);
    } else {
        const quint64 step = quint64(pow10(kDecimals - decimals));
        const quint64 raw = units_ < 0 ? quint64(0) - quint64(units_) : quint64(units_);
        // roundUnits fails only when it rounded away from zero, so the magnitude is always the
        // next step up.
        mag = (raw / step + 1) * step;
    }
    // The magnitude is already a multiple of the step, so this division is exact and leaves a
    // count of the last digit shown: 12400 at two decimals becomes 124.
    mag /= quint64(pow10(kDecimals - decimals));
    // Padding to one digit more than the decimals guarantees an integer digit: 5 at two decimals
    // becomes "005", written as "0,05".
    QString digits = QString::number(mag).rightJustified(decimals + 1, QLatin1Char('0'));
    QString intPart = digits.left(digits.size() - decimals);
    const QString frac = digits.right(decimals);
    const bool grouping = style == AmountStyle::Currency || style == AmountStyle::Regional;
    if (grouping) {
        for (int i = intPart.size() - 3; i > 0; i -= 3) intPart.insert(i, QLatin1Char('.'));
    }
    QString out;
    // The currency mark goes before the sign, as in "R$ -1,50".
    if (style == AmountStyle::Currency) out += QStringLiteral("R$ ");
    if (negative && mag != 0) out += QLatin1Char('-');
    out += intPart;
    if (decimals > 0)
        out += (style == AmountStyle::Invariant ? QLatin1Char('.') : QLatin1Char(',')) + frac;
    return out;
}

QString Amount::toDecimalText() const {
    // Four decimals mean no rounding, and the point is always present, so stripping zeros stops
    // there: "10.0000" becomes "10." and then "10", not "1".
    QString s = format(AmountStyle::Invariant, kDecimals);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s;
}

Amount Amount::operator-() const {
    if (units_ == kMinUnits) overflow(toDecimalText());
    return Amount(-units_);
}

Amount& Amount::operator+=(Amount other) {
    qint64 sum = 0;
    // The sum goes to a local first, so the amount is unchanged when the overflow is raised.
    if (__builtin_add_overflow(units_, other.units_, &sum)) overflow(QStringLiteral("a soma"));
    units_ = sum;
    return *this;
}

Amount& Amount::operator-=(Amount other) {
    qint64 difference = 0;
    if (__builtin_sub_overflow(units_, other.units_, &difference))
        overflow(QStringLiteral("a diferença"));
    units_ = difference;
    return *this;
}

namespace fmt {
QString money(Amount value) { return value.format(AmountStyle::Regional, 2); }
}  // namespace fmt
