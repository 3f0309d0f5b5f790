#include "forms/ResultGrid.h"

#include "platform/ui/MsgBox.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// The widest the panels stand in one row: wider, they take two rows, so that a list with many
// long totals still opens whole in a 1024x768 workspace.
constexpr int kLarguraPaineis = 900;
constexpr int kEspacoPaineis = 6;

// A grid taking the focus with no row current makes its first row current; here it stays
// without one, so that no action falls on a row the user never chose (after a refresh lost
// his row, when a message box closes or a page comes back to the front). A key or a click
// chooses a row as usual.
class GradeSemLinhaAoFocar : public QTableView {
public:
    using QTableView::QTableView;

protected:
    void focusInEvent(QFocusEvent* e) override {
        if (currentIndex().isValid()) {
            QTableView::focusInEvent(e);
            return;
        }
        {
            const QSignalBlocker bloqueio(selectionModel());
            QTableView::focusInEvent(e);
        }
        if (currentIndex().isValid()) {
            const QSignalBlocker bloqueio(selectionModel());
            selectionModel()->clearCurrentIndex();
        }
    }
};
}  // namespace

ResultGrid::ResultGrid(const QString& gridName, const QString& statusBarName, QWidget* parent)
    : QWidget(parent) {
    grid_ = new GradeSemLinhaAoFocar(this);
    grid_->setObjectName(gridName);
    model_ = new odbc::RecordsetModel(this);
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab and Shift+Tab go on to the next control, as from any other: walking the cells would
    // make the first row current when none is, and an action would fall on a row never chosen.
    grid_->setTabKeyNavigation(false);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->horizontalHeader()->setSectionsClickable(true);
    status_ = new QStatusBar(this);
    status_->setObjectName(statusBarName);
    status_->setSizeGripEnabled(false);
    paineis_ = new QWidget(status_);
    auto* grade = new QGridLayout(paineis_);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setHorizontalSpacing(kEspacoPaineis);
    grade->setVerticalSpacing(2);
    status_->addWidget(paineis_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(grid_, 1);
    layout->addWidget(status_);

    grid_->installEventFilter(this);
    // Each column as wide as its content and its header, whenever the rows or the columns
    // change; a long text stops at a width that leaves the others in sight.
    const auto ajustar = [this] {
        grid_->resizeColumnsToContents();
        const int maxima = qMax(grid_->fontMetrics().averageCharWidth() * 60, 240);
        for (int c = 0; c < model_->columnCount(); ++c)
            if (grid_->columnWidth(c) > maxima) grid_->setColumnWidth(c, maxima);
    };
    connect(model_, &QAbstractItemModel::modelReset, this, ajustar);
    connect(model_, &QAbstractItemModel::headerDataChanged, this, ajustar);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) { headerClicked(s); });
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (!i.isValid() || !ownGestures_) return;
        setCurrentRow(i.row());
        emit selectRequested();
    });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { if (i.isValid()) model_->setCurrentRow(i.row()); });
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex&, const QList<int>& roles) {
                if (model_->hasTickColumn() && from.column() == 0 &&
                    (roles.isEmpty() || roles.contains(Qt::CheckStateRole)))
                    emit ticksChanged(model_->tickedCount());
            });
}

bool ResultGrid::eventFilter(QObject* o, QEvent* e) {
    if (o == grid_ && e->type() == QEvent::KeyPress && ownGestures_) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && grid_->currentIndex().isValid()) {
            emit selectRequested();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void ResultGrid::setRecordset(const odbc::Recordset& rs) {
    model_->setRecordset(rs);
    // A newly bound grid stands on the first row, and the recordset with it.
    setCurrentRow(model_->rowCount() > 0 ? 0 : -1);
}

void ResultGrid::requery(odbc::Recordset& rs, const std::function<odbc::Recordset()>& read, const RowKey& key,
                         bool keepRow, const std::function<void()>& bound) {
    const int linha = currentRow();
    const QVariantList k = keepRow && linha >= 0 ? key(rs, linha) : QVariantList();
    const QString ordem = rs.sort();
    // The same list read again: its columns keep the widths they had (fitting them again would
    // give every column the room of a sort indicator once a header was clicked).
    QList<int> larguras;
    for (int c = 0; c < model_->columnCount(); ++c) larguras << grid_->columnWidth(c);
    odbc::Recordset novo = read();
    if (!ordem.isEmpty() && novo.isOpen()) novo.setSort(ordem);
    rs = novo;
    setRecordset(rs);
    if (model_->columnCount() == larguras.size())
        for (int c = 0; c < larguras.size(); ++c)
            if (!grid_->isColumnHidden(c)) grid_->setColumnWidth(c, larguras[c]);
    if (bound) bound();
    if (k.isEmpty() || !rs.isOpen()) return;
    for (int r = 0, n = rs.recordCount(); r < n; ++r)
        if (key(rs, r) == k) {
            setCurrentRow(r);
            return;
        }
    if (rs.recordCount() > 0) setCurrentRow(qMin(linha, rs.recordCount() - 1));
}

void ResultGrid::rebind(const odbc::Recordset& rs, const RowKey& key) {
    const odbc::Recordset antes = recordset();
    const int linha = currentRow();
    const bool tinhaLinhas = antes.isOpen() && model_->rowCount() > 0;
    const QVariantList k = linha >= 0 ? key(antes, linha) : QVariantList();
    setRecordset(rs);
    if (!tinhaLinhas) return;
    if (!k.isEmpty() && rs.isOpen())
        for (int r = 0, n = model_->rowCount(); r < n; ++r)
            if (key(rs, r) == k) {
                setCurrentRow(r);
                return;
            }
    clearCurrentRow();
}

void ResultGrid::clearCurrentRow() {
    {
        QSignalBlocker bloqueio(grid_->selectionModel());
        grid_->selectionModel()->clearSelection();
        grid_->selectionModel()->clearCurrentIndex();
    }
    odbc::Recordset rs = model_->recordset();
    if (rs.isOpen() && !rs.isEmpty()) {
        rs.moveLast();
        rs.moveNext();
    }
}

void ResultGrid::refresh(bool keepRow) {
    const int row = keepRow ? currentRow() : 0;
    model_->refresh();
    if (model_->rowCount() == 0) setCurrentRow(-1);
    else setCurrentRow(qBound(0, row < 0 ? 0 : row, model_->rowCount() - 1));
}

void ResultGrid::setCurrentRow(int row) {
    QSignalBlocker bloqueio(grid_->selectionModel());
    if (row < 0 || row >= model_->rowCount()) {
        grid_->selectionModel()->clearSelection();
        return;
    }
    model_->setCurrentRow(row);
    const QModelIndex i = model_->index(row, model_->hasTickColumn() && model_->columnCount() > 1 ? 1 : 0);
    grid_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid_->scrollTo(i);
}

void ResultGrid::headerClicked(int section) {
    if (!ownGestures_) return;
    if (model_->hasTickColumn() && section == 0) {
        invertTicks();
        return;
    }
    const int field = model_->fieldIndex(section);
    if (field < 0 || !sortable_) return;
    model_->sort(section, Qt::AscendingOrder);
    QHeaderView* h = grid_->horizontalHeader();
    h->setSortIndicator(section, Qt::AscendingOrder);
    h->setSortIndicatorShown(true);
    // The indicator takes room beside the caption: the column widens to keep it whole.
    const int largura = h->sectionSize(section);
    grid_->resizeColumnToContents(section);
    if (h->sectionSize(section) < largura) h->resizeSection(section, largura);
    setCurrentRow(model_->rowCount() > 0 ? 0 : -1);
    emit sorted(model_->recordset().field(field).name);
}

void ResultGrid::invertTicks() {
    if (!model_->hasTickColumn()) return;
    {
        QSignalBlocker bloqueio(model_);
        for (int r = 0; r < model_->rowCount(); ++r) model_->setTicked(r, !model_->isTicked(r));
    }
    if (model_->rowCount() > 0)
        emit model_->dataChanged(model_->index(0, 0), model_->index(model_->rowCount() - 1, 0), {Qt::CheckStateRole});
}

void ResultGrid::setPanelCount(int count) {
    while (panels_.size() > count) delete panels_.takeLast();
    while (panels_.size() < count) {
        auto* p = new QLabel(paineis_);
        p->setObjectName(QStringLiteral("panel%1").arg(panels_.size() + 1));
        p->setFrameShape(QFrame::StyledPanel);
        p->setFrameShadow(QFrame::Sunken);
        panels_.append(p);
    }
    disporPaineis();
}

void ResultGrid::setPanelText(int panel, const QString& text) {
    if (panel > panels_.size()) setPanelCount(panel);
    panels_[panel - 1]->setText(text);
    disporPaineis();
}

// The panels share the bar's width in one row, or in two when their texts need more room than
// a list may take.
void ResultGrid::disporPaineis() {
    auto* grade = static_cast<QGridLayout*>(paineis_->layout());
    int largura = -kEspacoPaineis;
    for (QLabel* p : panels_) largura += p->sizeHint().width() + kEspacoPaineis;
    const int n = int(panels_.size());
    const int porLinha = largura > kLarguraPaineis ? (n + 1) / 2 : qMax(n, 1);
    for (QLabel* p : panels_) grade->removeWidget(p);
    for (int c = 0; c < grade->columnCount(); ++c) grade->setColumnStretch(c, 0);
    for (int i = 0; i < n; ++i) grade->addWidget(panels_[i], i / porLinha, i % porLinha);
    for (int c = 0; c < porLinha; ++c) grade->setColumnStretch(c, 1);
}

QString ResultGrid::panelText(int panel) const {
    return panel >= 1 && panel <= panels_.size() ? panels_[panel - 1]->text() : QString();
}

bool ResultGrid::requireCurrentRow() const {
    if (currentRow() >= 0) return true;
    avisarSemRegistro();
    return false;
}

void ResultGrid::avisarSemRegistro() {
    ui::MsgBox(QStringLiteral("Não há nenhum registro selecionado!"), ui::vbOKOnly | ui::vbInformation);
}
