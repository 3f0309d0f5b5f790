#pragma once
// How report values print: money "#,##0.00" in the Brazilian form (1.234,56), dates DD/MM/YYYY.
#include <QString>
#include <QVariant>

namespace report {

// Formats: "" (by the value's type), "money" or "#,##0.00", "#,##0", "0", "0.00", "date" or
// "DD/MM/YYYY", "datetime" or "DD/MM/YYYY HH:MM:SS", "text". Null prints as "".
QString formatValue(const QVariant& v, const QString& format = QString());
bool isKnownFormat(const QString& format);

// A format read once, for the many values of a column.
struct ValueFormat {
    enum class Kind { ByType, Text, Card, Number, Date, DateTime };
    Kind kind = Kind::ByType;
    int decimals = 0;
    bool grouping = false;
    static ValueFormat of(const QString& format);
};
// The same text as formatValue(v, format) for the format 'f' was read from.
QString formatValue(const QVariant& v, const ValueFormat& f);

}  // namespace report
