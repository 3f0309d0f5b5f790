/*
 * Shows a recordset as tickable rows and keeps a running count and sum of the ticked ones. Rows
 * enter through fill(), which reads each row's value into values_, binds the recordset and then
 * resets or recounts the selection. From there toggle() and invertAll() change the ticks, count_,
 * total_ and the panels together and send the signals. Mouse and key gestures end in these
 * methods; a header sort goes through fill() again, because values_ is indexed by row position and
 * would no longer match the rows.
 */
#include "forms/TickGrid.h"

#include "forms/FormHelper.h"
#include "platform/core/Format.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The tick picture: a check mark on a transparent ground; an unticked row shows nothing.
const QPixmap& marca() {
    // Built at first use rather than as a global, since a QPixmap needs the application object to
    // exist.
    static const QPixmap p = [] {
        QPixmap m(16, 16);
        m.fill(Qt::transparent);
        QPainter g(&m);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(QColor(0, 110, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath c;
        c.moveTo(3, 8.5);
        c.lineTo(6.5, 12);
        c.lineTo(13, 4);
        g.drawPath(c);
        return m;
    }();
    return p;
}

class DelegadoMarca : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // A click never ticks: the grid's own gestures do, with the count and the total.
    bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) override {
        return false;
    }
    // Takes away the check box the base class sets up and, on a ticked row only, puts the centred
    // picture in its place.
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        o->features &= ~QStyleOptionViewItem::HasCheckIndicator;
        if (i.data(Qt::CheckStateRole).toInt() == Qt::Checked) {
            o->features |= QStyleOptionViewItem::HasDecoration;
            o->icon = QIcon(marca());
            o->decorationSize = QSize(16, 16);
            o->decorationAlignment = Qt::AlignCenter;
            o->displayAlignment = Qt::AlignCenter;
        }
    }
};

QString texto(const QVariant& v, TickGrid::Format f) {
    // A Null never reaches the formatters below: its cell stays empty.
    if (!v.isValid() || v.isNull()) return QString();
    switch (f) {
    case TickGrid::Format::Text:
        return v.toString();
    case TickGrid::Format::Date:
        return fmt::date(v.toDateTime().date());
    case TickGrid::Format::ShortDate:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yy"));
    case TickGrid::Format::DateTime:
        return fmt::dateTime(v.toDateTime());
    case TickGrid::Format::Value:
        // A value that cannot be read as an Amount is shown as its own text instead of being
        // dropped.
        if (const auto a = Amount::fromVariant(v)) return a->format(AmountStyle::Invariant, 2);
        return v.toString();
    }
    return v.toString();
}

}  // namespace

TickGrid::TickGrid(Definition definition, QWidget* parent) : QWidget(parent), def_(std::move(definition)) {
    list_ = new ResultGrid(QStringLiteral("fgCons"), QStringLiteral("stBar"), this);
    list_->leaveGesturesToOwner();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);

    QList<odbc::ModelColumn> colunas;
    for (const Column& c : def_.columns) {
        if (c.twips <= 0) continue;   // the hidden key columns: the row's own fields carry the key
        odbc::ModelColumn m(c.field, c.caption, odbc::ColumnFormat::Custom);
        m.formatter = [f = c.format](const QVariant& v) { return texto(v, f); };
        m.rowText = c.text;
        m.alignment = c.alignment | Qt::AlignTop;
        colunas.append(m);
        // These pointers lead into def_.columns, so that list must not change after construction.
        // The tick column is model column 0, hence shown_[i] is model column i + 1.
        shown_.push_back(&c);
    }
    odbc::RecordsetModel& m = *list_->model();
    m.setColumns(colunas);
    if (def_.tickField.isEmpty()) m.setHeldTickColumn(QString::fromUtf8("\u2714"));
    else m.setTickField(def_.tickField, QString::fromUtf8("\u2714"), true, false);
    list_->setPanelCount(def_.panelCount);

    QTableView& v = *view();
    // The view does not take ownership of a column delegate; the parent given here is what deletes
    // it.
    v.setItemDelegateForColumn(0, new DelegadoMarca(&v));
    v.setWordWrap(false);
    QFont negrito = v.horizontalHeader()->font();
    negrito.setBold(true);
    v.horizontalHeader()->setFont(negrito);
    v.setStyleSheet(QStringLiteral("QTableView { background: white; }"));
    v.installEventFilter(this);
    // Both header signals are needed: a single click sorts and does nothing on section 0, while
    // the inversion of every row waits for a double-click there.
    connect(v.horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int s) { FormHelper::operacao([this, s] { headerClicked(s); }); });
    connect(v.horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int s) {
        if (s == 0) FormHelper::operacao([this] { invertAll(); });
    });
    connect(&v, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (!i.isValid()) return;
        FormHelper::operacao([this, i] {
            if (i.column() == 0) {
                toggle(i.row());
            } else {
                setCurrentRow(i.row());
                emit selectRequested();
            }
        });
    });
    resetSelection();
}

void TickGrid::applyLayout() {
    QTableView& v = *view();
    // The widths of the list's table (twips), widened where this font needs more for the header
    // or for the texts (the grid has just sized each column to its content).
    const double escala = qMax(1.0, v.fontMetrics().averageCharWidth() / 6.0);
    // The header is bold, so its captions are measured with its own font and not the view's.
    const QFontMetrics cab(v.horizontalHeader()->font());
    v.setColumnWidth(0, 24);
    for (size_t i = 0; i < shown_.size(); ++i) {
        const Column& c = *shown_[i];
        const int conteudo = v.columnWidth(int(i) + 1);
        // The widest of three wins. At 15 twips to the pixel, 1200 twips are 80 pixels; with an
        // average character width of 9 the scale is 9 / 6 = 1.5 and the column gets 120, unless
        // the caption or the content needs more.
        const int largura = std::max({int(qRound(c.twips / 15.0 * escala)), cab.horizontalAdvance(c.caption) + 14, conteudo});
        v.setColumnWidth(int(i) + 1, largura);
    }
}

void TickGrid::fill(const odbc::Recordset& rs) {
    ui::Hourglass ampulheta;
    QTableView& v = *view();
    v.setUpdatesEnabled(false);
    const int n = rs.isOpen() ? rs.recordCount() : 0;
    if (progress_ && n > 0) {
        progress_->setRange(1, n + 1);
        progress_->setValue(1);
        progress_->setVisible(true);
    }
    // One forward pass: each row's value, read once, so that ticks count without re-reading.
    values_.assign(size_t(n), Amount());
    // Without a value field f is -1, every entry of values_ stays a default Amount and the ticks
    // add nothing to the total.
    const int f = rs.isOpen() && !def_.valueField.isEmpty() ? rs.indexOf(def_.valueField) : -1;
    // Limits how often the bar is redrawn: 1000 rows move it at every 10th row, 50 rows at each
    // one.
    const int passo = qMax(1, n / 100);
    for (int r = 0; r < n; ++r) {
        if (f >= 0) {
            if (const auto a = Amount::fromVariant(rs.valueAt(r, f))) values_[size_t(r)] = *a;
        }
        if (progress_ && r % passo == 0) progress_->setValue(r + 1);
    }
    list_->setRecordset(rs);
    // The header row is current, as after the original fill: Enter there inverts every row.
    v.selectionModel()->clear();
    applyLayout();
    // Set before resetSelection(), whose selectionChanged signal then finds isBuilt() already
    // true.
    built_ = true;
    resetSelection();
    // Ticks kept in the recordset survive the binding, so the figures just reset are rebuilt from
    // them. Listeners get selectionChanged twice here, first with zeros and then with the real
    // count and total.
    if (!def_.tickField.isEmpty()) {
        const odbc::RecordsetModel& modelo = *list_->model();
        for (int r = 0, linhas = modelo.rowCount(); r < linhas; ++r) {
            if (!modelo.isTicked(r)) continue;
            ++count_;
            total_ += valueOf(r);
        }
        writePanel(def_.count, fmt::number(count_, 0, true));
        writePanel(def_.total, total_.format(AmountStyle::Currency));
        emit selectionChanged();
    }
    if (progress_) progress_->setVisible(false);
    v.setUpdatesEnabled(true);
}

// Rows and ticks stay in place until the next fill(); only the flag and the figures change here.
void TickGrid::invalidate() {
    built_ = false;
    resetSelection();
}

void TickGrid::writePanel(const Panel& p, const QString& figure) {
    if (p.number > 0) list_->setPanelText(p.number, p.prefix + figure + p.suffix);
}

// Clears the figures alone and unticks no row. The caller has to see to the ticks, as fill() does
// by binding the recordset first.
void TickGrid::resetSelection() {
    count_ = 0;
    total_ = Amount();
    for (const Panel* p : {&def_.count, &def_.total}) {
        if (p->number <= 0) continue;
        if (!p->none.isEmpty()) list_->setPanelText(p->number, p->none);
        else writePanel(*p, p == &def_.count ? QStringLiteral("0") : Amount().format(AmountStyle::Currency));
    }
    emit selectionChanged();
}

// Ticks must change through here or invertAll(): one set straight on the model would leave count_
// and total_ behind. A row outside the list is ignored.
void TickGrid::toggle(int row) {
    odbc::RecordsetModel& m = *list_->model();
    if (row < 0 || row >= m.rowCount()) return;
    // The tick, the count and the total change together: a Null value counts as 0.
    const bool marcar = !m.isTicked(row);
    m.setTicked(row, marcar);
    count_ += marcar ? 1 : -1;
    // Adding and subtracting use the same rounded value, so a tick and its untick cancel out: with
    // 2 decimals a held 1.2345 adds 1.23 and later takes 1.23 away.
    if (marcar) total_ += tickValue(row);
    else total_ -= tickValue(row);
    writePanel(def_.count, fmt::number(count_, 0, true));
    writePanel(def_.total, total_.format(AmountStyle::Currency));
    emit rowTicked(row, marcar);
    emit selectionChanged();
}

void TickGrid::invertAll() {
    odbc::RecordsetModel& m = *list_->model();
    const int n = m.rowCount();
    if (n == 0) return;
    ui::Hourglass ampulheta;
    QTableView& v = *view();
    v.setUpdatesEnabled(false);
    {
        // Silences the model during the loop, so that the view gets one dataChanged for the whole
        // column instead of one for each row. The block must end before that signal is emitted
        // below, or it would be swallowed too.
        const QSignalBlocker bloqueio(m);
        for (int r = 0; r < n; ++r) {
            const bool marcar = !m.isTicked(r);
            m.setTicked(r, marcar);
            count_ += marcar ? 1 : -1;
            if (marcar) total_ += tickValue(r);
            else total_ -= tickValue(r);
            // Sent in mid-pass: count() and total() cover the rows only up to r, and the panels
            // still show the old figures. A listener that needs the final figures waits for
            // selectionChanged.
            emit rowTicked(r, marcar);
        }
    }
    emit m.dataChanged(m.index(0, 0), m.index(n - 1, 0), {Qt::CheckStateRole});
    writePanel(def_.count, fmt::number(count_, 0, true));
    writePanel(def_.total, total_.format(AmountStyle::Currency));
    setCurrentRow(n - 1);
    v.setUpdatesEnabled(true);
    emit selectionChanged();
}

std::vector<int> TickGrid::tickedRows() const {
    std::vector<int> linhas;
    // A negative count converted to size_t would ask for an enormous reservation. The rows
    // themselves come from the model's ticks, not from count_.
    linhas.reserve(size_t(count_ > 0 ? count_ : 0));
    const odbc::RecordsetModel& m = *list_->model();
    for (int r = 0, n = m.rowCount(); r < n; ++r)
        if (m.isTicked(r)) linhas.push_back(r);
    return linhas;
}

// Repaints only. values_ keeps what fill() read, so unticking a row whose value field was
// rewritten still subtracts the amount its tick added.
void TickGrid::rowChanged(int row) {
    odbc::RecordsetModel& m = *list_->model();
    if (row < 0 || row >= m.rowCount() || m.columnCount() == 0) return;
    emit m.dataChanged(m.index(row, 0), m.index(row, m.columnCount() - 1));
}

// Read from the view's current index, which fill() clears, and not from the model's current row as
// ResultGrid does.
int TickGrid::currentRow() const {
    const QModelIndex i = view()->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TickGrid::setCurrentRow(int row) {
    // Any row outside the list means the header row: in a list of 5 rows, both -1 and 5 leave no
    // row current.
    if (row < 0 || row >= list_->rowCount()) view()->selectionModel()->clear();
    else list_->setCurrentRow(row);
    // The list moves its selection without signals: the old and new rows are painted here.
    view()->viewport()->update();
    view()->verticalHeader()->viewport()->update();
}

void TickGrid::headerClicked(int section) {
    // Section 1 is shown_[0]; hidden key columns have no section and are not counted.
    if (section <= 0 || size_t(section) > shown_.size()) return;
    if (!def_.sortWithoutQuestion) {
        if (def_.sortQuestion.isEmpty()) return;   // a list that never re-sorts
        // The second button, No, is the default, so a stray Enter keeps the order and the ticks.
        if (ui::MsgBox(def_.sortQuestion, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                       QStringLiteral("Modifica ordenação")) != ui::vbYes)
            return;
    }
    ui::Hourglass ampulheta;
    odbc::Recordset rs = recordset();
    const Column& c = *shown_[size_t(section - 1)];
    // The caller's own result is sorted, ascending every time; a column without a sort field
    // keeps the order and only fills again (which unticks, unless the ticks live in a field).
    if (!c.sortField.isEmpty() && rs.isOpen()) {
        // The name is taken back from the recordset, because the definition may spell it in
        // another letter case; a field called Data gives "[Data] ASC".
        const int f = rs.indexOf(c.sortField);
        rs.setSort(QLatin1Char('[') + rs.field(f).name + QStringLiteral("] ASC"));
    }
    fill(rs);
}

void TickGrid::enterPressed() {
    const int linha = currentRow();
    if (linha < 0) {
        invertAll();
        return;
    }
    toggle(linha);
    // With 3 rows, Enter on row 0 moves to row 1, but on row 2 it stays there, so a further Enter
    // takes that tick back.
    if (linha < list_->rowCount() - 1) setCurrentRow(linha + 1);
    else setCurrentRow(linha);
}

bool TickGrid::eventFilter(QObject* o, QEvent* e) {
    if (o == view() && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            FormHelper::operacao([this] { enterPressed(); });
            return true;
        }
        // Up from the first data row reaches the header row, where Enter inverts every row.
        if (k->key() == Qt::Key_Up && currentRow() == 0) {
            // The key is consumed, otherwise the view's own handling of Up would make a row
            // current again.
            setCurrentRow(-1);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
