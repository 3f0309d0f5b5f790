/*
 * Presents the visible rows of a Recordset to Qt item views as a flat table, with an optional tick
 * column in front. The model's Recordset refers to the caller's own, so cursor moves, sorts and
 * edits made here are seen there too. A model column goes through the list of shown columns to its
 * description and, in parallel, to a field index; both lists are rebuilt whenever columns, tick
 * settings or recordset change. Ticks are stored either in a field of the rows or in a list inside
 * the model that follows row numbers. Rows changed directly on the recordset need a refresh()
 * before attached views can follow them.
 */
#include "platform/odbc/RecordsetModel.h"

#include "platform/core/Amount.h"
#include "platform/core/AppError.h"
#include "platform/core/Format.h"

#include <QDate>
#include <QDateTime>
#include <QHash>

namespace odbc {

namespace {

bool isNullValue(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Amount is tested apart from the switch because its type id is given at run time and cannot be a
// case label.
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return true;
    default:
        return v.metaType() == QMetaType::fromType<Amount>();
    }
}

bool isNumericFormat(ColumnFormat f) {
    return f == ColumnFormat::Money || f == ColumnFormat::Decimal || f == ColumnFormat::Integer;
}

// A number held as a number, or as text written with "." (drivers) or "," (users).
std::optional<double> numberOf(const QVariant& v) {
    if (isNumber(v)) return v.toDouble();
    bool ok = false;
    // The reading with "." is tried first: "1234.5" gives 1234.5 here, while "1234,5" fails and
    // goes on to parseDecimal(). Text that neither can read yields no value, and formatValue()
    // then shows it unchanged.
    const QString s = v.toString().trimmed();
    double d = s.toDouble(&ok);
    if (ok) return d;
    return fmt::parseDecimal(s);
}

}  // namespace

RecordsetModel::RecordsetModel(QObject* parent) : QAbstractTableModel(parent) {}

RecordsetModel::RecordsetModel(const Recordset& rs, QObject* parent)
    : QAbstractTableModel(parent), rs_(rs) {
    rebuildColumns();
}

void RecordsetModel::setRecordset(const Recordset& rs) {
    beginResetModel();
    rs_ = rs;
    rebuildColumns();
    // Must come after the new recordset is in place, because the held ticks are sized by
    // rowCount().
    clearHeldTicks();
    endResetModel();
}

void RecordsetModel::refresh() {
    beginResetModel();
    rebuildColumns();
    clearHeldTicks();
    endResetModel();
}

// Keeps one zeroed entry per visible row and a matching count of zero. Does nothing when ticks
// live in a field, so callers need not ask which kind is in use.
void RecordsetModel::clearHeldTicks() {
    if (!heldTicks_) return;
    held_.assign(size_t(rowCount()), 0);
    heldCount_ = 0;
}

void RecordsetModel::rebuildColumns() {
    // While the columns are the default ones they are made afresh from the recordset's fields.
    // Once a setter has changed them they are kept, even across a change of recordset.
    if (defaultColumns_) {
        columns_.clear();
        for (const Field& f : rs_.fields()) columns_.append(ModelColumn(f.name));
    }
    tickIndex_ = tickField_.isEmpty() ? -1 : rs_.indexOf(tickField_);
    visible_.clear();
    fieldOf_.clear();
    for (int i = 0; i < columns_.size(); ++i) {
        const ModelColumn& c = columns_[i];
        if (!c.visible) continue;
        // The tick field already appears as model column 0, so its ordinary column is left out.
        if (hasTickColumn() && c.field.compare(tickField_, Qt::CaseInsensitive) == 0) continue;
        visible_.push_back(i);
        // Both lists must grow together, since one position reads both. With columns A, B (hidden)
        // and C, visible_ is {0, 2}; behind a tick column, model column 2 becomes position 1 and
        // so C. A column whose field the recordset lacks gets -1 here: it keeps its place and
        // shows blank cells.
        fieldOf_.push_back(rs_.indexOf(c.field));
    }
}

void RecordsetModel::setColumns(const QList<ModelColumn>& columns) {
    beginResetModel();
    columns_ = columns;
    defaultColumns_ = false;
    rebuildColumns();
    endResetModel();
}

// The pointer leads into columns_ and must not be kept across anything that rebuilds or replaces
// that list.
ModelColumn* RecordsetModel::column(const QString& field) {
    for (ModelColumn& c : columns_)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

void RecordsetModel::setColumnVisible(const QString& field, bool visible) {
    if (ModelColumn* c = column(field)) {
        beginResetModel();
        c->visible = visible;
        // Has to be cleared before rebuildColumns(), which would otherwise make the default list
        // again and lose the visibility just set.
        defaultColumns_ = false;
        rebuildColumns();
        endResetModel();
    }
}

void RecordsetModel::setFormat(const QString& field, ColumnFormat format, int decimals) {
    if (ModelColumn* c = column(field)) {
        c->format = format;
        c->decimals = decimals;
        defaultColumns_ = false;
        // The set of columns is unchanged, so repainting the cells is enough and views keep their
        // selection, which a reset would drop.
        if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

void RecordsetModel::setAlignment(const QString& field, Qt::Alignment alignment) {
    if (ModelColumn* c = column(field)) {
        c->alignment = alignment;
        defaultColumns_ = false;
    }
}

// Gives -1 for the tick column, for a number out of range and for a column whose field is absent;
// callers treat the three alike.
int RecordsetModel::fieldIndex(int modelColumn) const {
    if (hasTickColumn()) {
        if (modelColumn == 0) return -1;
        --modelColumn;
    }
    if (modelColumn < 0 || modelColumn >= int(fieldOf_.size())) return -1;
    return fieldOf_[size_t(modelColumn)];
}

const ModelColumn* RecordsetModel::columnAt(int modelColumn) const {
    // The tick column itself becomes -1 here and so gives nullptr.
    if (hasTickColumn()) --modelColumn;
    if (modelColumn < 0 || modelColumn >= int(visible_.size())) return nullptr;
    return &columns_[visible_[size_t(modelColumn)]];
}

int RecordsetModel::modelColumnOf(const QString& field) const {
    for (size_t i = 0; i < visible_.size(); ++i)
        if (columns_[visible_[i]].field.compare(field, Qt::CaseInsensitive) == 0)
            return int(i) + (hasTickColumn() ? 1 : 0);
    return -1;
}

// ---------------------------------------------------------------- tick column
void RecordsetModel::setTickField(const QString& field, const QString& caption,
                                  const QVariant& checkedValue, const QVariant& uncheckedValue) {
    beginResetModel();
    tickField_ = field;
    tickCaption_ = caption;
    checkedValue_ = checkedValue;
    uncheckedValue_ = uncheckedValue;
    rebuildColumns();
    endResetModel();
}

void RecordsetModel::setHeldTickColumn(const QString& caption) {
    beginResetModel();
    // With no tick field, rebuildColumns() leaves tickIndex_ at -1. heldTicks_ must be set before
    // clearHeldTicks(), which returns at once without it.
    tickField_.clear();
    tickCaption_ = caption;
    heldTicks_ = true;
    rebuildColumns();
    clearHeldTicks();
    endResetModel();
}

bool RecordsetModel::isTicked(int row) const {
    if (heldTicks_) return row >= 0 && size_t(row) < held_.size() && held_[size_t(row)];
    if (tickIndex_ < 0) return false;
    const QVariant v = rs_.valueAt(row, tickIndex_);
    // Only a value equal to checkedValue_ is a tick. With a checked value of 1, a cell holding 0,
    // 2 or Null is unticked.
    return !isNullValue(v) && v == checkedValue_;
}

void RecordsetModel::setTicked(int row, bool ticked) {
    if (heldTicks_) {
        // Leaving when nothing changes keeps heldCount_ exact, as it moves by one for each real
        // change.
        if (row < 0 || size_t(row) >= held_.size() || bool(held_[size_t(row)]) == ticked) return;
        held_[size_t(row)] = ticked;
        heldCount_ += ticked ? 1 : -1;
    } else if (tickIndex_ < 0) {
        return;
    } else {
        rs_.setValueAt(row, tickIndex_, ticked ? checkedValue_ : uncheckedValue_);
    }
    const QModelIndex i = index(row, 0);
    Q_EMIT dataChanged(i, i, {Qt::CheckStateRole});
}

void RecordsetModel::setAllTicked(bool ticked) {
    const int n = rowCount();
    if (heldTicks_) {
        held_.assign(size_t(n), ticked ? 1 : 0);
        heldCount_ = ticked ? n : 0;
    } else if (tickIndex_ < 0) {
        return;
    } else {
        for (int r = 0; r < n; ++r) rs_.setValueAt(r, tickIndex_, ticked ? checkedValue_ : uncheckedValue_);
    }
    // One signal covers the whole tick column instead of one per row; with no rows there is no
    // valid index to send.
    if (n > 0) Q_EMIT dataChanged(index(0, 0), index(n - 1, 0), {Qt::CheckStateRole});
}

int RecordsetModel::tickedCount() const {
    // Held ticks are already counted; field ticks are read row by row, and rows hidden by the
    // filter are not included.
    if (heldTicks_) return heldCount_;
    int count = 0;
    for (int r = 0, n = rowCount(); r < n; ++r) count += isTicked(r) ? 1 : 0;
    return count;
}

// ---------------------------------------------------------------- current row
int RecordsetModel::currentRow() const {
    return rs_.isOpen() ? rowOfPosition(rs_.absolutePosition()) : -1;
}

void RecordsetModel::setCurrentRow(int row) {
    // Moves the cursor shared with the caller's recordset. A row out of range leaves it where it
    // is.
    if (row >= 0 && row < rowCount()) rs_.setAbsolutePosition(positionOfRow(row));
}

// ---------------------------------------------------------------- texts
QString RecordsetModel::formatValue(const QVariant& v, const ModelColumn& c) {
    // The formatter runs before the Null test, so it receives Nulls and may give them a text. A
    // Custom column without one is shown as plain text.
    if (c.format == ColumnFormat::Custom && c.formatter) return c.formatter(v);
    if (isNullValue(v)) return QString();
    switch (c.format) {
    case ColumnFormat::Money:
    case ColumnFormat::Decimal:
    case ColumnFormat::Integer: {
        // Exact, as the totals sum it; a value beyond an amount's range is shown as a number.
        if (c.format == ColumnFormat::Money) try {
                // An empty result and an AppError both lead on to the reading as a double below.
                if (const auto a = Amount::fromVariant(v)) return fmt::money(*a);
            } catch (const AppError&) {
            }
        const auto d = numberOf(v);
        if (!d) return v.toString();
        if (c.format == ColumnFormat::Money) return fmt::money(*d);
        if (c.format == ColumnFormat::Integer) return fmt::number(*d, 0, c.grouping);
        return fmt::number(*d, c.decimals, c.grouping);
    }
    case ColumnFormat::Date:
    case ColumnFormat::DateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid()) return v.toString();
        if (!c.pattern.isEmpty()) return dt.toString(c.pattern);
        return c.format == ColumnFormat::Date ? fmt::date(dt.date()) : fmt::dateTime(dt);
    }
    case ColumnFormat::Text:
    case ColumnFormat::Custom:
        return v.toString();
    case ColumnFormat::Auto:
        break;
    }
    switch (v.typeId()) {
    case QMetaType::QDate:
        return fmt::date(v.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A time of exactly midnight is taken as a date alone and shown without its time.
        return dt.time() == QTime(0, 0) ? fmt::date(dt.date()) : fmt::dateTime(dt);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as "0,3". From 1e15
        // upwards the text turns to exponent form.
        return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    default:
        if (v.metaType() == QMetaType::fromType<Amount>())
            return v.value<Amount>().toDecimalText().replace(QLatin1Char('.'), QLatin1Char(','));
        return v.toString();
    }
}

QString RecordsetModel::displayText(int row, int modelColumn) const {
    const ModelColumn* c = columnAt(modelColumn);
    const int f = fieldIndex(modelColumn);
    // The field must exist even for a column with rowText, or the cell stays blank. data() keeps
    // the same rule.
    if (!c || f < 0) return QString();
    if (c->rowText) return c->rowText(rs_, row);
    return formatValue(rs_.valueAt(row, f), *c);
}

// ---------------------------------------------------------------- QAbstractTableModel
int RecordsetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rs_.recordCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(visible_.size()) + (hasTickColumn() ? 1 : 0);
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
    // A view may still hold an index past the end when the recordset has shrunk since the last
    // reset.
    if (!index.isValid() || index.row() >= rowCount()) return QVariant();
    const int row = index.row();
    if (hasTickColumn() && index.column() == 0) {
        if (role == Qt::CheckStateRole) return isTicked(row) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        return QVariant();
    }
    const ModelColumn* c = columnAt(index.column());
    const int f = fieldIndex(index.column());
    if (!c || f < 0) return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        if (c->rowText) return c->rowText(rs_, row);
        return formatValue(rs_.valueAt(row, f), *c);
    case Qt::EditRole:
    case Qt::UserRole:
        // The unformatted value, for callers that need the number or date itself rather than its
        // text.
        return rs_.valueAt(row, f);
    case Qt::TextAlignmentRole: {
        // A column that gives only its side stands in the middle of the row, as the others do.
        if (c->alignment)
            return int(c->alignment & Qt::AlignVertical_Mask ? c->alignment : c->alignment | Qt::AlignVCenter);
        // Auto decides cell by cell, so a Null in a column of numbers is aligned left.
        const bool right = isNumericFormat(c->format) ||
                           (c->format == ColumnFormat::Auto && isNumber(rs_.valueAt(row, f)));
        return int((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default:
        return QVariant();
    }
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || !hasTickColumn() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    // A partially checked state counts as unticked.
    setTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (hasTickColumn() && section == 0) return tickCaption_;
    const ModelColumn* c = columnAt(section);
    if (!c) return QVariant();
    return c->caption.isEmpty() ? c->field : c->caption;
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Without this flag the standard delegate does not toggle the box, so held ticks are changed
    // through setTicked() and setAllTicked().
    if (hasTickColumn() && index.column() == 0 && !heldTicks_) f |= Qt::ItemIsUserCheckable;
    return f;
}

void RecordsetModel::sort(int column, Qt::SortOrder order) {
    // The tick column sorts by its field. Held ticks have no field, so the index is -1 and the
    // order stays.
    const int f = (hasTickColumn() && column == 0) ? tickIndex_ : fieldIndex(column);
    if (f < 0 || !rs_.isOpen()) return;
    // Sent before the persistent indexes are read, since listeners may create some in answer to
    // it.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Selections and the current cell follow their rows through the new order.
    const QModelIndexList before = persistentIndexList();
    // Row numbers lose their meaning once sorted, while bookmarks still name the same rows.
    std::vector<Recordset::Bookmark> marks;
    marks.reserve(size_t(before.size()));
    for (const QModelIndex& i : before) marks.push_back(rs_.bookmarkAt(i.row()));
    rs_.setSort(QLatin1Char('[') + rs_.field(f).name + QLatin1Char(']') +
                (order == Qt::DescendingOrder ? QLatin1String(" DESC") : QLatin1String(" ASC")));
    // Held ticks belong to row numbers and would land on other rows in the new order, so they are
    // dropped.
    clearHeldTicks();
    if (!before.isEmpty()) {
        QHash<Recordset::Bookmark, int> rowOf;
        for (int r = 0, n = rowCount(); r < n; ++r) rowOf.insert(rs_.bookmarkAt(r), r);
        QModelIndexList after;
        after.reserve(before.size());
        // A cell on row 0 whose bookmark is found on row 4 moves to row 4, same column. A bookmark
        // no longer found keeps its old row number. The new list must match the old one entry for
        // entry.
        for (qsizetype k = 0; k < before.size(); ++k)
            after.append(index(rowOf.value(marks[size_t(k)], before[k].row()), before[k].column()));
        changePersistentIndexList(before, after);
    }
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace odbc
