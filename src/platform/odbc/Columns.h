#pragma once
// The cells of a recordset, held column by column by type: numbers in plain arrays, dates and
// times as numbers, texts in one buffer per column (repeated texts stored once), Null as a bit.
// A column whose values are not all of one type holds QVariants, so that every value reads
// back exactly as it was given.
#include "platform/odbc/Recordset.h"
#include "platform/odbc/Values.h"

#include <QString>
#include <QVariant>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace odbc {

enum class CellType : quint8 {
    Empty,      // no value but Null so far
    Int32, Int64, Bool, Double,
    Amount,     // the exact amount type, as its units
    Date,       // Julian day
    DateTime,   // Julian day * ms per day + ms of the day (local time)
    Time,       // ms of the day
    Text,
    Variant
};

constexpr qint64 kMsPerDay = 86400000LL;

// A DateTime cell's key taken apart: its Julian day and the ms of that day.
struct DayAndMs {
    qint64 day;
    int ms;
};
constexpr DayAndMs splitDateTime(qint64 key) {
    qint64 day = key / kMsPerDay, ms = key % kMsPerDay;
    if (ms < 0) { ms += kMsPerDay; --day; }
    return {day, int(ms)};
}

// An allocator that leaves new elements of a plain type unset: a buffer grown to be written
// into is not first filled with zeros.
template <class T> struct UnsetAllocator : std::allocator<T> {
    using std::allocator<T>::allocator;
    template <class U> struct rebind { using other = UnsetAllocator<U>; };
    template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <class U, class... A> void construct(U* p, A&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(args)...);
    }
};

// The texts of a column: each distinct text once while few texts repeat (statuses, store and
// administrator names), one after another when nearly every row has its own.
class TextColumn {
public:
    TextColumn() { starts_.push_back(0); }
    int add(QStringView s);
    // The text as UTF-8 (what libpq hands over), converted on its way into the buffer.
    int addUtf8(const char* p, qsizetype n);
    QStringView at(int entry) const {
        return QStringView(chars_.data() + starts_[size_t(entry)],
                           qsizetype(starts_[size_t(entry) + 1] - starts_[size_t(entry)]));
    }
    int entries() const { return int(starts_.size() - 1); }
    // True when each text is held once: entries can be ranked in place of rows.
    bool distinct() const { return deduplicating_; }
    void reserve(qsizetype texts, qsizetype chars);
    void clear() { *this = TextColumn(); }

private:
    Values<char16_t> chars_;
    Values<qint64> starts_;   // entry e is [starts_[e], starts_[e + 1])
    std::vector<quint32> hashes_;
    std::vector<int> buckets_;
    qint64 added_ = 0;
    bool deduplicating_ = true;
    template <class Unit> int addUnits(const Unit* p, qsizetype n);
    template <class Unit> void append(const Unit* p, qsizetype n);
    void rehash(size_t capacity);
};

// One cell as it is held. 'type' is Empty for a Null; 'integer' holds Int32, Int64, Bool, the
// amount's units, the Julian day of a Date, the key of a DateTime, the ms of a Time and the
// entry of a Text (one entry is always one text; 'shared' when the column holds each text once,
// so that a reader making a QString per entry makes few).
struct HeldCell {
    CellType type = CellType::Empty;
    qint64 integer = 0;
    double real = 0;
    QStringView text;
    bool shared = false;
    const QVariant* variant = nullptr;
};

// The cell's value as the recordset gives it.
QVariant variantOf(const HeldCell& cell);

struct Column {
    CellType type = CellType::Empty;
    qsizetype size = 0;
    Values<quint64> nulls;   // one bit per row
    Values<qint32> i32;      // Int32, Bool, Date, Time, Text (entry)
    Values<qint64> i64;      // Int64, Amount, DateTime
    Values<double> f64;      // Double
    TextColumn texts;
    std::vector<QVariant> variants;

    bool isNull(qsizetype row) const { return (nulls[size_t(row >> 6)] >> (row & 63)) & 1; }
    QVariant value(qsizetype row) const;
    HeldCell cell(qsizetype row) const;

    // Appending: one call per row. The typed calls need a column of that type (or Empty).
    void appendNull();
    void append(const QVariant& v);
    void appendInt32(qint32 v) { push(CellType::Int32, i32, v); }
    void appendInt64(qint64 v) { push(CellType::Int64, i64, v); }
    void appendBool(bool v) { push(CellType::Bool, i32, qint32(v)); }
    void appendDouble(double v) { push(CellType::Double, f64, v); }
    void appendAmount(qint64 units) { push(CellType::Amount, i64, units); }
    void appendDate(qint32 julianDay) { push(CellType::Date, i32, julianDay); }
    void appendDateTime(qint64 key) { push(CellType::DateTime, i64, key); }
    void appendTime(qint32 ms) { push(CellType::Time, i32, ms); }
    void appendText(QStringView s) { prepare(CellType::Text); i32.push_back(texts.add(s)); grow(false); }
    void appendUtf8(const char* p, qsizetype n) {
        prepare(CellType::Text);
        i32.push_back(texts.addUtf8(p, n));
        grow(false);
    }
    // The cell of 'from' at 'row' as it is held there, with no value made of it.
    void appendFrom(const Column& from, qsizetype row);
    void set(qsizetype row, const QVariant& v);

    // An amount column that met a value beyond the exact type: every value becomes a double.
    void amountsToDouble();
    void reserve(CellType t, qsizetype rows);

private:
    // An Empty column takes the type; another type is a fault.
    void prepare(CellType t) {
        if (type != t) takeType(t);
    }
    void takeType(CellType t);
    void grow(bool null) {
        if ((size & 63) == 0) nulls.push_back(0);
        if (null) nulls.back() |= quint64(1) << (size & 63);
        ++size;
    }
    template <class V, class T> void push(CellType t, V& values, T v) {
        prepare(t);
        values.push_back(v);
        grow(false);
    }
    void toVariants();
};

// The type a value is held as, Variant when none fits it exactly.
CellType cellTypeOf(const QVariant& v);
// The type a fetched column is held as, by its field's ADO type: NUMERIC and DECIMAL as exact
// amounts, binaries as QByteArrays in QVariants.
CellType cellTypeOfField(int adoType);

// How a driver fills a recordset: each row gives every column one value, then endRow().
class RecordsetWriter {
public:
    explicit RecordsetWriter(QList<Field> fields)
        : fields_(std::move(fields)), columns_(size_t(fields_.size())) {}
    Column& operator[](int column) { return columns_[size_t(column)]; }
    void endRow() { ++rows_; }
    qsizetype rows() const { return rows_; }
    Recordset finish() { return Recordset::fromColumns(std::move(fields_), std::move(columns_), rows_); }

private:
    QList<Field> fields_;
    std::vector<Column> columns_;
    qsizetype rows_ = 0;
};

}  // namespace odbc
