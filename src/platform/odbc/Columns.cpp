/*
 * Holds a column's cells in a vector chosen by the type of its values, and turns them back into
 * QVariants on reading. A column begins Empty and takes the type of its first value; append() or
 * set() with a value of another type turns the whole column into Variant. Nulls are marked in bits
 * apart, yet a Null in a typed column still takes a slot in its vector, so that one row number
 * indexes both. Texts go into a TextColumn, a single buffer where repeated texts can share an
 * entry, and the rows hold entry numbers.
 */
#include "platform/odbc/Columns.h"

#include "platform/core/Amount.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace odbc {

// ============================================================================ texts
namespace {

// Four units of a text as one 64-bit word, laid out as four UTF-16 units are in memory (on a
// little-endian machine): bytes of plain ASCII are widened on the way, without a loop.
inline quint64 word(const char16_t* p) {
    quint64 w;
    std::memcpy(&w, p, sizeof w);
    return w;
}
// Spreads four bytes in two steps, first the pairs and then the bytes of each pair: "ABCD" is read
// as 0x44434241, becomes 0x0000444300004241 and ends as 0x0044004300420041.
inline quint64 word(const unsigned char* p) {
    quint32 x;
    std::memcpy(&x, p, sizeof x);
    quint64 w = x;
    w = (w | (w << 16)) & 0x0000FFFF0000FFFFull;
    return (w | (w << 8)) & 0x00FF00FF00FF00FFull;
}
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the text words are laid out little-endian");

// A text's hash by its UTF-16 units, four units to a step, so that a UTF-8 text of plain ASCII
// hashes alike from its bytes without being converted first.
template <class Unit> quint32 hashOf(const Unit* p, qsizetype n) {
    constexpr quint64 kMix = 0x9E3779B97F4A7C15ull;
    // The length seeds the hash, because the last step pads with zeros: "ab" and "ab" followed by
    // a zero unit leave the same last word and differ only here.
    quint64 h = quint64(n) * kMix;
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        h = (h ^ word(p + i)) * kMix;
        h = (h << 31) | (h >> 33);
    }
    quint64 last = 0;
    // The one to three units left over take the places they would have in a full word, the first
    // in the lowest 16 bits.
    for (int k = 0; i < n; ++i, ++k) last |= quint64(quint16(p[i])) << (16 * k);
    h = (h ^ last) * kMix;
    return quint32(h ^ (h >> 32));
}

template <class Unit> bool sameText(QStringView held, const Unit* p, qsizetype n) {
    if (held.size() != n) return false;
    const char16_t* h = held.utf16();
    if constexpr (sizeof(Unit) == sizeof(char16_t)) {
        return std::memcmp(h, p, size_t(n) * sizeof(char16_t)) == 0;
    } else {
        qsizetype i = 0;
        for (; i + 4 <= n; i += 4)
            if (word(h + i) != word(p + i)) return false;
        for (; i < n; ++i)
            if (h[i] != char16_t(p[i])) return false;
        return true;
    }
}

// Past this many texts a column that repeats few of them stops looking for repeats.
constexpr qint64 kDeduplicationTrial = 4096;

}  // namespace

// The capacity must be a power of two, since the mask stands in for a remainder, and greater than
// the number of entries, or the search for a free bucket would not end. The kept hashes are enough
// to place the entries again: they are distinct texts, so none is compared.
void TextColumn::rehash(size_t capacity) {
    buckets_.assign(capacity, -1);
    for (size_t e = 0; e < hashes_.size(); ++e) {
        size_t slot = hashes_[e] & (capacity - 1);
        while (buckets_[slot] >= 0) slot = (slot + 1) & (capacity - 1);
        buckets_[slot] = int(e);
    }
}

// The units at the end of the buffer, each widened to UTF-16.
template <class Unit> void TextColumn::append(const Unit* p, qsizetype n) {
    if constexpr (sizeof(Unit) == sizeof(char16_t)) {
        chars_.append(p, size_t(n));
    } else {
        char16_t* out = chars_.grow(size_t(n));
        qsizetype i = 0;
        for (; i + 4 <= n; i += 4) {
            const quint64 w = word(p + i);
            std::memcpy(out + i, &w, sizeof w);
        }
        for (; i < n; ++i) out[i] = char16_t(p[i]);
    }
}

// A repeated text is found before anything is written; a new one is appended (each unit
// widened to UTF-16 on its way in).
template <class Unit> int TextColumn::addUnits(const Unit* p, qsizetype n) {
    ++added_;
    if (!deduplicating_) {
        append(p, n);
        // The end of this text is also where the next one starts, so one position is stored for
        // each text added.
        starts_.push_back(qint64(chars_.size()));
        return entries() - 1;
    }
    if (buckets_.empty()) rehash(1024);
    const quint32 h = hashOf(p, n);
    const size_t mask = buckets_.size() - 1;
    size_t slot = h & mask;
    // Linear probing: a bucket of -1 ends the search and is the one the new entry takes below.
    // There is always such a bucket, because the table grows once it is more than half full (the
    // 513th entry takes 1024 buckets to 4096).
    for (; buckets_[slot] >= 0; slot = (slot + 1) & mask) {
        const int e = buckets_[slot];
        // The hash is compared first, so that the characters are read only for a likely match;
        // equal hashes alone do not prove equal texts.
        if (hashes_[size_t(e)] == h && sameText(at(e), p, n)) return e;
    }
    const int e = entries();
    append(p, n);
    starts_.push_back(qint64(chars_.size()));
    hashes_.push_back(h);
    buckets_[slot] = e;
    if (hashes_.size() * 2 > buckets_.size()) rehash(buckets_.size() * 4);
    // Nearly every text new: repeats are not worth looking for in this column.
    if (added_ >= kDeduplicationTrial && hashes_.size() * 2 > size_t(added_)) {
        // With 4096 texts added, 2049 distinct ones are enough to get here. Entries already given
        // out stay valid, as only the search tables go; from now on each text gets an entry of its
        // own, even a repeated one. The swaps give the memory back, which clear() would not.
        deduplicating_ = false;
        std::vector<quint32>().swap(hashes_);
        std::vector<int>().swap(buckets_);
    }
    return e;
}

int TextColumn::add(QStringView s) { return addUnits(s.utf16(), s.size()); }

int TextColumn::addUtf8(const char* p, qsizetype n) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(p);
    // All the bytes are combined into one word, eight at a time: a byte outside ASCII has its top
    // bit set, and that bit survives the OR whatever the other bytes are.
    quint64 high = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, bytes + i, sizeof w);
        high |= w;
    }
    for (; i < n; ++i) high |= bytes[i];
    // Plain ASCII (nearly every text) goes in byte for unit; anything else through Qt's decoder.
    if ((high & 0x8080808080808080ull) == 0) return addUnits(bytes, n);
    return add(QString::fromUtf8(p, n));
}

void TextColumn::reserve(qsizetype texts, qsizetype chars) {
    starts_.reserve(size_t(texts) + 1);
    chars_.reserve(size_t(chars));
}

// ============================================================================ cells
CellType cellTypeOf(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: return CellType::Int32;
    case QMetaType::LongLong: return CellType::Int64;
    case QMetaType::Bool: return CellType::Bool;
    case QMetaType::Double: return CellType::Double;
    case QMetaType::QString: return CellType::Text;
    case QMetaType::QDate: {
        // Dates are held as 32-bit Julian days, so a valid date beyond that range is kept as a
        // QVariant instead of being cut.
        const qint64 j = v.toDate().toJulianDay();
        return v.toDate().isValid() && j >= std::numeric_limits<qint32>::min() &&
                       j <= std::numeric_limits<qint32>::max()
                   ? CellType::Date
                   : CellType::Variant;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A held date and time is only a day and milliseconds, and variantOf() rebuilds it as
        // local time. One in UTC or another zone would lose its zone that way, so it stays a
        // QVariant.
        return dt.isValid() && dt.timeSpec() == Qt::LocalTime ? CellType::DateTime : CellType::Variant;
    }
    case QMetaType::QTime: return v.toTime().isValid() ? CellType::Time : CellType::Variant;
    default:
        // Amount is not a built-in type of Qt and has no constant to serve as a case label, so it
        // is compared here.
        if (v.metaType() == QMetaType::fromType<Amount>()) return CellType::Amount;
        return CellType::Variant;
    }
}

CellType cellTypeOfField(int adoType) {
    switch (adoType) {
    case adSmallInt: case adInteger: case adTinyInt: return CellType::Int32;
    case adBigInt: return CellType::Int64;
    case adBoolean: return CellType::Bool;
    case adNumeric: case adDecimal: return CellType::Amount;
    case adSingle: case adDouble: case adCurrency: return CellType::Double;
    case adDBDate: return CellType::Date;
    case adDBTime: return CellType::Time;
    case adDate: case adDBTimeStamp: return CellType::DateTime;
    case adBinary: case adVarBinary: case adLongVarBinary: return CellType::Variant;
    default: return CellType::Text;
    }
}

QVariant variantOf(const HeldCell& c) {
    switch (c.type) {
    case CellType::Empty: return QVariant();
    case CellType::Int32: return int(c.integer);
    case CellType::Int64: return qlonglong(c.integer);
    case CellType::Bool: return c.integer != 0;
    case CellType::Double: return c.real;
    case CellType::Amount: return Amount::fromUnits(c.integer).toVariant();
    case CellType::Date: return QDate::fromJulianDay(c.integer);
    case CellType::DateTime: {
        const DayAndMs t = splitDateTime(c.integer);
        return QDateTime(QDate::fromJulianDay(t.day), QTime::fromMSecsSinceStartOfDay(t.ms));
    }
    case CellType::Time: return QTime::fromMSecsSinceStartOfDay(int(c.integer));
    case CellType::Text: return c.text.toString();
    case CellType::Variant: return *c.variant;
    }
    return QVariant();
}

QVariant Column::value(qsizetype row) const { return variantOf(cell(row)); }

// A Null row gives an Empty cell, whatever its slot holds. A Variant cell points into the column's
// own vector, so it must not be used after the column is changed.
HeldCell Column::cell(qsizetype row) const {
    HeldCell c;
    if (isNull(row)) return c;
    const size_t r = size_t(row);
    c.type = type;
    switch (type) {
    case CellType::Empty: break;
    case CellType::Int32: case CellType::Bool: case CellType::Date: case CellType::Time: c.integer = i32[r]; break;
    case CellType::Int64: case CellType::Amount: case CellType::DateTime: c.integer = i64[r]; break;
    case CellType::Double: c.real = f64[r]; break;
    case CellType::Text:
        c.integer = i32[r];
        c.text = texts.at(i32[r]);
        c.shared = texts.distinct();
        break;
    case CellType::Variant: c.variant = &variants[r]; break;
    }
    return c;
}

// Gives an Empty column its type. The rows it already has are Nulls that stored no value, so the
// vector is filled up to their number: after three Nulls, the first integer lands at index 3, its
// own row.
void Column::takeType(CellType t) {
    if (type != CellType::Empty) throw std::logic_error("a column holds values of one type");
    type = t;
    const size_t n = size_t(size);
    switch (t) {
    case CellType::Int64: case CellType::Amount: case CellType::DateTime: i64.resize(n); break;
    case CellType::Double: f64.resize(n); break;
    case CellType::Variant: variants.resize(n); break;
    case CellType::Text: texts.add(QStringView()); [[fallthrough]];   // entry 0: Null's slot
    default: i32.resize(n); break;
    }
}

// The zero is only a placeholder that keeps the vector in step with the rows; in a Text column it
// names entry 0, which takeType() set aside. An Empty column has no vector to fill yet.
void Column::appendNull() {
    switch (type) {
    case CellType::Empty: break;
    case CellType::Int64: case CellType::Amount: case CellType::DateTime: i64.push_back(0); break;
    case CellType::Double: f64.push_back(0); break;
    case CellType::Variant: variants.emplace_back(); break;
    default: i32.push_back(0); break;
    }
    grow(true);
}

namespace {

// One number for the day and the time: 2000-01-01 00:00:01 is 2451545 * kMsPerDay + 1000. The zone
// is not part of it.
qint64 dateTimeKey(const QDateTime& dt) {
    return dt.date().toJulianDay() * kMsPerDay + dt.time().msecsSinceStartOfDay();
}

}  // namespace

void Column::append(const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        appendNull();
        return;
    }
    const CellType t = cellTypeOf(v);
    if (type != t && type != CellType::Empty) toVariants();
    if (type == CellType::Variant) {
        variants.push_back(v);
        grow(false);
        return;
    }
    switch (t) {
    case CellType::Int32: appendInt32(v.toInt()); break;
    case CellType::Int64: appendInt64(v.toLongLong()); break;
    case CellType::Bool: appendBool(v.toBool()); break;
    case CellType::Double: appendDouble(v.toDouble()); break;
    case CellType::Amount: appendAmount(v.value<Amount>().units()); break;
    case CellType::Date: appendDate(qint32(v.toDate().toJulianDay())); break;
    case CellType::DateTime: appendDateTime(dateTimeKey(v.toDateTime())); break;
    case CellType::Time: appendTime(v.toTime().msecsSinceStartOfDay()); break;
    // cellTypeOf() answers Text only for a QString, so the cast is valid, and it reads the string
    // in place without a copy.
    case CellType::Text: appendText(*static_cast<const QString*>(v.constData())); break;
    default: push(CellType::Variant, variants, v); break;
    }
}

// Copies straight from the source's vectors, with no QVariant made for a typed cell. A text is
// added anew, because an entry number means something only within its own column.
void Column::appendFrom(const Column& from, qsizetype row) {
    if (from.isNull(row)) {
        appendNull();
        return;
    }
    const size_t r = size_t(row);
    switch (from.type) {
    case CellType::Empty: appendNull(); break;
    case CellType::Int32: appendInt32(from.i32[r]); break;
    case CellType::Bool: appendBool(from.i32[r] != 0); break;
    case CellType::Date: appendDate(from.i32[r]); break;
    case CellType::Time: appendTime(from.i32[r]); break;
    case CellType::Int64: appendInt64(from.i64[r]); break;
    case CellType::Amount: appendAmount(from.i64[r]); break;
    case CellType::DateTime: appendDateTime(from.i64[r]); break;
    case CellType::Double: appendDouble(from.f64[r]); break;
    case CellType::Text: appendText(from.texts.at(from.i32[r])); break;
    case CellType::Variant: push(CellType::Variant, variants, from.variants[r]); break;
    }
}

void Column::set(qsizetype row, const QVariant& v) {
    const size_t r = size_t(row);
    // The null bits lie 64 to a word: row 70 is bit 6 of word 1. The row must already exist.
    quint64& bits = nulls[r >> 6];
    const quint64 bit = quint64(1) << (row & 63);
    if (!v.isValid() || v.isNull()) {
        // A typed slot keeps its old value, which cell() does not reach once the bit is set; a
        // QVariant is emptied, so that it does not hold on to its contents.
        bits |= bit;
        if (type == CellType::Variant) variants[r] = QVariant();
        return;
    }
    const CellType t = cellTypeOf(v);
    if (type == CellType::Empty) prepare(t);
    else if (type != t) toVariants();
    bits &= ~bit;
    switch (type) {
    case CellType::Int32: i32[r] = v.toInt(); break;
    case CellType::Int64: i64[r] = v.toLongLong(); break;
    case CellType::Bool: i32[r] = v.toBool(); break;
    case CellType::Double: f64[r] = v.toDouble(); break;
    case CellType::Amount: i64[r] = v.value<Amount>().units(); break;
    case CellType::Date: i32[r] = qint32(v.toDate().toJulianDay()); break;
    case CellType::DateTime: i64[r] = dateTimeKey(v.toDateTime()); break;
    case CellType::Time: i32[r] = v.toTime().msecsSinceStartOfDay(); break;
    // The text replaced stays in the buffer, since other rows may share its entry.
    case CellType::Text: i32[r] = texts.add(*static_cast<const QString*>(v.constData())); break;
    default: variants[r] = v; break;
    }
}

void Column::toVariants() {
    if (type == CellType::Variant) return;
    std::vector<QVariant> all(static_cast<size_t>(size));
    // Every value is read before the vectors are emptied and the type changes, because value()
    // depends on both. Null rows become invalid QVariants and keep their null bits.
    for (qsizetype r = 0; r < size; ++r) all[size_t(r)] = value(r);
    i32 = {};
    i64 = {};
    f64 = {};
    texts.clear();
    variants = std::move(all);
    type = CellType::Variant;
}

// Does nothing for a column that is not of type Amount, one turned into Variant included. Slots of
// Null rows are converted as well, harmlessly, as their null bits stay set.
void Column::amountsToDouble() {
    if (type != CellType::Amount) return;
    f64.resize(size_t(size));
    for (size_t r = 0; r < f64.size(); ++r) f64[r] = Amount::fromUnits(i64[r]).toDouble();
    i64 = {};
    type = CellType::Double;
}

void Column::reserve(CellType t, qsizetype rows) {
    // Rounded up to whole words: 100 rows need two. The type is passed in because the column may
    // still be Empty, and reserving does not set it.
    nulls.reserve(size_t(rows + 63) / 64);
    switch (t) {
    case CellType::Int64: case CellType::Amount: case CellType::DateTime: i64.reserve(size_t(rows)); break;
    case CellType::Double: f64.reserve(size_t(rows)); break;
    case CellType::Variant: variants.reserve(size_t(rows)); break;
    case CellType::Empty: break;
    default: i32.reserve(size_t(rows)); break;
    }
}

}  // namespace odbc
