#include "platform/core/Format.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <cmath>

struct MoneyCase {
    double value;
    const char* text;
};

class FormatMoney : public ::testing::TestWithParam<MoneyCase> {};

// Amounts print one way everywhere: grouping, decimal comma, rounding as written, no "-0,00".
TEST_P(FormatMoney, Prints) { EXPECT_EQ(fmt::money(GetParam().value), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Cases, FormatMoney,
                         ::testing::Values(MoneyCase{0, "0,00"}, MoneyCase{1234.56, "1.234,56"},
                                           MoneyCase{-1234.56, "-1.234,56"},
                                           MoneyCase{1.005, "1,01"}, MoneyCase{2.675, "2,68"},
                                           MoneyCase{-0.004, "0,00"}, MoneyCase{0.5, "0,50"},
                                           MoneyCase{999.995, "1.000,00"},
                                           MoneyCase{1234567890.1, "1.234.567.890,10"},
                                           MoneyCase{100, "100,00"}, MoneyCase{-0.5, "-0,50"}));

// Other fixed formats share the rounding: no grouping for "0,00", none of decimals for "#,##0".
TEST(Format, NumberVariants) {
    EXPECT_EQ(fmt::number(1234.5, 2, false), "1234,50");
    EXPECT_EQ(fmt::number(1234567.5, 0, true), "1.234.568");
    EXPECT_EQ(fmt::number(-7, 0, false), "-7");
    EXPECT_EQ(fmt::number(0.125, 3, false), "0,125");
    EXPECT_EQ(fmt::number(std::nan(""), 2, true), "");
}

// Dates print DD/MM/YYYY whatever the default locale; an invalid date prints nothing.
TEST(Format, Dates) {
    EXPECT_EQ(fmt::date(QDate(2024, 2, 9)), "09/02/2024");
    EXPECT_EQ(fmt::dateTime(QDateTime(QDate(2024, 12, 31), QTime(23, 5, 7))), "31/12/2024 23:05:07");
    EXPECT_EQ(fmt::dateTime(QDateTime(QDate(2024, 1, 1), QTime(0, 0))), "01/01/2024 00:00:00");
    EXPECT_EQ(fmt::date(QDate()), "");
    EXPECT_EQ(fmt::dateTime(QDateTime()), "");
}

// A day in any of the forms columns and other programs write; anything else is no day (never a
// month and day swapped).
TEST(Format, DatesInAnyForm) {
    const struct {
        const char* texto;
        QDate dia;
    } casos[] = {{"09/02/2024", QDate(2024, 2, 9)}, {" 9/2/2024 ", QDate(2024, 2, 9)},
                 {"2024-02-09", QDate(2024, 2, 9)}, {"02/30/2024", QDate()},
                 {"2024/02/09", QDate()},           {"", QDate()}};
    for (const auto& c : casos) EXPECT_EQ(fmt::readDateAnyForm(c.texto), c.dia) << c.texto;
}

struct ParseCase {
    const char* text;
    std::optional<double> value;
};

class FormatParseDecimal : public ::testing::TestWithParam<ParseCase> {};

// Typed amounts: Brazilian grouping and comma; a "." that is not grouping is refused, not misread.
TEST_P(FormatParseDecimal, Reads) {
    const auto got = fmt::parseDecimal(GetParam().text);
    ASSERT_EQ(got.has_value(), GetParam().value.has_value()) << GetParam().text;
    if (got) {
        EXPECT_DOUBLE_EQ(*got, *GetParam().value) << GetParam().text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatParseDecimal,
    ::testing::Values(ParseCase{"1.234,56", 1234.56}, ParseCase{"1234,56", 1234.56},
                      ParseCase{"-1.234,5", -1234.5}, ParseCase{" 12 ", 12.0},
                      ParseCase{",5", 0.5}, ParseCase{"+3,", 3.0},
                      ParseCase{"1.234.567", 1234567.0}, ParseCase{"0,001", 0.001},
                      ParseCase{"1234.56", std::nullopt}, ParseCase{"12.34", std::nullopt},
                      ParseCase{"1,2,3", std::nullopt}, ParseCase{"", std::nullopt},
                      ParseCase{"-", std::nullopt}, ParseCase{"abc", std::nullopt},
                      ParseCase{"1.23,4", std::nullopt}, ParseCase{"R$ 10", std::nullopt}));
