#pragma once
// The one place where amounts and dates become text for the user, in the Brazilian form
// the program uses everywhere ("1.234,56", "31/12/2024"), and where typed amounts are read back.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace fmt {

// Fixed decimals, "," as the decimal mark, "." between thousands when 'grouping'.
// Rounds half away from zero on the decimal value as written (1.005 -> "1,01"); never "-0,00".
QString number(double value, int decimals, bool grouping);
// "#,##0.00" in Brazilian form: 1234.56 -> "1.234,56", -0.5 -> "-0,50".
QString money(double value);
// The day as the statements, the screens, the files and the keys the windows hand each other
// write it, and read it back: the program's one form of a date.
QString date(const QDate& d);              // "DD/MM/YYYY"; "" for an invalid date
QString dateTime(const QDateTime& dt);     // "DD/MM/YYYY HH:MM:SS"; "" for an invalid one
QString datePattern();                     // "dd/MM/yyyy", for a picker's display and a column's pattern
QString dateTimePattern();                 // "dd/MM/yyyy HH:mm:ss"
QDate readDate(const QString& text);       // the text in the day's form exactly; invalid otherwise
// The one reader of a day from any text the program did not just write itself (a key handed
// between windows, a column, a marker, a driver's or another program's text): the day's form
// ("01/02/2024"), its short form ("1/2/2024"), a two-digit year ("01/02/24", of 1950 to 2049) or
// ISO ("2024-02-01"), each with or without a time after it ("10:30", "10:30:15", ISO's "T" and
// fractions of a second); invalid otherwise, never a day and month swapped.
QDateTime readDateTimeAnyForm(const QString& text);
QDate readDateAnyForm(const QString& text);   // its day; a time after it is allowed and dropped
// The day of a file's field or a stored key that must be written in one form: "d/m/yyyy" (one or
// two digits for the day and the month, four for the year, nothing after it); invalid otherwise.
QDate readDayMonthYear(const QString& text);
// The first day of the month "yyyy/mm" or "yyyy-mm" (a month as the adjustments' lists key it), or
// of the day "yyyymmdd" (an accounting day as the manual reconciliation carries it); invalid
// otherwise.
QDate readMonth(const QString& text);
QDate readCompactDate(const QString& text);
// The year a two-digit year stands for (1950 to 2049): the one window every reader of a day uses,
// the date boxes' typing included.
int fullYear(int twoDigits);
QDateTime readDateTime(const QString& text);

// Reads a typed amount: optional sign, digits with "." between groups of three, "," before
// the decimals ("1.234,56", "-1234,5", "1234", ",5"). Anything else, a "." that is not a
// thousands separator included ("1234.56"), gives nothing rather than a misread amount.
std::optional<double> parseDecimal(const QString& text);

}  // namespace fmt
