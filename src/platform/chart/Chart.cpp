/*
 * Turns a model of labels and cell texts into a Qt chart: a pie, or bars, lines or areas over a
 * category axis and a value axis. Each draw copies the model, builds a new QChart, puts it in the
 * view and deletes the one it replaces. A legend at the left or right is taken out of the chart's
 * own layout: draw measures it and placeLegend positions it, again whenever the chart's geometry
 * changes. The two share model_, legendWidth_ and margins_, which draw sets first.
 */
#include "platform/chart/Chart.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QLegend>
#include <QLineSeries>
#include <QPieSeries>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace chart {

Kind kindOf(int type) {
    switch (type) {
    case Lines3D:
    case Lines: return Kind::Lines;
    case Area3D: return Kind::Area;
    case Pie: return Kind::Pie;
    default: return Kind::Bars;
    }
}

// Labels and cells change size together, because rows() counts the cells and columns() counts the
// column labels. Negative sizes become 0.
void ChartModel::resize(int rowCount, int columnCount) {
    rowCount = std::max(0, rowCount);
    columnCount = std::max(0, columnCount);
    while (rowLabels.size() < rowCount) rowLabels << QString();
    while (rowLabels.size() > rowCount) rowLabels.removeLast();
    while (columnLabels.size() < columnCount) columnLabels << QString();
    while (columnLabels.size() > columnCount) columnLabels.removeLast();
    cells.resize(rowCount);
    // Rows just added start as empty lists, so every row is brought to the column count, not only
    // those that existed.
    for (QStringList& r : cells) {
        while (r.size() < columnCount) r << QString();
        while (r.size() > columnCount) r.removeLast();
    }
}

// Grows the model to reach the cell and never shrinks it: setting row 4, column 1 in a 2 by 2
// model makes it 5 by 2. Both indices must be 0 or more.
void ChartModel::setCell(int row, int column, const QString& value) {
    if (row >= rows() || column >= columns()) resize(std::max(rows(), row + 1), std::max(columns(), column + 1));
    cells[row][column] = value;
}

QString ChartModel::cell(int row, int column) const {
    if (row < 0 || row >= rows() || column < 0 || column >= columns()) return QString();
    return cells[row][column];
}

// The text is read with a decimal point whatever the locale: "1234.5" is 1234.5, while "1234,5"
// counts as 0. A cell outside the model reads as empty text and so also gives 0.
double ChartModel::number(int row, int column) const {
    bool ok = false;
    const double v = cell(row, column).trimmed().toDouble(&ok);
    return ok ? v : 0;
}

ChartView::ChartView(QWidget* parent) : QWidget(parent), view_(new QChartView(this)) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(view_);
    view_->setRenderHint(QPainter::Antialiasing);
    draw(model_);
}

QChart* ChartView::chart() const { return view_->chart(); }

void ChartView::draw(const ChartModel& model) {
    model_ = model;
    auto* c = new QChart;
    c->setTitle(model.title);
    // A legend a little smaller than the window's text, so that its labels keep their room.
    QFont letra = font();
    letra.setPointSizeF(letra.pointSizeF() * 0.85);
    c->legend()->setFont(letra);
    if (!model.legend) c->legend()->hide();
    else c->legend()->setAlignment(model.legend);
    if (model.legend & (Qt::AlignLeft | Qt::AlignRight)) {
        // Beside the plot the legend takes the room of its longest label, not a share that cuts it.
        const QFontMetrics medida(letra);
        int maior = 0;
        for (const QString& rotulo : model.columnLabels) maior = std::max(maior, medida.horizontalAdvance(rotulo));
        // Four text heights are added for the marker and the spacing: a longest label of 80 and a
        // text height of 15 give 140.
        legendWidth_ = maior + 4 * medida.height();
        // placeLegend always works from these saved margins. Starting from the current ones would
        // add the legend's width again at each resize.
        margins_ = c->margins();
        c->legend()->detachFromChart();
        // Detached, the legend lays its labels one under the other, each from the left edge.
        c->legend()->setAlignment(Qt::AlignLeft);
        c->legend()->setBackgroundVisible(false);
        connect(c, &QGraphicsWidget::geometryChanged, this, &ChartView::placeLegend);
    } else {
        // Zero tells placeLegend to leave the legend to the chart's own layout; this covers top,
        // bottom and hidden legends.
        legendWidth_ = 0;
    }
    const int rows = model.rows();
    const int columns = model.columns();
    const Kind kind = kindOf(model.type);
    if (kind == Kind::Pie) {
        auto* pie = new QPieSeries;
        // A slice cannot stand for a negative share, so negative values become 0. A model without
        // rows gives a pie with no slices.
        for (int col = 0; col < columns && rows > 0; ++col)
            pie->append(model.columnLabels.value(col), std::max(0.0, model.number(0, col)));
        c->addSeries(pie);
    } else {
        QStringList categories;
        for (int r = 0; r < rows; ++r) categories << model.rowLabels.value(r);
        auto* x = new QBarCategoryAxis;
        x->append(categories);
        // A row's label is read whole under its bars, even when it is wider than they are.
        x->setTruncateLabels(false);
        x->setTitleText(model.xTitle);
        auto* y = new QValueAxis;
        y->setTitleText(model.yTitle);
        y->setLabelFormat(QStringLiteral("%.0f"));
        // Both limits start at 0, so the axis includes zero even when all the values lie on one
        // side of it.
        double low = 0, high = 0;
        for (int r = 0; r < rows; ++r)
            for (int col = 0; col < columns; ++col) {
                low = std::min(low, model.number(r, col));
                high = std::max(high, model.number(r, col));
            }
        // Whole steps of a round size, so that no two ticks read alike.
        if (high <= low) high = low + 1;
        // The step runs through 1, 2, 5, 10, 20, 50 and so on until at most ten fit: a step
        // starting with 2 grows 2.5 times, the others double. A span of 730 stops at 100.
        double passo = 1;
        while ((high - low) / passo > 10) passo *= (QString::number(passo).startsWith(u'2') ? 2.5 : 2);
        y->setTickType(QValueAxis::TicksDynamic);
        y->setTickAnchor(0);
        y->setTickInterval(passo);
        // The limits are widened to whole steps: with a step of 100, a low of -30 and a high of
        // 730 give an axis from -100 to 800.
        y->setRange(std::floor(low / passo) * passo, std::ceil(high / passo) * passo);
        c->addAxis(x, Qt::AlignBottom);
        c->addAxis(y, Qt::AlignLeft);
        if (kind == Kind::Bars) {
            auto* bars = new QBarSeries;
            for (int col = 0; col < columns; ++col) {
                auto* set = new QBarSet(model.columnLabels.value(col));
                for (int r = 0; r < rows; ++r) *set << model.number(r, col);
                bars->append(set);
            }
            // The series must belong to the chart before its axes are attached, and the axes were
            // added above for the same reason.
            c->addSeries(bars);
            bars->attachAxis(x);
            bars->attachAxis(y);
        } else {
            // Lines and areas run over the rows; the category axis places row r at r.
            for (int col = 0; col < columns; ++col) {
                auto* line = new QLineSeries;
                line->setName(model.columnLabels.value(col));
                for (int r = 0; r < rows; ++r) line->append(r, model.number(r, col));
                QAbstractSeries* s = line;
                if (kind == Kind::Area) {
                    // The line becomes the upper edge of the area, and only the area is added to
                    // the chart, under the line's name so that the legend shows it.
                    auto* area = new QAreaSeries(line);
                    area->setName(line->name());
                    s = area;
                }
                c->addSeries(s);
                s->attachAxis(x);
                s->attachAxis(y);
            }
        }
    }
    // Setting a new chart hands the old one back to the caller, so it is deleted here, after the
    // view has let go of it.
    QChart* old = view_->chart();
    view_->setChart(c);
    delete old;
    // Comes after setChart because placeLegend works on the chart the view holds. The layout is
    // then told that the minimum size may have changed with the legend.
    placeLegend();
    updateGeometry();
}

void ChartView::placeLegend() {
    QChart* c = chart();
    if (legendWidth_ <= 0 || !c) return;
    constexpr int kFolga = 10;
    const QRectF r = c->rect();
    const QMargins& padrao = margins_;
    const bool direita = model_.legend & Qt::AlignRight;
    // Only the legend's side gets the wider margin, which keeps the plot out of the legend's room.
    c->setMargins(direita ? QMargins(padrao.left(), padrao.top(), legendWidth_ + kFolga, padrao.bottom())
                          : QMargins(legendWidth_ + kFolga, padrao.top(), padrao.right(), padrao.bottom()));
    // Half the gap stays on each side of the legend: in a chart 600 wide with a legend of 140, the
    // margin is 150 and the legend starts at 455.
    const qreal x = direita ? r.right() - legendWidth_ - kFolga / 2 : r.left() + kFolga / 2;
    c->legend()->setGeometry(QRectF(x, r.top() + padrao.top(), legendWidth_, r.height() - padrao.top() - padrao.bottom()));
    c->legend()->update();
}

QSize ChartView::minimumSizeHint() const {
    // The plot keeps room of its own beside the legend, its axis included.
    constexpr int kPlot = 240;
    const QSize base = QWidget::minimumSizeHint();
    return {std::max(base.width(), legendWidth_ + kPlot), std::max(base.height(), kPlot)};
}

}  // namespace chart
