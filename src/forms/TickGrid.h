#pragma once
// The tick-selection grid of the mass lists: the rows of a result with a tick in front of each.
// The user ticks rows one by one (a double-click on the row's tick, or Enter, which then moves
// down) or inverts every row at once (a double-click on the header's tick, or Enter while no
// data row is current, the header row); a click on any other header asks the list's re-sort
// question and, on Yes, sorts the result itself by that column's field and fills the grid
// again with every row unticked. The count and the total of the ticked rows show in the
// status bar; a double-click on a data cell asks for what Selecionar does.
//
// Each list gives what is its own as data (TickGrid::Definition): its columns, the field whose
// values are summed, the sort fields, the question and the panels. By default it stands on the
// result grid's tick column, held by the grid itself: the caller's recordset is sorted, never
// written. A list that keeps its ticks in a field of its own recordset (tickField) has them
// written there: a sort or a refill keeps them, and a fill counts them. A list may also sort at
// once, without the question (sortWithoutQuestion).
// The action that consumes the selection reads the ticked rows' own fields (tickedRows()), not
// the texts shown.
#include "forms/ResultGrid.h"
#include "platform/core/Amount.h"

#include <functional>
#include <vector>

class QProgressBar;

class TickGrid : public QWidget {
    Q_OBJECT
public:
    enum class Format {
        Text,        // the value as text; Null: empty
        Date,        // dd/mm/yyyy
        ShortDate,   // dd/mm/yy
        DateTime,    // dd/mm/yyyy hh:mm:ss
        Value,       // "0.00" with a dot: 1234.56 (the mass lists' value cells)
    };
    struct Column {
        QString caption;                      // header text
        int twips = 0;                        // width as the list's table gives it; 0: a hidden key column
        Qt::Alignment alignment = Qt::AlignLeft;
        QString field;                        // the recordset's field, any letter case
        Format format = Format::Text;
        QString sortField;                    // what a confirmed header click sorts by; empty: the order stays
        std::function<QString(const odbc::Recordset& rs, int row)> text = {};   // a cell made from several fields
    };
    // A status-bar panel of the selection: 'none' after a reset (empty: prefix, 0 and suffix),
    // prefix + the figure + suffix after a tick. Number 0: the list does not show it.
    struct Panel {
        int number = 0;
        QString none;
        QString prefix;
        QString suffix;
    };
    struct Definition {
        QList<Column> columns;                // in the list's order, the tick column not included
        QString valueField;                   // summed over the ticked rows; Null counts as 0
        // Where the ticks live: empty, in the grid (every fill unticks every row); a field of the
        // recordset (true when ticked, false when not, Null counting as unticked), which a fill
        // reads back and a sort keeps.
        QString tickField;
        // A header click sorts at once, without the question.
        bool sortWithoutQuestion = false;
        // What one tick adds to the total: the value held (4) or the value as the grid shows it,
        // rounded to that many decimals (2). A fill always counts the values held.
        int tickValueDecimals = Amount::kDecimals;
        // Empty (and sortWithoutQuestion false): a click on a header does nothing.
        QString sortQuestion = QStringLiteral(
            "A modificação de ordenacao do grid irá desmarcar as transações já selecionadas.\r\rDeseja continuar?");
        int panelCount = 4;
        Panel count{3, QStringLiteral("  Nenhum Registro Selecionado  "), QStringLiteral("  Reg. Selecionados: "),
                    QStringLiteral("    ")};
        Panel total{4, QStringLiteral("  Nenhum Registro Selecionado  "), QStringLiteral("  Total da Seleção: "),
                    QString()};
    };

    // The grid is named "fgCons", its status bar "stBar".
    explicit TickGrid(Definition definition, QWidget* parent = nullptr);

    // The list's progress bar (pgbProgresso): shown while the grid is filled.
    void setProgressBar(QProgressBar* bar) { progress_ = bar; }

    // Fills the grid from the result, no data row current; repainted once at the end. Sets the
    // grid-built flag. With the ticks in the grid every row is unticked and the selection reset;
    // with a tick field the count and the total are those of the rows ticked there.
    void fill(const odbc::Recordset& rs);
    // The grid-built flag: a list fills at its activation while it is clear.
    bool isBuilt() const { return built_; }
    // A new result is coming: the flag cleared and the selection reset; the next fill shows it.
    void invalidate();
    odbc::Recordset recordset() const { return list_->recordset(); }

    // ---- the selection
    int count() const { return count_; }
    Amount total() const { return total_; }
    bool isTicked(int row) const { return list_->model()->isTicked(row); }
    void toggle(int row);
    void invertAll();               // every data row inverted; the current row ends on the last
    void resetSelection();          // count and total 0, the panels' 'none' texts
    std::vector<int> tickedRows() const;   // grid rows, in the grid's order
    // The row's fields changed under the grid (a list wrote on its recordset): its cells are
    // painted again.
    void rowChanged(int row);

    // ---- the current row: -1 is the header row
    int currentRow() const;
    void setCurrentRow(int row);

    // ---- the gestures, as the events reach them (also for lists that add keys of their own)
    void headerClicked(int section);   // section 0 is the tick column
    void enterPressed();

    ResultGrid* list() const { return list_; }
    QTableView* view() const { return list_->grid(); }
    void setPanelText(int panel, const QString& text) { list_->setPanelText(panel, text); }
    QString panelText(int panel) const { return list_->panelText(panel); }

signals:
    void selectRequested();     // a double-click on a data cell outside the tick column
    void selectionChanged();    // a tick changed, or the selection was reset
    void rowTicked(int row, bool ticked);   // one row ticked or unticked (also each row inverted)

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void writePanel(const Panel& p, const QString& figure);
    void applyLayout();
    Amount valueOf(int row) const { return size_t(row) < values_.size() ? values_[size_t(row)] : Amount(); }
    Amount tickValue(int row) const { return valueOf(row).rounded(def_.tickValueDecimals); }

    Definition def_;
    ResultGrid* list_;
    QProgressBar* progress_ = nullptr;
    std::vector<const Column*> shown_;   // the definition's visible columns, in model order
    std::vector<Amount> values_;         // the value of each row, read once by the fill
    bool built_ = false;
    int count_ = 0;
    Amount total_;
};
