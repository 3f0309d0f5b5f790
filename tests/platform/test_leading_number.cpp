// The one reading of a number written as text, as one table: the leading number (blanks ignored
// anywhere, sign, one point, exponent), its whole part within a type's range, the plain number
// alone, and the checks of a text that goes bare into a statement.
#include "platform/core/LeadingNumber.h"
#include <gtest/gtest.h>

#include <QString>

namespace {

constexpr auto kNada = std::nullopt;

struct Caso {
    const char* texto;
    double numero;                       // leadingNumber
    std::optional<qint64> inteiro64;     // leadingWhole<qint64>
    std::optional<int> inteiro32;        // leadingWhole<int>
    std::optional<qint64> simples;       // plainWhole<qint64>
};

const Caso kCasos[] = {
    {"", 0, 0, 0, kNada},
    {"   ", 0, 0, 0, kNada},
    {"AB", 0, 0, 0, kNada},
    {"-", 0, 0, 0, kNada},
    {".", 0, 0, 0, kNada},
    {"007", 7, 7, 7, 7},
    {"  12  ", 12, 12, 12, 12},
    {"-7", -7, -7, -7, -7},
    {"+7", 7, 7, 7, 7},
    {"12.9", 12.9, 12, 12, 12},
    {"-12.9", -12.9, -12, -12, -12},
    {"-0.5", -0.5, 0, 0, 0},
    {".5", 0.5, 0, 0, 0},
    {"12.", 12, 12, 12, 12},
    // reading stops at what cannot continue the number
    {"12,5", 12, 12, 12, kNada},
    {"03/2005", 3, 3, 3, kNada},
    {"1.2.3", 1.2, 1, 1, kNada},
    {"12A", 12, 12, 12, kNada},
    {"0AB", 0, 0, 0, kNada},
    {"+-1", 0, 0, 0, kNada},
    // blanks count nowhere: between digits, after the sign, in the exponent
    {"0 33", 33, 33, 33, kNada},
    {" - 5", -5, -5, -5, kNada},
    {"1\t2\n3", 123, 123, 123, kNada},
    {"1 e 3", 1000, 1000, 1000, kNada},
    // an exponent counts only with its digits, and moves the whole part
    {"1e3", 1000, 1000, 1000, kNada},
    {"1.5E2", 150, 150, 150, kNada},
    {"25e-1", 2.5, 2, 2, kNada},
    {"12e", 12, 12, 12, kNada},
    {"12e+", 12, 12, 12, kNada},
    {"12ex", 12, 12, 12, kNada},
    // the range: a whole part outside the type is none, never a wrapped value
    {"2147483647", 2147483647.0, 2147483647, 2147483647, 2147483647},
    {"2147483648", 2147483648.0, 2147483648LL, kNada, 2147483648LL},
    {"-2147483648", -2147483648.0, -2147483648LL, std::numeric_limits<int>::min(), -2147483648LL},
    {"-2147483649", -2147483649.0, -2147483649LL, kNada, -2147483649LL},
    {"9223372036854775807", 9223372036854775807.0, std::numeric_limits<qint64>::max(), kNada, std::numeric_limits<qint64>::max()},
    {"9223372036854775808", 9223372036854775808.0, kNada, kNada, kNada},
    {"-9223372036854775808", -9223372036854775808.0, std::numeric_limits<qint64>::min(), kNada, std::numeric_limits<qint64>::min()},
    {"99999999999999999999", 1e20, kNada, kNada, kNada},
    {"000000000000000000000000042", 42, 42, 42, 42},
    {"1e19", 1e19, kNada, kNada, kNada},
    {"1e-400", 0, 0, 0, kNada},
    {"0e30", 0, 0, 0, kNada},
    // beyond a double: 0, never an infinity
    {"1e400", 0, kNada, kNada, kNada},
    {"1e99999999999999999999", 0, kNada, kNada, kNada},
    // digits of other scripts are no digits here
    {"\xd9\xa1\xd9\xa2", 0, 0, 0, kNada},
};

}  // namespace

// Every reading of a number gives the value of the table, for each of its forms.
TEST(LeadingNumber, Table) {
    for (const Caso& c : kCasos) {
        const QString t = QString::fromUtf8(c.texto);
        SCOPED_TRACE(c.texto);
        EXPECT_DOUBLE_EQ(fmt::leadingNumber(t), c.numero);
        EXPECT_EQ(fmt::leadingWhole<qint64>(t), c.inteiro64);
        EXPECT_EQ(fmt::leadingWhole<int>(t), c.inteiro32);
        EXPECT_EQ(fmt::plainWhole<qint64>(t), c.simples);
    }
}

// A text that goes bare into a statement is digits (with a minus where allowed) and nothing
// else: a line break after them is not let through.
TEST(LeadingNumber, WholeNumberChecks) {
    struct Checagem {
        const char* texto;
        bool digitos, inteiro;
    };
    const Checagem casos[] = {
        {"123", true, true},   {"-123", false, true}, {"", false, false},    {"-", false, false},
        {"12\n", false, false}, {" 12", false, false}, {"+12", false, false}, {"1.0", false, false},
        {"--1", false, false}, {"12 ", false, false}, {"\xd9\xa1", false, false},
    };
    for (const Checagem& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(fmt::isDigits(QString::fromUtf8(c.texto)), c.digitos);
        EXPECT_EQ(fmt::isWholeNumber(QString::fromUtf8(c.texto)), c.inteiro);
    }
}
