// The chart adapter: a model given as data is drawn as the kind its type code names (the
// three-dimensional codes as their flat kinds, the code kept), one series per column labelled
// by the column's label, and each draw replaces the chart shown.
#include "platform/chart/Chart.h"

#include <QBarSeries>
#include <QCoreApplication>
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

// The legend stands where the model says (under the plot, or beside it on either side); no
// alignment hides it.
TEST(Chart, LegendWhereTheModelSays) {
    chart::ChartView v;
    v.resize(640, 480);
    v.show();
    for (Qt::Alignment a : {Qt::Alignment(Qt::AlignBottom), Qt::Alignment(Qt::AlignRight), Qt::Alignment(Qt::AlignLeft)}) {
        chart::ChartModel m = modelo(1);
        m.legend = a;
        v.draw(m);
        QCoreApplication::processEvents();
        SCOPED_TRACE(int(a));
        const QRectF legenda = v.chart()->legend()->geometry();
        const QRectF grafico = v.chart()->plotArea();
        EXPECT_TRUE(v.chart()->legend()->isVisible());
        if (a == Qt::AlignBottom) { EXPECT_GE(legenda.top(), grafico.bottom()); }
        if (a == Qt::AlignRight) { EXPECT_GE(legenda.left(), grafico.right()); }
        if (a == Qt::AlignLeft) { EXPECT_LE(legenda.right(), grafico.left()); }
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

// A legend beside the plot asks for the room its labels need: the monitor gave its chart 410
// pixels and the seven labels ran past its right edge ("Previsão do recebimento (12,5").
TEST(Chart, LegendBesideThePlotAsksForItsRoom) {
    chart::ChartView v;
    chart::ChartModel m;
    m.type = 1;
    m.resize(1, 7);
    m.columnLabels = {QStringLiteral("Previsão do recebimento (12,50%)"),
                      QStringLiteral("Aguardando processamento (12,50%)"),
                      QStringLiteral("Processando (0,00%)"),
                      QStringLiteral("Aguardando reprocessamento (12,50%)"),
                      QStringLiteral("Processado (37,50%)"),
                      QStringLiteral("Processamento não concluído (0,00%)"),
                      QStringLiteral("Processamento com ocorrências (25,00%)")};
    for (int i = 0; i < 7; ++i) m.setCell(0, i, QString::number(i % 3));
    v.draw(m);
    EXPECT_GT(v.minimumSizeHint().width(), 410);
    v.resize(v.minimumSizeHint().width(), 480);
    v.show();
    QCoreApplication::processEvents();
    const QRectF vista = v.chart()->scene()->sceneRect().intersected(QRectF(QPointF(0, 0), QSizeF(v.size())));
    int vistos = 0;
    for (QGraphicsItem* item : v.chart()->scene()->items()) {
        auto* t = dynamic_cast<QGraphicsTextItem*>(item);
        if (!t || !t->isVisible() || !m.columnLabels.contains(t->toPlainText())) continue;
        ++vistos;
        const QRectF r = t->mapRectToScene(t->boundingRect());
        EXPECT_TRUE(vista.contains(r)) << t->toPlainText().toStdString() << " ends at " << r.right()
                                       << " of " << vista.right();
    }
    EXPECT_EQ(vistos, 7);
}
