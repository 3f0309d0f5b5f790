#pragma once
// From a template and its rows to a laid-out document: record selection on the client,
// sorting by the group keys, groups with subtotals, report totals, cross-tab and letters.
#include "platform/report/Document.h"
#include "platform/report/Template.h"
#include <QHash>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

namespace report {

// Rows held where a source keeps them (a fetched recordset), each cell made into a value only
// when the layout reads it.
class RowStore {
public:
    virtual ~RowStore() = default;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, int column) const = 0;   // row and column in range
    // A date or a moment as the store holds it, without making it a value: its Julian day and
    // the ms of that day. 1 for a date, 2 for a moment, 0 for any other cell (Null included).
    virtual int moment(int /*row*/, int /*column*/, qint64* /*day*/, int* /*ms*/) const { return 0; }
};

// The rows a data source returned, columns found without regard to case: held in 'rows', or
// in 'store' when the source keeps them.
struct DataTable {
    QStringList columns;
    QVector<QVector<QVariant>> rows;
    std::shared_ptr<const RowStore> store;
    int indexOf(const QString& name) const;
    int rowCount() const { return store ? store->rowCount() : int(rows.size()); }
    // Null for a row or column outside the table.
    QVariant value(int row, int column) const;
};

struct RunInput {
    const Template* tmpl = nullptr;
    const DataTable* data = nullptr;      // none for a letter
    Formula selection;                    // empty: every row
    QHash<QString, QVariant> parameters;  // by name in upper case, without a leading "@"
    QString title;                        // the window title, or the template's
    // Rows laid out so far and their number, every few thousand rows of the detail band.
    std::function<void(qint64 done, qint64 total)> progress;
};

// Raises AppError: kSelectionRefused for a selection field the rows do not have,
// kTemplateSyntax for a template field they do not have.
std::shared_ptr<Document> layoutReport(const RunInput& in);

// The key parameters are stored under.
QString parameterKey(const QString& name);

}  // namespace report
