#pragma once
// A chart drawn from a model given as data, in place of the chart control the windows fill one
// property at a time: the chart type code, the rows and columns, the row and column labels, the
// value of each cell (as text), the title and the axis titles. Each draw replaces the chart
// shown with one made from the model.
//
// Type codes: 0 bars in three dimensions, 1 bars, 2 lines in three dimensions, 3 lines,
// 4 area in three dimensions, 14 pie. Qt Charts draws nothing in three dimensions: 0, 2 and 4
// are drawn as their flat kinds, while the model keeps the code it was given.
//
// Rows are the categories along the horizontal axis; each column is one series (one legend
// entry, labelled by the column's label). A pie shows the columns of the first row as slices.
#include <QString>
#include <QStringList>
#include <QVector>
#include <QMargins>
#include <QWidget>

class QChart;
class QChartView;

namespace chart {

enum Type : int { Bars3D = 0, Bars = 1, Lines3D = 2, Lines = 3, Area3D = 4, Pie = 14 };
// The kind drawn for a type code (a flat kind; an unknown code draws bars).
enum class Kind { Bars, Lines, Area, Pie };
Kind kindOf(int type);

struct ChartModel {
    int type = Bars;
    QStringList rowLabels;
    QStringList columnLabels;
    QVector<QStringList> cells;   // [row][column], the value as text
    QString title;
    QString xTitle;
    QString yTitle;
    Qt::Alignment legend = Qt::AlignRight;   // where the legend stands; 0 hides it

    // Sets the number of rows and columns, keeping what fits and blanking what is new.
    void resize(int rows, int columns);
    int rows() const { return int(cells.size()); }
    int columns() const { return int(columnLabels.size()); }
    // Rows and columns counted from 0.
    void setCell(int row, int column, const QString& value);
    QString cell(int row, int column) const;
    // The value of a cell as a number; a text that is no number counts as 0.
    double number(int row, int column) const;
};

class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);
    // Replaces the chart shown with one drawn from 'model'.
    void draw(const ChartModel& model);
    const ChartModel& model() const { return model_; }
    QChart* chart() const;
    // Room for a legend beside the plot, with its labels whole, and a plot beside it.
    QSize minimumSizeHint() const override;

private:
    // A legend beside the plot stands in a margin of its own, as wide as its longest label; the
    // chart's own layout would give it a share of the width and let the labels run past the edge.
    void placeLegend();
    ChartModel model_;
    QChartView* view_;
    int legendWidth_ = 0;
    QMargins margins_;   // the chart's own, before the legend's margin is added
};

}  // namespace chart
