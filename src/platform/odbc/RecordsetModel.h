#pragma once
// A grid over a recordset. The model shares the recordset it is given (a copy of a Recordset
// is the same recordset), so a click on a header sorts the recordset itself, as a bound grid
// does, and the form sees the new order through its own reference.
//
// By default every field is a column captioned with its name, shown by its value's type.
// Forms give their own table of columns (caption, format, alignment, hidden ones) and, for
// mass-selection lists, a tick column stored in a field of the recordset.
#include "platform/odbc/Recordset.h"

#include <QAbstractTableModel>
#include <functional>

namespace odbc {

enum class ColumnFormat {
    Auto,       // by the value: dates dd/MM/yyyy (with the time when it is not midnight), numbers plain
    Text,       // the value as text
    Money,      // "#,##0.00": 1.234,56
    Decimal,    // fixed decimals without thousands separator ("0,00" with 2 decimals)
    Integer,    // "#,##0" without decimals when 'grouping', else "0"
    Date,       // dd/MM/yyyy (or the column's pattern)
    DateTime,   // dd/MM/yyyy hh:mm:ss (or the column's pattern)
    Custom      // the column's formatter
};

struct ModelColumn {
    ModelColumn(QString field = QString(), QString caption = QString(),
                ColumnFormat format = ColumnFormat::Auto)
        : field(std::move(field)), caption(std::move(caption)), format(format) {}
    QString field;                   // recordset field, any letter case
    QString caption;                 // "" = the field name
    ColumnFormat format = ColumnFormat::Auto;
    int decimals = 2;                // Decimal
    bool grouping = false;           // Integer, Decimal: "." between thousands
    QString pattern;                 // Date / DateTime: a QDate/QDateTime pattern in place of the default
    Qt::Alignment alignment = {};    // none = numbers right, everything else left; centred in the row's height unless it says otherwise
    bool visible = true;
    std::function<QString(const QVariant&)> formatter;   // Custom
    // A cell made from several fields of its row (shown in place of the field's value).
    std::function<QString(const Recordset& rs, int row)> rowText;
};

class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordsetModel(QObject* parent = nullptr);
    explicit RecordsetModel(const Recordset& rs, QObject* parent = nullptr);

    // Shows another recordset (or the same one after it was filtered or re-read); the columns
    // stay as configured; columns whose field is absent show nothing.
    void setRecordset(const Recordset& rs);
    Recordset recordset() const { return rs_; }
    // The recordset changed under the model (filter, rows added or deleted): redraw it all.
    void refresh();

    // ---- columns (visible columns are numbered after the tick column, when there is one)
    void setColumns(const QList<ModelColumn>& columns);
    QList<ModelColumn> columns() const { return columns_; }
    ModelColumn* column(const QString& field);   // nullptr when no column shows that field
    void setColumnVisible(const QString& field, bool visible);
    void setFormat(const QString& field, ColumnFormat format, int decimals = 2);
    void setAlignment(const QString& field, Qt::Alignment alignment);
    int fieldIndex(int modelColumn) const;   // recordset field of a column, -1 for the tick column
    int modelColumnOf(const QString& field) const;   // -1 when hidden or absent

    // ---- tick column: the first column, checkable, its state kept in 'field' of the recordset
    // (checkedValue when ticked, uncheckedValue when not). Its own field is not shown again.
    void setTickField(const QString& field, const QString& caption = QString(),
                      const QVariant& checkedValue = true, const QVariant& uncheckedValue = false);
    QString tickField() const { return tickField_; }
    bool hasTickColumn() const { return !tickField_.isEmpty() || heldTicks_; }
    // A tick column whose marks the model holds itself, one per row, so that a list can tick
    // the rows of a recordset it shares with its caller without writing into it. The marks
    // start clear and are cleared again whenever the recordset is set, refreshed or sorted; a
    // click does not tick such a column, its owner does (setTicked).
    void setHeldTickColumn(const QString& caption = QString());
    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);
    void setAllTicked(bool ticked);
    int tickedCount() const;

    // ---- current row: grid rows are the recordset's visible rows, row = AbsolutePosition - 1
    static int rowOfPosition(int absolutePosition) { return absolutePosition > 0 ? absolutePosition - 1 : -1; }
    static int positionOfRow(int row) { return row + 1; }
    int currentRow() const;             // the recordset's current row, -1 at BOF/EOF
    void setCurrentRow(int row);        // moves the recordset's cursor to the row

    // ---- the text shown for a value in a column (exports print what the grid shows)
    QString displayText(int row, int modelColumn) const;
    static QString formatValue(const QVariant& v, const ModelColumn& c);

    // ---- QAbstractTableModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Sorts the recordset by the column's field; the recordset's cursor goes to its first row.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    Recordset rs_;
    QList<ModelColumn> columns_;
    bool defaultColumns_ = true;
    QString tickField_, tickCaption_;
    QVariant checkedValue_, uncheckedValue_;
    int tickIndex_ = -1;
    bool heldTicks_ = false;
    std::vector<char> held_;          // the held marks, by grid row
    int heldCount_ = 0;
    void clearHeldTicks();
    std::vector<int> visible_;        // indexes into columns_ of the visible columns
    std::vector<int> fieldOf_;        // recordset field of each visible column (-1 absent)
    void rebuildColumns();
    const ModelColumn* columnAt(int modelColumn) const;
};

}  // namespace odbc
