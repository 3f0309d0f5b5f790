#pragma once
// The result list every inquiry shows: a grid bound to a recordset and a status bar of
// panels under it. A click on a column header sorts the recordset by that column (on the
// tick column of a mass-selection list it inverts every tick); a double-click on a row makes
// it current and asks for what Selecionar does, as Enter on a row does; the current grid row is the recordset's
// current row, as with a bound grid. Taking the keyboard focus with no row current chooses none;
// Tab and Shift+Tab pass through the grid to the next control, choosing no row.
#include "platform/odbc/RecordsetModel.h"

#include <QStatusBar>
#include <QTableView>
#include <QWidget>

#include <functional>

class QLabel;

class ResultGrid : public QWidget {
    Q_OBJECT
public:
    // The form's names for its grid and status bar ("dgCons", "stBar").
    ResultGrid(const QString& gridName, const QString& statusBarName, QWidget* parent = nullptr);

    QTableView* grid() const { return grid_; }
    QStatusBar* statusBar() const { return status_; }
    odbc::RecordsetModel* model() const { return model_; }

    // Binds the recordset (shared, not copied); the first row becomes current.
    void setRecordset(const odbc::Recordset& rs);
    odbc::Recordset recordset() const { return model_->recordset(); }
    // The recordset was re-read or filtered under the grid; 'keep' returns to the same row.
    void refresh(bool keepRow = true);
    // Requeries the list behind 'rs' (the window's recordset, replaced by the new rows): the
    // rows keep the order the user chose and, with 'keepRow', the row of the same key comes
    // back where it now stands (gone: the same place in the list). 'bound' runs once the new
    // rows are on show, before the row is chosen.
    using RowKey = std::function<QVariantList(const odbc::Recordset&, int)>;
    void requery(odbc::Recordset& rs, const std::function<odbc::Recordset()>& read, const RowKey& key, bool keepRow,
                 const std::function<void()>& bound = {});
    // Binds the rows of a list read again (a refresh, a search): the row the user had chosen stays
    // the current one, found by its key wherever it now stands; when it is gone no row is, so
    // that an action on the current row refuses rather than fall on another. A list that showed
    // no rows starts on its first, as a newly bound one.
    void rebind(const odbc::Recordset& rs, const RowKey& key);

    // ---- status bar: panels numbered from 1, in one row, or in two when their texts are too wide
    //      for one row of a list that opens whole in a 1024x768 workspace
    void setPanelCount(int count);
    int panelCount() const { return int(panels_.size()); }
    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;

    // ---- the current row (-1 when none) and the check every list action makes first
    int currentRow() const { return model_->currentRow(); }
    void setCurrentRow(int row);
    // No row current: none selected and the recordset past its last row.
    void clearCurrentRow();
    // False, after "Não há nenhum registro selecionado!", when there is no current row.
    bool requireCurrentRow() const;
    static void avisarSemRegistro();

    // ---- counts for the status bar
    int rowCount() const { return model_->rowCount(); }
    int tickedCount() const { return model_->tickedCount(); }
    void invertTicks();
    // For a list with gestures of its own (the tick-selection grid): header clicks, double-clicks
    // and Enter no longer sort, invert or ask for Selecionar here; the owner handles them.
    void leaveGesturesToOwner() { ownGestures_ = false; }
    // false: a header click leaves the rows in their order.
    void setSortable(bool sortable) { sortable_ = sortable; }

signals:
    void selectRequested();            // a double-click or Enter on a row: what Selecionar does
    void sorted(const QString& field);
    void ticksChanged(int count);      // a row was ticked or unticked

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void headerClicked(int section);
    void disporPaineis();
    bool sortable_ = true;
    QTableView* grid_;
    QStatusBar* status_;
    odbc::RecordsetModel* model_;
    QWidget* paineis_;   // holds the panels, in one row or two
    QList<QLabel*> panels_;
    bool ownGestures_ = true;
};
