// The chart adapter: a model given as data is drawn as the kind its type code names (the
// three-dimensional codes as their flat kinds, the code kept), one series per column labelled
// by the column's label, and each draw replaces the chart shown.
#include "platform/chart/Chart.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QAreaSeries>
#include <QPieSeries>
#include <gtest/gtest.h>

namespace {

chart::ChartModel modelo(int tipo) {
    chart::ChartModel m;
    m.type = tipo;
    m.resize(1, 3);
    m.columnLabels = {"A (50,00%)", "B (25,00%)", "C (25,00%)"};
    m.setCell(0, 0, "2");
    m.setCell(0, 1, "1");
    m.setCell(0, 2, "1");
    m.title = "Título";
    return m;
}

// Each code draws its flat kind and keeps the code it was given.
TEST(Chart, TypeCodesDrawTheirFlatKinds) {
    const struct { int type; QAbstractSeries::SeriesType drawn; int series; } casos[] = {
        {0, QAbstractSeries::SeriesTypeBar, 1},   {1, QAbstractSeries::SeriesTypeBar, 1},
        {2, QAbstractSeries::SeriesTypeLine, 3},  {3, QAbstractSeries::SeriesTypeLine, 3},
        {4, QAbstractSeries::SeriesTypeArea, 3},  {14, QAbstractSeries::SeriesTypePie, 1},
    };
    chart::ChartView v;
    for (const auto& c : casos) {
        v.draw(modelo(c.type));
        SCOPED_TRACE(c.type);
        EXPECT_EQ(v.model().type, c.type);
        ASSERT_EQ(v.chart()->series().size(), c.series);
        EXPECT_EQ(v.chart()->series().first()->type(), c.drawn);
        EXPECT_EQ(v.chart()->title(), "Título");
    }
}

// Bars: one set per column, named by its label, with the value of each row.
TEST(Chart, BarsCarryColumnLabelsAndValues) {
    chart::ChartView v;
    v.draw(modelo(1));
    auto* bars = qobject_cast<QBarSeries*>(v.chart()->series().first());
    ASSERT_TRUE(bars);
    ASSERT_EQ(bars->count(), 3);
    EXPECT_EQ(bars->barSets()[0]->label(), "A (50,00%)");
    EXPECT_EQ(bars->barSets()[0]->at(0), 2.0);
    EXPECT_EQ(bars->barSets()[2]->at(0), 1.0);
    // A pie: the columns of the first row as slices.
    v.draw(modelo(14));
    auto* pie = qobject_cast<QPieSeries*>(v.chart()->series().first());
    ASSERT_TRUE(pie);
    ASSERT_EQ(pie->count(), 3);
    EXPECT_EQ(pie->slices()[1]->label(), "B (25,00%)");
    EXPECT_EQ(pie->slices()[1]->value(), 1.0);
}

// Resizing keeps what fits, blanks what is new; a text that is no number counts as 0.
TEST(Chart, ModelResizeAndNumbers) {
    chart::ChartModel m = modelo(1);
    m.resize(2, 4);
    EXPECT_EQ(m.cell(0, 0), "2");
    EXPECT_EQ(m.cell(1, 3), "");
    EXPECT_EQ(m.columnLabels.value(3), "");
    m.setCell(1, 3, "x");
    EXPECT_EQ(m.number(1, 3), 0.0);
    m.setCell(1, 2, "-3");
    EXPECT_EQ(m.number(1, 2), -3.0);
    m.resize(1, 1);
    EXPECT_EQ(m.rows(), 1);
    EXPECT_EQ(m.columns(), 1);
    EXPECT_EQ(m.cell(0, 1), "");
}

}  // namespace

// The legend stands where the model says (under the plot as beside it); no alignment hides it.
TEST(Chart, LegendWhereTheModelSays) {
    chart::ChartView v;
    for (Qt::Alignment a : {Qt::Alignment(Qt::AlignBottom), Qt::Alignment(Qt::AlignRight)}) {
        chart::ChartModel m = modelo(1);
        m.legend = a;
        v.draw(m);
        EXPECT_TRUE(v.chart()->legend()->isVisible()) << int(a);
        EXPECT_EQ(v.chart()->legend()->alignment(), a);
    }
    chart::ChartModel m = modelo(1);
    m.legend = {};
    v.draw(m);
    EXPECT_FALSE(v.chart()->legend()->isVisible());
}

// The label of a row under its bars is drawn whole at the size the indicators' window gives its
// charts, not cut to the bars' width ("Transações Não Conciliadas X C...").
TEST(Chart, RowLabelsDrawnWhole) {
    chart::ChartView v;
    v.resize(700, 380);
    chart::ChartModel m = modelo(1);
    m.rowLabels = {QStringLiteral("Transações Não Conciliadas X Conciliadas")};
    m.xTitle = m.rowLabels[0];
    m.legend = Qt::AlignBottom;
    v.draw(m);
    v.show();
    QStringList textos;
    for (QGraphicsItem* item : v.chart()->scene()->items())
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(item); t && t->isVisible()) textos << t->toPlainText();
    EXPECT_EQ(textos.count(m.rowLabels[0]), 2) << textos.join(" | ").toStdString();   // the row and the axis title
    for (const QString& t : textos) EXPECT_FALSE(t.contains("...") || t.contains(QChar(0x2026))) << t.toStdString();
}
