#pragma once
// Values read from the text a driver hands over (psqlODBC's UTF-16 buffers, libpq's UTF-8):
// integers, exact amounts, ISO dates and times. Each answers false (or nothing) for a text
// it cannot read whole, so that the caller decides what to do with it.
#include "platform/odbc/Columns.h"

#include <QDate>
#include <charconv>
#include <string>
#include <limits>
#include <optional>

namespace odbc::text {

template <class C> bool isDigit(C c) { return c >= C('0') && c <= C('9'); }

template <class C> bool integer(const C* p, qsizetype n, qint64* out) {
    qsizetype i = 0;
    const bool negative = n > 0 && p[0] == C('-');
    if (n > 0 && (p[0] == C('-') || p[0] == C('+'))) ++i;
    if (i == n) return false;
    qint64 v = 0;
    for (; i < n; ++i) {
        if (!isDigit(p[i])) return false;
        // Accumulated on the negative side, which holds the one value more.
        if (__builtin_mul_overflow(v, 10, &v) || __builtin_sub_overflow(v, qint64(p[i] - C('0')), &v))
            return false;
    }
    if (!negative) {
        if (v == std::numeric_limits<qint64>::min()) return false;
        v = -v;
    }
    *out = v;
    return true;
}

// A decimal ("-1234.5678") as ten-thousandths, only when it is exact: more than four decimals
// other than zeros, a value beyond the 64-bit range or an exponent answer false.
template <class C> bool units(const C* p, qsizetype n, qint64* out) {
    qsizetype i = 0;
    const bool negative = n > 0 && p[0] == C('-');
    if (n > 0 && (p[0] == C('-') || p[0] == C('+'))) ++i;
    qint64 v = 0;
    int decimals = -1;   // -1 before the point
    bool digits = false;
    for (; i < n; ++i) {
        const C c = p[i];
        if (c == C('.') && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (!isDigit(c)) return false;
        digits = true;
        if (decimals >= 4) {
            if (c != C('0')) return false;
            continue;
        }
        if (decimals >= 0) ++decimals;
        if (__builtin_mul_overflow(v, 10, &v) || __builtin_sub_overflow(v, qint64(c - C('0')), &v))
            return false;
    }
    if (!digits) return false;
    for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d)
        if (__builtin_mul_overflow(v, 10, &v)) return false;
    if (!negative) {
        if (v == std::numeric_limits<qint64>::min()) return false;
        v = -v;
    }
    *out = v;
    return true;
}

template <class C> int digitsAt(const C* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) v = v * 10 + int(p[i] - C('0'));
    return v;
}

// "YYYY-MM-DD" as a Julian day.
template <class C> std::optional<qint32> date(const C* p, qsizetype n) {
    if (n < 10 || p[4] != C('-') || p[7] != C('-')) return std::nullopt;
    // A date before Christ ("0044-03-15 BC", "0044-03-15 10:00:00 BC") is not one this
    // calendar holds.
    if (n > 10 && p[n - 1] == C('C') && p[n - 2] == C('B')) return std::nullopt;
    const QDate d(digitsAt(p, 4), digitsAt(p + 5, 2), digitsAt(p + 8, 2));
    if (!d.isValid()) return std::nullopt;
    return qint32(d.toJulianDay());
}

// "HH:MM:SS[.fff...]" as milliseconds of the day.
template <class C> std::optional<qint32> time(const C* p, qsizetype n) {
    if (n < 8 || p[2] != C(':') || p[5] != C(':')) return std::nullopt;
    int ms = 0;
    if (n > 9 && p[8] == C('.')) {
        int k = 0;
        for (qsizetype i = 9; i < n && k < 3 && isDigit(p[i]); ++i, ++k) ms = ms * 10 + int(p[i] - C('0'));
        for (; k < 3; ++k) ms *= 10;
    }
    return qint32(((digitsAt(p, 2) * 60 + digitsAt(p + 3, 2)) * 60 + digitsAt(p + 6, 2)) * 1000 + ms);
}

// "YYYY-MM-DD[ HH:MM:SS[.fff...]]" as a DateTime cell's key.
template <class C> std::optional<qint64> dateTime(const C* p, qsizetype n) {
    const auto d = date(p, n);
    if (!d) return std::nullopt;
    qint64 key = qint64(*d) * kMsPerDay;
    if (n >= 19) {
        const auto t = time(p + 11, n - 11);
        if (!t) return std::nullopt;
        key += *t;
    }
    return key;
}

// A floating-point number in the C locale's form, whatever locale the program runs under.
template <class C> double real(const C* p, qsizetype n) {
    std::string ascii(size_t(n), '\0');
    for (qsizetype i = 0; i < n; ++i) ascii[size_t(i)] = char(p[i]);
    const char* first = ascii.data();
    if (n > 0 && *first == '+') ++first;
    double v = 0;
    std::from_chars(first, ascii.data() + n, v);
    return v;
}

// One value given as text into its column, read as the column's type. A text that the type
// cannot read (a date past year 9999, an infinite timestamp) is held as Null.
template <class C> void append(Column& column, CellType type, const C* p, qsizetype n) {
    if (type == CellType::Amount && column.type == CellType::Double) type = CellType::Double;
    switch (type) {
    case CellType::Text:
        if constexpr (sizeof(C) == 1) column.appendUtf8(p, n);
        else column.appendText(QStringView(p, n));
        return;
    case CellType::Int32: case CellType::Int64: {
        qint64 v = 0;
        if (!integer(p, n, &v)) break;
        if (type == CellType::Int32) column.appendInt32(qint32(v));
        else column.appendInt64(v);
        return;
    }
    case CellType::Bool:
        column.appendBool(n > 0 && (p[0] == C('1') || p[0] == C('t') || p[0] == C('T') ||
                                    p[0] == C('y') || p[0] == C('Y')));
        return;
    case CellType::Amount: {
        qint64 v = 0;
        if (units(p, n, &v)) {
            column.appendAmount(v);
            return;
        }
        // Beyond the exact type (more than four decimals, or too large): the whole column is
        // held as doubles, as such a number was held before the exact type existed.
        column.amountsToDouble();
        column.appendDouble(real(p, n));
        return;
    }
    case CellType::Double:
        column.appendDouble(real(p, n));
        return;
    case CellType::Date:
        if (const auto d = date(p, n)) {
            column.appendDate(*d);
            return;
        }
        break;
    case CellType::DateTime:
        if (const auto k = dateTime(p, n)) {
            column.appendDateTime(*k);
            return;
        }
        break;
    case CellType::Time:
        if (const auto t = time(p, n)) {
            column.appendTime(*t);
            return;
        }
        break;
    case CellType::Variant:
        if constexpr (sizeof(C) == 1) column.append(QString::fromUtf8(p, n));
        else column.append(QStringView(p, n).toString());
        return;
    case CellType::Empty:
        break;
    }
    column.appendNull();
}

}  // namespace odbc::text
