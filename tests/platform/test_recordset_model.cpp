/*
 * Exercises RecordsetModel, the Qt table model over an odbc::Recordset, through the index, data,
 * flags and sort calls a view would make. Each test starts from the rows of sample() and reads
 * back texts, roles or counts. Where a test keeps its own rs beside the model, both act on the
 * same rows, sort order and cursor, so a change made on one side is checked on the other.
 */
#include "platform/odbc/RecordsetModel.h"

#include <QDateTime>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <gtest/gtest.h>

using odbc::ColumnFormat;
using odbc::ModelColumn;
using odbc::Recordset;
using odbc::RecordsetModel;

namespace {

Recordset sample() {
    Recordset rs({{"Marcado", odbc::adInteger}, {"Loja", odbc::adVarWChar},
                  {"Valor", odbc::adDouble}, {"Data", odbc::adDBTimeStamp},
                  {"Hora", odbc::adDBTimeStamp}});
    // Row order matters: by ascending Valor it becomes Norte, Sul, Centro, so every row moves when
    // sorted. The two date fields cover a plain date, a time of day, midnight and Null.
    rs.appendRows({
        {0, "Centro", 1234.5, QDate(2024, 3, 9), QDateTime(QDate(2024, 3, 9), QTime(8, 5, 1))},
        {0, "Norte", -0.5, QDateTime(QDate(2024, 1, 2), QTime(0, 0)), QVariant()},
        {1, "Sul", 20.0, QVariant(), QDateTime(QDate(2024, 1, 2), QTime(0, 0))},
    });
    return rs;
}

// toString() turns a Null into an empty text, so the two look alike here. Checks on alignment,
// tick state or raw numbers call data() directly.
QString cell(const RecordsetModel& m, int row, int column, int role = Qt::DisplayRole) {
    return m.data(m.index(row, column), role).toString();
}

}  // namespace

// With no configuration every field is a column, captioned by name, shown by its value's type.
TEST(RecordsetModel, DefaultColumns) {
    RecordsetModel m(sample());
    ASSERT_EQ(m.columnCount(), 5);
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Loja");
    // Without a format a number gets a decimal comma but no thousands separator; Money below gives
    // 1.234,50.
    EXPECT_EQ(cell(m, 0, 2), "1234,5");
    EXPECT_EQ(cell(m, 0, 3), "09/03/2024");
    EXPECT_EQ(cell(m, 1, 3), "02/01/2024");   // a date-time at midnight shows as a date
    EXPECT_EQ(cell(m, 0, 4), "09/03/2024 08:05:01");
    EXPECT_EQ(cell(m, 2, 3), "");             // Null
    EXPECT_EQ(m.data(m.index(0, 2), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(m.data(m.index(0, 1), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(m.data(m.index(0, 2), Qt::EditRole).toDouble(), 1234.5);
}

// A form's column table: captions, money and date formats, hidden fields, its own alignment.
TEST(RecordsetModel, ConfiguredColumns) {
    RecordsetModel m(sample());
    // The field is Valor in the recordset: names match whatever their case.
    ModelColumn valor{"VALOR", "Valor (R$)", ColumnFormat::Money};
    ModelColumn data{"data", "Data", ColumnFormat::Date};
    ModelColumn hora{"Hora", "Quando", ColumnFormat::DateTime};
    ModelColumn loja{"Loja", "Loja"};
    loja.alignment = Qt::AlignCenter;
    ModelColumn hidden{"Marcado"};
    hidden.visible = false;
    ModelColumn custom{"Loja", "Sigla", ColumnFormat::Custom};
    custom.formatter = [](const QVariant& v) { return v.toString().left(1); };
    // Six columns are set and one is hidden, so model columns count just the visible ones: Loja 0,
    // Valor 1, Data 2, Hora 3, Sigla 4.
    m.setColumns({loja, valor, data, hora, hidden, custom});
    ASSERT_EQ(m.columnCount(), 5);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Valor (R$)");
    EXPECT_EQ(cell(m, 0, 1), "1.234,50");
    EXPECT_EQ(cell(m, 1, 1), "-0,50");
    EXPECT_EQ(cell(m, 1, 2), "02/01/2024");
    // An explicit DateTime format keeps the midnight time that the default display drops.
    EXPECT_EQ(cell(m, 2, 3), "02/01/2024 00:00:00");
    EXPECT_EQ(cell(m, 2, 4), "S");
    EXPECT_EQ(m.data(m.index(0, 0), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    EXPECT_EQ(m.data(m.index(0, 1), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(m.modelColumnOf("marcado"), -1);
    // Model column 2 is Data, which is field 3 of the recordset, counted from zero.
    EXPECT_EQ(m.fieldIndex(2), 3);

    // Sigla also reads Loja and stays. The later columns shift left, so Valor is now column 0.
    m.setColumnVisible("Loja", false);   // the first column of that field
    EXPECT_EQ(m.columnCount(), 4);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), "Valor (R$)");
    m.setFormat("Valor", ColumnFormat::Decimal, 1);
    EXPECT_EQ(cell(m, 0, 0), "1234,5");
}

// A header click sorts the recordset itself: the form's own reference sees the new order.
TEST(RecordsetModel, HeaderClickSortsTheRecordset) {
    Recordset rs = sample();
    RecordsetModel m(rs);
    QTableView view;
    view.setModel(&m);
    view.setSortingEnabled(true);   // sorts already, by the header's default indicator
    // The default sort may have moved Centro, so its row is searched for; the loop ends because
    // sample() contains it.
    int centro = 0;
    while (cell(m, centro, 1) != "Centro") ++centro;
    view.selectionModel()->setCurrentIndex(m.index(centro, 1), QItemSelectionModel::SelectCurrent);
    view.horizontalHeader()->setSortIndicator(2, Qt::AscendingOrder);   // as a click does
    EXPECT_EQ(rs.sort(), "[Valor] ASC");
    EXPECT_EQ(cell(m, 0, 1), "Norte");
    EXPECT_EQ(cell(m, 1, 1), "Sul");
    EXPECT_EQ(cell(m, 2, 1), "Centro");
    // The view holds its current index as a persistent index, so it reaches row 2 only if the sort
    // remaps such indexes.
    EXPECT_EQ(view.currentIndex().row(), 2) << "the selected row follows its data";
    // Positions count from 1: after the sort the cursor is on the first record, Norte, not on the
    // view's current row.
    EXPECT_EQ(rs.absolutePosition(), 1);
    EXPECT_EQ(rs.text("Loja"), "Norte");

    m.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(rs.sort(), "[Loja] DESC");
    EXPECT_EQ(cell(m, 0, 1), "Sul");
}

// Mass-selection lists: the tick column is the first, stored in the recordset's own field.
TEST(RecordsetModel, TickColumn) {
    Recordset rs = sample();
    RecordsetModel m(rs);
    m.setTickField("marcado", "X", 1, 0);
    ASSERT_EQ(m.columnCount(), 5) << "the tick field is not shown twice";
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), "X");
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Loja");
    EXPECT_TRUE(m.flags(m.index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(m.flags(m.index(0, 1)) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(m.data(m.index(2, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(m.tickedCount(), 1);

    // Ticking writes the checked value given to setTickField, 1, into the field, not the number
    // behind Qt::Checked.
    ASSERT_TRUE(m.setData(m.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    rs.moveFirst();
    EXPECT_EQ(rs.value("Marcado").toInt(), 1);
    m.setAllTicked(false);
    EXPECT_EQ(m.tickedCount(), 0);
    EXPECT_EQ(rs.valueAt(2, 0).toInt(), 0);

    // All ticks were just cleared, so Norte alone holds 1 and a descending sort puts it ahead of
    // the zeros.
    m.setTicked(1, true);
    m.sort(0, Qt::DescendingOrder);   // ticked rows first
    EXPECT_EQ(cell(m, 0, 1), "Norte");
}

// The grid's current row and the recordset's cursor are the same row, both ways.
TEST(RecordsetModel, CurrentRowFollowsTheCursor) {
    Recordset rs = sample();
    RecordsetModel m(rs);
    EXPECT_EQ(m.currentRow(), 0);
    m.setCurrentRow(2);
    EXPECT_EQ(rs.text("Loja"), "Sul");
    // Sul is the last record, so this step reaches the end, where no row is current.
    rs.moveNext();
    EXPECT_EQ(m.currentRow(), -1);
    EXPECT_EQ(RecordsetModel::rowOfPosition(Recordset::adPosEOF), -1);
    EXPECT_EQ(RecordsetModel::positionOfRow(0), 1);

    // Norte, at -0.5, drops out and Sul moves from row 2 to row 1. The filter is set on the
    // recordset directly, hence the refresh() before reading the model.
    rs.setFilter("Valor > 0");
    m.refresh();
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.displayText(1, 1), "Sul");

    // The extra parentheses keep this from being parsed as a function declaration.
    RecordsetModel empty((Recordset()));
    EXPECT_EQ(empty.rowCount(), 0);
    EXPECT_EQ(empty.columnCount(), 0);
    EXPECT_EQ(empty.currentRow(), -1);
}
