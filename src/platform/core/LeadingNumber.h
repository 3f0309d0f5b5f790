#pragma once
// The one reading of a number written as text: the leading number of a typed or stored text (the
// "numeric value" the forms compare, send and show), and the checks of a text that must be a
// whole number and nothing else before it goes bare into a statement.
#include <QStringView>
#include <concepts>
#include <limits>
#include <optional>

namespace fmt {

// The number a text begins with: blanks (any white space) ignored wherever they stand ("0 33" is
// 33), then an optional sign, ASCII digits with at most one "." as the decimal point and an
// optional exponent ("1e3" is 1000; "12e" is 12); reading stops at the first character that
// cannot continue the number ("12,5" is 12, "03/2005" is 3). No number ("", "-", ".", "AB") is 0;
// so is a number beyond a double's range, never an infinity that a statement could not carry.
double leadingNumber(QStringView text);

namespace detail {
// The whole part of the leading number (its fraction dropped, towards zero) when it lies within
// [minimum, maximum]; nothing otherwise. 'strict': the text must be one plain decimal number and
// nothing else (blanks around it only; no exponent, no blanks inside).
std::optional<qint64> wholePart(QStringView text, qint64 minimum, qint64 maximum, bool strict);
template <class T>
concept Whole = std::integral<T> && (std::signed_integral<T> || sizeof(T) < sizeof(qint64));
}  // namespace detail

// The leading number's whole part as T ("12.9" is 12, "-0.5" is 0, "" is 0); nothing when it
// lies outside T (a caller decides what an overflow means, never a wrapped value).
template <detail::Whole T>
std::optional<T> leadingWhole(QStringView text) {
    const auto n = detail::wholePart(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), false);
    return n ? std::optional<T>(T(*n)) : std::nullopt;
}

// A text that is one plain decimal number (" 12 ", "-7", "12.", "12.9", ".5") as its whole part;
// nothing for anything else ("", ".", "12a", "1 2", "1e3") or a number outside T.
template <detail::Whole T>
std::optional<T> plainWhole(QStringView text) {
    const auto n = detail::wholePart(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), true);
    return n ? std::optional<T>(T(*n)) : std::nullopt;
}

// ASCII digits and nothing else: no sign, no blank, no line break after them.
bool isDigits(QStringView text);
// An optional "-" and ASCII digits, nothing else.
bool isWholeNumber(QStringView text);
// A small count or code as a box or a setting holds it: ASCII digits only, at most five of them,
// blanks around them allowed, and no greater than 'maximum'; nothing for anything else (a sign,
// a fraction, a word, "1,5").
std::optional<int> smallWhole(QStringView text, int maximum);

}  // namespace fmt
