#pragma once
// A disconnected, client-side static recordset: the rows of a statement held on the
// workstation, with a cursor, sort, filter, find, bookmarks and clones, as the windows use them.
// The cells are held column by column by type (Columns.h); values come out as QVariants, an
// exact amount (NUMERIC, DECIMAL) as a QVariant holding an Amount.
//
// Null is an empty (invalid) QVariant. Fields are found by name without regard to case.
// Clones share the rows (and edits to them) but keep their own cursor, sort and filter.
//
// A copy of a Recordset is the same recordset, as a second reference to an ADO object is:
// it shares the cursor, sort and filter. clone() gives a second cursor.
//
// Texts compare without regard to letter case or accents first ("ana" = "Ana", "Á" next to
// "A"), then without regard to case only, as the client cursor compares them in a Portuguese
// locale; numbers and dates compare by value. Null sorts first ascending and last descending;
// sorts are stable against the order the rows arrived in. In a filter or find, Null matches
// only "= NULL" and "<>" (a Null differs from every value), never "=", "<", ">" or LIKE.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

namespace odbc {

struct Column;
struct HeldCell;
class RecordsetWriter;

// ADO data type numbers: the windows and the prepared-call rules speak in them.
enum AdoType : int {
    adEmpty = 0, adSmallInt = 2, adInteger = 3, adSingle = 4, adDouble = 5, adCurrency = 6,
    adDate = 7, adBSTR = 8, adBoolean = 11, adVariant = 12, adIUnknown = 13, adDecimal = 14,
    adTinyInt = 16, adBigInt = 20, adBinary = 128, adChar = 129, adWChar = 130, adNumeric = 131,
    adDBDate = 133, adDBTime = 134, adDBTimeStamp = 135, adVarChar = 200, adLongVarChar = 201,
    adVarWChar = 202, adLongVarWChar = 203, adVarBinary = 204, adLongVarBinary = 205
};

struct Field {
    QString name;
    int type = adVarWChar;   // AdoType
    int definedSize = 0;     // declared size (characters), 0 when unknown
};

enum class SearchDirection { Forward, Backward };

class Recordset {
public:
    // A closed recordset (a statement that returned no rows, or Nothing).
    Recordset();
    // An open, empty recordset with these fields; rows are appended with addRow().
    explicit Recordset(QList<Field> fields);
    // Copies (and moves, which copy) refer to the same recordset; a moved-from one stays usable.
    Recordset(const Recordset&) = default;
    Recordset& operator=(const Recordset&) = default;

    static constexpr int adPosUnknown = -1;
    static constexpr int adPosBOF = -2;
    static constexpr int adPosEOF = -3;

    // ---- state
    bool isOpen() const;                  // ADO State: adStateOpen (1) or closed (0)
    int state() const { return isOpen() ? 1 : 0; }
    void close();

    // ---- fields
    int fieldCount() const;
    const Field& field(int index) const;
    QList<Field> fields() const;
    int indexOf(const QString& name) const;   // -1 when absent, any letter case
    bool hasField(const QString& name) const { return indexOf(name) >= 0; }

    // ---- values of the current row. A name not found raises AppError 3265;
    // reading at BOF/EOF raises AppError 3021.
    QVariant value(const QString& name) const;
    QVariant value(int index) const;
    bool isNull(const QString& name) const { return !value(name).isValid() || value(name).isNull(); }
    QString text(const QString& name) const;    // value as text, Null -> ""
    void setValue(const QString& name, const QVariant& v);   // edits the held row (client-side)
    void setValue(int index, const QVariant& v);

    // ---- building in memory (windows that compose their own results)
    void addRow(const QVector<QVariant>& values);   // appended at the end; cursor moves to it
    void appendRows(QVector<QVector<QVariant>>&& rows);   // bulk load from a fetch; cursor to first
    void deleteCurrent();                            // removes the current row from the data

    // ---- cursor
    bool isBOF() const;   // ADO BOF (the C library owns the name EOF)
    bool isEOF() const;   // ADO EOF
    bool isEmpty() const { return recordCount() == 0; }
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(int offset);
    int recordCount() const;          // rows visible through the filter
    int absolutePosition() const;     // 1-based, or adPosBOF / adPosEOF
    void setAbsolutePosition(int position);

    // Bookmarks identify a row for the life of the data, across sort, filter and clones.
    using Bookmark = int;
    Bookmark bookmark() const;
    void setBookmark(Bookmark b);

    // ---- sort: "Col1 ASC, Col2 DESC" (ASC by default); empty text restores the natural order.
    void setSort(const QString& sort);
    QString sort() const;

    // ---- filter: ADO filter criteria, e.g. "Adm_Codigo_Admin = 5 AND Loj_Nome_Loja LIKE 'ABC*'",
    // with =, <>, <, >, <=, >=, LIKE ('*' and '%' wildcards), AND, OR, parentheses, NULL,
    // numbers, 'texts' and #dates#. Empty text removes it. A bad criterion raises AppError 3001.
    void setFilter(const QString& criteria);
    QString filter() const;

    // ---- find: one criterion ("Col = value", "Col LIKE 'x*'"); from the current row (skipping
    // 'skip' rows) in the direction given; leaves the cursor at EOF/BOF when nothing matches.
    bool find(const QString& criterion, int skip = 0,
              SearchDirection direction = SearchDirection::Forward);

    // ---- a second cursor over the same rows
    Recordset clone() const;
    // ---- a result of its own: the visible rows 'guardar' keeps (by their visible index), in
    // their order, the cursor on the first.
    Recordset linhasQue(const std::function<bool(int visibleRow)>& guardar) const;

    // ---- whole column access for models and exports (visible order)
    QVariant valueAt(int visibleRow, int column) const;
    // The same cell as it is held (Columns.h), for readers of many cells that need no QVariant.
    HeldCell cellAt(int visibleRow, int column) const;
    void setValueAt(int visibleRow, int column, const QVariant& v);
    Bookmark bookmarkAt(int visibleRow) const;
    int visibleRowOf(Bookmark b) const;   // -1 when the row is filtered out or deleted

private:
    friend class RecordsetWriter;
    struct Data;
    struct View;   // the data, the visible rows in order, the cursor, sort and filter
    std::shared_ptr<View> view_;
    explicit Recordset(std::shared_ptr<View> view);
    // An open recordset over columns a driver filled, its cursor on the first row.
    static Recordset fromColumns(QList<Field> fields, std::vector<Column>&& columns, qsizetype rows);
    View& sync() const;     // takes in rows added or deleted through clones
    void rebuildView();
    int rowIndex() const;   // index into data rows of the current row, raises at BOF/EOF
    int storageRow(int visibleRow) const;
    int checkedField(int index) const;
};

}  // namespace odbc
