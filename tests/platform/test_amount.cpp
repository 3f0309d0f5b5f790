/*
 * Checks a money type that holds its value as a whole 64-bit count of ten-thousandths, so 12345600
 * units are 1.234,56. Amounts are written and read as text, added, rounded, and passed through
 * double and QVariant, above all at halves and at the two ends of the range. Failure shows in two
 * ways: the parse functions and fromVariant return an empty optional, while the other conversions
 * and the arithmetic throw an AppError. errorOf hands back its number: 6 for a value out of range,
 * 13 for text that is no number.
 */
#include "platform/core/Amount.h"
#include "platform/core/AppError.h"
#include "platform/core/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr qint64 kMax = Amount::kMaxUnits;  // 922.337.203.685.477,5807
// The negative end reaches one unit further than the positive, so kMin has no opposite that fits.
constexpr qint64 kMin = Amount::kMinUnits;  // -922.337.203.685.477,5808

// Takes the call as a function so that the throw happens inside the try. 0 means nothing was
// thrown; an exception of another type passes through and fails the test.
qint32 errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const AppError& e) {
        return e.number;
    }
    return 0;
}

}  // namespace

struct FormatCase {
    qint64 units;
    AmountStyle style;
    int decimals;
    const char* text;
};

// One routine writes every style; rounding is half away from zero and "-0,00" never shows.
TEST(Amount, FormatsEveryStyle) {
    // Rounding can carry into a new group: 9999950 units are 999,995, written 1.000,00. The sign
    // goes by the rounded value: -40 units give 0,00, -50 give -0,01.
    const FormatCase cases[] = {
        {12345600, AmountStyle::Currency, 2, "R$ 1.234,56"},
        {-12345600, AmountStyle::Currency, 2, "R$ -1.234,56"},
        {12345600, AmountStyle::Regional, 2, "1.234,56"},
        {12345600, AmountStyle::Plain, 2, "1234,56"},
        {12345600, AmountStyle::Invariant, 2, "1234.56"},
        {10050, AmountStyle::Regional, 2, "1,01"},      // 1,005
        {-10050, AmountStyle::Regional, 2, "-1,01"},    // -1,005
        {10049, AmountStyle::Regional, 2, "1,00"},
        {-40, AmountStyle::Regional, 2, "0,00"},        // -0,004
        {-50, AmountStyle::Regional, 2, "-0,01"},       // -0,005
        {0, AmountStyle::Regional, 2, "0,00"},
        {9999950, AmountStyle::Regional, 2, "1.000,00"},
        {12345, AmountStyle::Regional, 0, "1"},
        {-12345, AmountStyle::Plain, 4, "-1,2345"},
        {kMax, AmountStyle::Regional, 4, "922.337.203.685.477,5807"},
        {kMin, AmountStyle::Regional, 4, "-922.337.203.685.477,5808"},
        {kMax, AmountStyle::Regional, 2, "922.337.203.685.477,58"},
        {kMin, AmountStyle::Regional, 2, "-922.337.203.685.477,58"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Amount::fromUnits(c.units).format(c.style, c.decimals), c.text) << c.units;
    EXPECT_EQ(fmt::money(Amount::fromUnits(-12345600)), "-1.234,56");
    // Rounding the largest value up passes the range; writing it still tells the truth.
    EXPECT_EQ(Amount::fromUnits(kMax).format(AmountStyle::Plain, 0), "922337203685478");
}

struct ParseCase {
    const char* text;
    std::optional<qint64> units;
};

// The database's decimal text is read exactly, at the very limits of SQL Server's money type.
TEST(Amount, ReadsDecimalTextExactly) {
    // Digits past the fourth decimal count only for rounding: 922337203685477.58075 is half a unit
    // over kMax, rounds to one unit too many and is refused. Leading zeros do not use up the
    // range.
    const ParseCase cases[] = {
        {"1234.56", 12345600},
        {"-1234.5678", -12345678},
        {"12", 120000},
        {".5", 5000},
        {"+3.", 30000},
        {"0.00005", 1},             // half away from zero at the fifth decimal
        {"-0.00005", -1},
        {"0.00004999", 0},
        {"000000000000000000001.5", 15000},
        {"922337203685477.5807", kMax},
        {"-922337203685477.5808", kMin},
        {"922337203685477.5808", std::nullopt},
        {"-922337203685477.5809", std::nullopt},
        {"922337203685477.58075", std::nullopt},  // rounds past the limit
        {"1e3", std::nullopt},
        {"1,5", std::nullopt},
        {"1.234.5", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"12 3", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = Amount::parseDecimal(QString::fromLatin1(c.text));
        ASSERT_EQ(got.has_value(), c.units.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(got->units(), *c.units) << c.text;
        }
    }
    EXPECT_EQ(Amount::fromDecimalText(u"-0.5").units(), -5000);
    EXPECT_EQ(errorOf([] { Amount::fromDecimalText(u"922337203685478"); }), 6);
    EXPECT_EQ(errorOf([] { Amount::fromDecimalText(u"abc"); }), 13);
}

// Typed amounts are read in the regional form; a "." that is not grouping is refused.
TEST(Amount, ReadsTypedRegionalAmounts) {
    // A grouping point needs three digits after it, so 1.00,5 and 1500.75 are refused; spaces
    // around the amount are accepted. A number too large gives an empty optional here, not an
    // error.
    const ParseCase cases[] = {
        {"1.000,50", 10005000}, {"1500,75", 15007500}, {"-1.234,5", -12345000},
        {"1234", 12340000},     {",5", 5000},          {" 7,25 ", 72500},
        {"1500.75", std::nullopt}, {"1.00,5", std::nullopt}, {"abc", std::nullopt},
        {"", std::nullopt},     {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = Amount::parseRegional(QString::fromLatin1(c.text));
        ASSERT_EQ(got.has_value(), c.units.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(got->units(), *c.units) << c.text;
        }
    }
}

// Sums and differences are exact and refuse to wrap around at the limits.
TEST(Amount, ArithmeticIsExactAndRefusesOverflow) {
    Amount total;
    // 0.1 has no exact double, but here it is 1000 units, so ten of them make exactly 10000.
    for (int i = 0; i < 10; ++i) total += Amount::fromDecimalText(u"0.1");
    EXPECT_EQ(total, Amount::fromUnits(10000));
    EXPECT_LT(Amount::fromUnits(-1), Amount());
    EXPECT_EQ(-Amount::fromUnits(5), Amount::fromUnits(-5));
    const Amount max = Amount::fromUnits(kMax);
    EXPECT_EQ(errorOf([&] { (void)(max + Amount::fromUnits(1)); }), 6);
    EXPECT_EQ(errorOf([&] { (void)(Amount::fromUnits(kMin) - Amount::fromUnits(1)); }), 6);
    EXPECT_EQ(errorOf([&] { (void)(-Amount::fromUnits(kMin)); }), 6);
    Amount kept = max;
    EXPECT_EQ(errorOf([&] { kept += Amount::fromUnits(1); }), 6);
    EXPECT_EQ(kept, max) << "a refused sum leaves the amount as it was";
    // The result keeps the ten-thousandths scale: 1,005 becomes 1,01, which is 10100 units.
    EXPECT_EQ(Amount::fromUnits(10050).rounded(2).units(), 10100);
    EXPECT_EQ(Amount::fromUnits(-10050).rounded(2).units(), -10100);
    EXPECT_EQ(errorOf([&] { (void)max.rounded(0); }), 6) << "477,5807 rounds up past the limit";
}

// Doubles round to the nearest ten-thousandth; what no amount can hold is refused.
TEST(Amount, FromDoubleRoundsAndRefusesWhatDoesNotFit) {
    EXPECT_EQ(Amount::fromDouble(1234.56).units(), 12345600);
    EXPECT_EQ(Amount::fromDouble(-0.00005).units(), -1);
    // 1e15 would need 1e19 units, more than the 9.22e18 a qint64 holds. NaN is a case apart, as it
    // compares false with any limit.
    EXPECT_EQ(errorOf([] { Amount::fromDouble(1e15); }), 6);
    EXPECT_EQ(errorOf([] { Amount::fromDouble(std::nan("")); }), 6);
    EXPECT_EQ(errorOf([] { Amount::fromDouble(INFINITY); }), 6);
}

// Computed values are held with halves to even; a running sum adds in double before it is held.
TEST(Amount, FromDoubleHalfEvenAndRunningSums) {
    // 0.03125 and 0.09375 are exact in binary, so they are true ties: 312.5 goes to 312 and 937.5
    // to 938, each to the even side. fromDouble took -0.00005 to -1, while 0.00005 gives 0 here.
    const struct {
        double value;
        qint64 units;
    } casos[] = {{0.03125, 312}, {0.09375, 938}, {-0.03125, -312}, {-0.09375, -938},
                 {1234.56789, 12345679}, {0.00005, 0}};
    for (const auto& c : casos) EXPECT_EQ(Amount::fromDoubleHalfEven(c.value).units(), c.units) << c.value;
    EXPECT_EQ(errorOf([] { Amount::fromDoubleHalfEven(1e15); }), 6) << "beyond the 64-bit range: no wrap";
    EXPECT_EQ(errorOf([] { Amount::fromDoubleHalfEven(-1e15); }), 6);
    EXPECT_EQ(errorOf([] { Amount::fromDoubleHalfEven(std::nan("")); }), 6);

    Amount soma;
    // 0.0001 + 0.00005 is 0.00015, or 1.5 units, held as 2. Rounding 0.00005 first makes it 0 and
    // leaves 1, so replacing addDouble with += changes totals.
    soma.addDouble(0.0001).addDouble(0.00005);
    EXPECT_EQ(soma.units(), 2) << "old + value in double, then held";
    EXPECT_EQ((Amount::fromDoubleHalfEven(0.0001) + Amount::fromDoubleHalfEven(0.00005)).units(), 1)
        << "adding the held value is not the same";
    Amount cheia = Amount::fromUnits(Amount::kMaxUnits - 10000);
    EXPECT_EQ(errorOf([&] { cheia.addDouble(1e12); }), 6);
    EXPECT_EQ(Amount::fromDoubleHalfEven(0.03125).format(AmountStyle::Regional, 4), "0,0312");
}

// In a QVariant an amount still reads as a number and as text, and comes back whole.
TEST(Amount, TravelsInAVariant) {
    const QVariant v = Amount::fromUnits(-12345678).toVariant();
    EXPECT_DOUBLE_EQ(v.toDouble(), -1234.5678);
    EXPECT_EQ(v.toString(), "-1234.5678");
    EXPECT_EQ(Amount::fromVariant(v), Amount::fromUnits(-12345678));
    EXPECT_EQ(Amount::fromVariant(QVariant(12)), Amount::fromUnits(120000));
    EXPECT_EQ(Amount::fromVariant(QVariant(2.5)), Amount::fromUnits(25000));
    EXPECT_EQ(Amount::fromVariant(QVariant(QStringLiteral("7.5"))), Amount::fromUnits(75000));
    // Null and unreadable variants give an empty optional, not zero, so the caller must choose
    // what a missing value counts as.
    EXPECT_FALSE(Amount::fromVariant(QVariant()).has_value());
    EXPECT_FALSE(Amount::fromVariant(QVariant(QStringLiteral("x"))).has_value());
    // Trailing zeros are dropped, so 12345600 units give 1234.56 and zero is a bare 0.
    EXPECT_EQ(Amount::fromUnits(12345600).toDecimalText(), "1234.56");
    EXPECT_EQ(Amount::fromUnits(-1).toDecimalText(), "-0.0001");
    EXPECT_EQ(Amount().toDecimalText(), "0");
}
