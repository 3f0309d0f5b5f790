#pragma once
// Money as an exact number: a 64-bit count of ten-thousandths, the representation of SQL
// Server's money type, so every value that type can hold (±922.337.203.685.477,5807) is held
// exactly, sums never drift and two equal amounts always compare equal. Amounts are read from
// the database's decimal text, summed and compared here, and written as text by one routine.
#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <limits>
#include <optional>

// How an amount is written: "R$ 1.234,56", "1.234,56", "1234,56" or "1234.56" (the last for
// statement texts and files read by programs).
enum class AmountStyle { Currency, Regional, Plain, Invariant };

class Amount {
public:
    static constexpr int kDecimals = 4;
    static constexpr qint64 kScale = 10000;
    static constexpr qint64 kMaxUnits = std::numeric_limits<qint64>::max();
    static constexpr qint64 kMinUnits = std::numeric_limits<qint64>::min();

    constexpr Amount() = default;
    static constexpr Amount fromUnits(qint64 tenThousandths) { return Amount(tenThousandths); }
    // Rounds half away from zero at four decimals; NaN, infinity and values out of range
    // raise error 6.
    static Amount fromDouble(double value);
    // A value computed in double precision, stored as value × 10 000 computed in double and
    // rounded to the nearest whole number with halves to even (0.03125 holds 0.0312, 0.09375
    // holds 0.0938); NaN, infinity and values out of range raise error 6.
    static Amount fromDoubleHalfEven(double value);
    // A running sum kept in an amount: old + value computed in double, then stored as
    // fromDoubleHalfEven does. Not the same as adding the stored value: 0.0001 plus 0.00005
    // holds 0.0002, while 0.0001 plus the amount of 0.00005 (0) stays 0.0001.
    Amount& addDouble(double value);
    // The database's decimal text: optional sign, digits, "." and decimals ("-1234.5678",
    // "12", ".5", "+3."). More than four decimals round half away from zero. Nothing for any
    // other text (grouping, exponents, blanks inside) or a value out of range.
    static std::optional<Amount> parseDecimal(QStringView text);
    // The same, raising error 13 for a text that is no amount and 6 for one out of range.
    static Amount fromDecimalText(QStringView text);
    // An amount as the user types it: "1.234,56", "-1234,5", "1234", ",5" ("." only between
    // groups of three). Nothing for anything else, "1234.56" included, rather than a misread.
    static std::optional<Amount> parseRegional(const QString& typed);

    // The way into and out of a QVariant: toVariant() holds the amount itself (with its
    // conversions to double and text registered, so QVariant::toDouble() keeps working);
    // fromVariant() reads an amount, a number or a decimal text, and nothing for Null or junk.
    QVariant toVariant() const;
    static std::optional<Amount> fromVariant(const QVariant& value);

    constexpr qint64 units() const { return units_; }
    double toDouble() const { return double(units_) / double(kScale); }
    constexpr bool isZero() const { return units_ == 0; }
    constexpr bool isNegative() const { return units_ < 0; }

    // Half away from zero at 0 to 4 decimals.
    Amount rounded(int decimals = 2) const;
    // Rounded to 'decimals' (0 to 4) and written in the given style; never "-0,00".
    QString format(AmountStyle style = AmountStyle::Regional, int decimals = 2) const;
    // The shortest exact decimal text ("1234.5", "-0.0001", "12"), as the database reads it.
    QString toDecimalText() const;

    Amount operator-() const;
    Amount& operator+=(Amount other);
    Amount& operator-=(Amount other);
    friend Amount operator+(Amount a, Amount b) { return a += b; }
    friend Amount operator-(Amount a, Amount b) { return a -= b; }
    friend constexpr bool operator==(Amount a, Amount b) = default;
    friend constexpr auto operator<=>(Amount a, Amount b) = default;

private:
    constexpr explicit Amount(qint64 units) : units_(units) {}
    qint64 units_ = 0;
};

Q_DECLARE_METATYPE(Amount)

namespace fmt {
// "#,##0.00" in the regional form, as fmt::money(double) writes it.
QString money(Amount value);
}  // namespace fmt
