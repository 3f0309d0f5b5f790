#include "platform/core/AppError.h"
#include "platform/core/Amount.h"
#include "platform/odbc/Recordset.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <random>

using odbc::Field;
using odbc::Recordset;
using odbc::SearchDirection;

namespace {

// Id, Nome, Valor, Data: texts differing in case and accents, Nulls in every other column.
Recordset sample() {
    Recordset rs({{"Id", odbc::adInteger}, {"Nome", odbc::adVarWChar}, {"Valor", odbc::adDouble},
                  {"Data", odbc::adDBTimeStamp}});
    const QVariant null;
    QVector<QVector<QVariant>> rows = {
        {1, "Carlos", 10.5, QDateTime(QDate(2024, 1, 5), QTime(0, 0))},
        {2, "ana", null, QDateTime(QDate(2024, 1, 3), QTime(0, 0))},
        {3, "Ana", 7, null},
        {4, null, 10.5, QDate(2024, 1, 4)},
        {5, QString::fromUtf8("Álvaro"), 3, QDateTime(QDate(2024, 1, 5), QTime(15, 30))},
        {6, "bruno", 20, QDate(2024, 2, 1)},
        {7, "O'Brien", 0.0, QDate(2024, 3, 1)},
    };
    rs.appendRows(std::move(rows));
    return rs;
}

// The ids in cursor order, walked with MoveFirst / MoveNext as the windows do.
QList<int> ids(Recordset& rs) {
    QList<int> out;
    if (rs.isEmpty()) return out;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) out.append(rs.value("ID").toInt());
    return out;
}

template <class F> AppError errorOf(F&& f) {
    try {
        f();
    } catch (const AppError& e) {
        return e;
    }
    ADD_FAILURE() << "no AppError raised";
    return AppError();
}

}  // namespace

// A window's first test on a result: an empty one is at BOF and EOF at once, and moves do not fail.
TEST(Recordset, EmptyIsAtBothEnds) {
    Recordset rs({{"Id", odbc::adInteger}});
    EXPECT_TRUE(rs.isOpen());
    EXPECT_TRUE(rs.isBOF());
    EXPECT_TRUE(rs.isEOF());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_EQ(rs.absolutePosition(), Recordset::adPosUnknown);
    rs.moveFirst();
    rs.moveLast();
    EXPECT_EQ(errorOf([&] { rs.value("Id"); }).number, 3021);
    EXPECT_EQ(errorOf([&] { rs.moveNext(); }).number, 3021);
}

// Walking past either end reaches EOF/BOF once; a further step is an error, as in ADO.
TEST(Recordset, CursorEdges) {
    Recordset rs = sample();
    EXPECT_EQ(rs.absolutePosition(), 1);   // a fetched result stands on its first row
    rs.moveLast();
    EXPECT_EQ(rs.value("id").toInt(), 7);
    rs.moveNext();
    EXPECT_TRUE(rs.isEOF());
    EXPECT_FALSE(rs.isBOF());
    EXPECT_EQ(rs.absolutePosition(), Recordset::adPosEOF);
    const AppError e = errorOf([&] { rs.value("Id"); });
    EXPECT_EQ(e.number, 3021);
    EXPECT_EQ(e.source, "ADODB.Recordset");
    EXPECT_EQ(e.description, "Either BOF or EOF is True, or the current record has been deleted. "
                             "Requested operation requires a current record.");
    EXPECT_EQ(errorOf([&] { rs.moveNext(); }).number, 3021);
    rs.movePrevious();
    EXPECT_EQ(rs.value("Id").toInt(), 7);
    rs.moveFirst();
    rs.movePrevious();
    EXPECT_TRUE(rs.isBOF());
    EXPECT_EQ(rs.absolutePosition(), Recordset::adPosBOF);
    EXPECT_EQ(errorOf([&] { rs.movePrevious(); }).number, 3021);

    rs.moveFirst();
    rs.move(3);
    EXPECT_EQ(rs.value("Id").toInt(), 4);
    rs.move(-2);
    EXPECT_EQ(rs.absolutePosition(), 2);
    rs.move(100);   // past the end stops at EOF rather than failing
    EXPECT_TRUE(rs.isEOF());
    rs.move(-3);
    EXPECT_EQ(rs.absolutePosition(), 5);
    rs.move(-100);
    EXPECT_TRUE(rs.isBOF());
    rs.setAbsolutePosition(6);
    EXPECT_EQ(rs.value("Id").toInt(), 6);
    EXPECT_EQ(errorOf([&] { rs.setAbsolutePosition(8); }).number, 3001);
}

// "Nothing" from a statement that returned no rows must answer EOF, not crash; reading it fails.
TEST(Recordset, ClosedRecordset) {
    Recordset closed;
    EXPECT_FALSE(closed.isOpen());
    EXPECT_EQ(closed.state(), 0);
    EXPECT_EQ(closed.recordCount(), 0);
    EXPECT_TRUE(closed.isEOF());
    EXPECT_TRUE(closed.isBOF());
    const AppError e = errorOf([&] { closed.value("Id"); });
    EXPECT_EQ(e.number, 3704);
    EXPECT_EQ(e.description, "Operation is not allowed when the object is closed.");

    Recordset moved = sample();
    Recordset taker = std::move(moved);
    EXPECT_EQ(moved.recordCount(), 7) << "a moved-from reference still answers";

    Recordset rs = sample();
    Recordset sameObject = rs;   // a second reference, as "Set a = b"
    Recordset clone = rs.clone();
    rs.close();
    EXPECT_FALSE(sameObject.isOpen());
    EXPECT_EQ(errorOf([&] { sameObject.value(0); }).number, 3704);
    EXPECT_EQ(clone.recordCount(), 7);   // a clone outlives the original's Close
}

// Forms read fields in whatever case the query wrote them; a wrong name is ADO's 3265.
TEST(Recordset, FieldsByNameWithoutCase) {
    Recordset rs = sample();
    EXPECT_EQ(rs.value("NOME").toString(), "Carlos");
    EXPECT_EQ(rs.indexOf("valor"), 2);
    EXPECT_TRUE(rs.hasField("DaTa"));
    EXPECT_EQ(rs.fieldCount(), 4);
    rs.moveNext();
    EXPECT_TRUE(rs.isNull("Valor"));
    EXPECT_FALSE(rs.value("Valor").isValid());
    EXPECT_EQ(rs.text("Valor"), "");
    const AppError e = errorOf([&] { rs.value("Nao_Existe"); });
    EXPECT_EQ(e.number, 3265);
    EXPECT_EQ(e.description, "Item cannot be found in the collection corresponding to the "
                             "requested name or ordinal.");
    EXPECT_EQ(errorOf([&] { rs.value(4); }).number, 3265);
}

struct ViewCase {
    const char* sort;     // nullptr: no sort
    const char* filter;   // nullptr: no filter
    QList<int> expected;
};

class RecordsetView : public ::testing::TestWithParam<ViewCase> {};

// Header clicks, sort texts and the filter texts the windows compose: Null first ascending,
// texts without case or accents, stable ties; filters over numbers, texts, dates and Nulls.
TEST_P(RecordsetView, Orders) {
    const ViewCase& c = GetParam();
    const QString what = QString(c.sort ? c.sort : "") + " | " + (c.filter ? c.filter : "");
    Recordset rs = sample();
    rs.moveLast();
    if (c.sort) rs.setSort(c.sort);
    if (c.filter) rs.setFilter(c.filter);
    EXPECT_EQ(rs.recordCount(), c.expected.size()) << what.toStdString();
    if (!c.expected.isEmpty()) {
        EXPECT_EQ(rs.absolutePosition(), 1) << "the cursor goes to the first row";
    }
    EXPECT_EQ(ids(rs), c.expected) << what.toStdString();
    if (c.sort) {
        EXPECT_EQ(rs.sort(), c.sort);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordsetView,
    ::testing::Values(
        ViewCase{"Nome", nullptr, {4, 5, 2, 3, 6, 1, 7}},
        ViewCase{"Nome DESC", nullptr, {7, 1, 6, 2, 3, 5, 4}},
        ViewCase{"Valor", nullptr, {2, 7, 5, 3, 1, 4, 6}},
        ViewCase{"Valor DESC, Id DESC", nullptr, {6, 4, 1, 3, 5, 7, 2}},
        ViewCase{"Data, Nome", nullptr, {3, 2, 4, 1, 5, 6, 7}},
        ViewCase{"valor asc ,  [Id]  desc", nullptr, {2, 7, 5, 3, 4, 1, 6}},
        ViewCase{"", nullptr, {1, 2, 3, 4, 5, 6, 7}},
        ViewCase{nullptr, "Id = 3", {3}},
        ViewCase{nullptr, "Nome = 'ANA'", {2, 3}},
        ViewCase{nullptr, "Nome <> 'ana'", {1, 4, 5, 6, 7}},   // Null differs from 'ana'
        ViewCase{nullptr, "Nome = NULL", {4}},
        ViewCase{nullptr, "Nome <> NULL", {1, 2, 3, 5, 6, 7}},
        ViewCase{nullptr, "Nome IS NULL", {4}},
        ViewCase{nullptr, "Valor > 7", {1, 4, 6}},
        ViewCase{nullptr, "Valor >= 7", {1, 3, 4, 6}},
        ViewCase{nullptr, "Valor < 7", {5, 7}},
        ViewCase{nullptr, "Valor <= 7", {3, 5, 7}},
        ViewCase{nullptr, "Nome LIKE 'a*'", {2, 3}},
        ViewCase{nullptr, "Nome like '%o'", {5, 6}},
        ViewCase{nullptr, "Nome LIKE '*AR*'", {1, 5}},
        ViewCase{nullptr, "Nome NOT LIKE '*a*'", {6, 7}},
        ViewCase{nullptr, "Id = 1 OR Id = 2 AND Valor = NULL", {1, 2}},
        ViewCase{nullptr, "(Id = 1 OR Id = 2) AND Valor = NULL", {2}},
        ViewCase{nullptr, "((Id=1)or(Id=7))", {1, 7}},
        ViewCase{nullptr, "Data = #05/01/2024#", {1}},
        ViewCase{nullptr, "Data >= #2024-01-04#", {1, 4, 5, 6, 7}},
        ViewCase{nullptr, "Data < '04/01/2024'", {2}},
        ViewCase{nullptr, "Id = '3'", {3}},
        ViewCase{nullptr, "Valor = 10,5", {1, 4}},
        ViewCase{nullptr, "Valor = 10.5 AND Nome <> NULL", {1}},
        ViewCase{nullptr, "Valor = -0", {7}},
        ViewCase{nullptr, "Nome = 'O''Brien'", {7}},
        ViewCase{nullptr, "Nome > 'b'", {1, 6, 7}},
        ViewCase{nullptr, "Nome = '*'", {}},   // '*' is a wildcard only after LIKE
        ViewCase{nullptr, "[Nome] = 'bruno'", {6}},
        ViewCase{nullptr, "", {1, 2, 3, 4, 5, 6, 7}},
        ViewCase{"Valor DESC", "Nome LIKE '*a*'", {1, 3, 5, 2}}));

// Long texts sharing long prefixes, case and accent variants: the fast text ranking must give
// the same stable order as a plain comparison (letters without case or accents, then without case).
TEST(Recordset, TextSortMatchesPlainComparison) {
    auto primary = [](const QString& s) {
        QString out;
        for (QChar c : s) out += QString(c).normalized(QString::NormalizationForm_D).at(0).toCaseFolded();
        return out;
    };
    auto less = [&](const QString& a, const QString& b) {
        const int r = primary(a).compare(primary(b));
        return r != 0 ? r < 0 : a.compare(b, Qt::CaseInsensitive) < 0;
    };
    const QStringList pieces = {"a", "A", QString::fromUtf8("á"), "b", "B", " ", "1", "Administradora "};
    std::mt19937 gen(7);
    Recordset rs({{"N", odbc::adInteger}, {"T", odbc::adVarWChar}});
    QList<QPair<QString, int>> expected;
    for (int i = 0; i < 3000; ++i) {
        QString t;
        for (int k = int(gen() % 6); k > 0; --k) t += pieces[int(gen() % pieces.size())];
        rs.addRow({i, t});
        expected.append({t, i});
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [&](const auto& a, const auto& b) { return less(a.first, b.first); });
    rs.setSort("T");
    for (int r = 0; r < rs.recordCount(); ++r)
        ASSERT_EQ(rs.valueAt(r, 0).toInt(), expected[r].second) << "row " << r;
}

// Decimals that a driver hands over as text must still sort by value in a numeric field.
TEST(Recordset, NumericFieldHeldAsTextSortsByValue) {
    Recordset rs({{"V", odbc::adNumeric}});
    rs.appendRows({{"10.50"}, {"9"}, {QVariant()}, {"-2"}, {"100"}});
    rs.setSort("V");
    QStringList got;
    for (int r = 0; r < rs.recordCount(); ++r) got << rs.valueAt(r, 0).toString();
    EXPECT_EQ(got, QStringList({"", "-2", "9", "10.50", "100"}));
}

// A sort naming a missing field or no field at all is refused and the order is kept.
TEST(Recordset, BadSortIsRefused) {
    Recordset rs = sample();
    rs.setSort("Valor");
    EXPECT_EQ(errorOf([&] { rs.setSort("Foo"); }).number, 3265);
    EXPECT_EQ(errorOf([&] { rs.setSort("Nome, "); }).number, 3001);
    EXPECT_EQ(rs.sort(), "Valor");
    EXPECT_EQ(ids(rs).first(), 2);
}

class RecordsetBadFilter : public ::testing::TestWithParam<const char*> {};

// A malformed criterion is refused with 3001 naming it, and the previous filter stays.
TEST_P(RecordsetBadFilter, IsRefused) {
    Recordset rs = sample();
    rs.setFilter("Id > 5");
    const AppError e = errorOf([&] { rs.setFilter(GetParam()); });
    EXPECT_EQ(e.number, 3001) << GetParam();
    EXPECT_TRUE(e.description.contains(GetParam())) << e.description.toStdString();
    EXPECT_EQ(rs.filter(), "Id > 5");
    EXPECT_EQ(rs.recordCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordsetBadFilter,
                         ::testing::Values("Id =", "Id 3", "Nome = 'abc", "(Id = 1",
                                           "Id = 1 AND", "Id > NULL", "Nome LIKE NULL",
                                           "Data = #32/13/2024#", "Id = 1 Id = 2", "= 3",
                                           "Id = 1)", "Nome = abc", "Id = 12abc"));

// A filter on a field the result does not have is ADO's "item not found".
TEST(Recordset, FilterOnMissingField) {
    Recordset rs = sample();
    EXPECT_EQ(errorOf([&] { rs.setFilter("Foo = 1"); }).number, 3265);
}

// Find walks from the current row, honours skip and direction, and ends at EOF/BOF when done.
TEST(Recordset, FindForwardAndBackward) {
    Recordset rs = sample();
    ASSERT_TRUE(rs.find("Nome = 'ana'"));
    EXPECT_EQ(rs.value("Id").toInt(), 2);
    ASSERT_TRUE(rs.find("Nome = 'ana'"));   // skip 0: the current row itself matches
    EXPECT_EQ(rs.value("Id").toInt(), 2);
    ASSERT_TRUE(rs.find("Nome = 'ana'", 1));
    EXPECT_EQ(rs.value("Id").toInt(), 3);
    EXPECT_FALSE(rs.find("Nome = 'ana'", 1));
    EXPECT_TRUE(rs.isEOF());
    EXPECT_FALSE(rs.find("Id = 1"));   // from EOF nothing is ahead

    rs.moveLast();
    ASSERT_TRUE(rs.find("Valor = 10.5", 0, SearchDirection::Backward));
    EXPECT_EQ(rs.value("Id").toInt(), 4);
    ASSERT_TRUE(rs.find("Valor = 10.5", 1, SearchDirection::Backward));
    EXPECT_EQ(rs.value("Id").toInt(), 1);
    EXPECT_FALSE(rs.find("Valor = 10.5", 1, SearchDirection::Backward));
    EXPECT_TRUE(rs.isBOF());

    rs.moveFirst();
    ASSERT_TRUE(rs.find("Nome LIKE 'b*'"));
    EXPECT_EQ(rs.value("Id").toInt(), 6);
    EXPECT_EQ(errorOf([&] { rs.find("Id = 1 AND Id = 2"); }).number, 3001);
}

// Find searches only the rows the filter shows, in the sorted order.
TEST(Recordset, FindHonoursFilterAndSort) {
    Recordset rs = sample();
    rs.setFilter("Valor <> NULL");
    rs.setSort("Valor DESC");
    ASSERT_TRUE(rs.find("Valor < 10"));
    EXPECT_EQ(rs.value("Id").toInt(), 3);
    EXPECT_FALSE(rs.find("Id = 2"));
}

// The correspondence search filters and sorts two clones; the shared result must stay as it was.
TEST(Recordset, CloneSharesEditsNotCursor) {
    Recordset rs = sample();
    rs.setFilter("Id > 4");
    rs.moveLast();
    Recordset c = rs.clone();
    EXPECT_EQ(c.recordCount(), 7) << "a clone starts unfiltered";
    EXPECT_EQ(c.absolutePosition(), 1);
    c.setSort("Nome DESC");
    c.setFilter("Valor > 0");
    EXPECT_EQ(rs.filter(), "Id > 4");
    EXPECT_EQ(rs.sort(), "");
    EXPECT_EQ(rs.value("Id").toInt(), 7);

    // An edit through the clone is seen by the original.
    ASSERT_TRUE(c.find("Id = 6"));
    c.setValue("Nome", "Bruna");
    rs.moveFirst();
    ASSERT_TRUE(rs.find("Id = 6"));
    EXPECT_EQ(rs.text("nome"), "Bruna");

    // Rows added through one cursor show at the end of the other; deleted ones leave both.
    Recordset c2 = rs.clone();
    c2.addRow({8, "Zeca", 1.0, QVariant()});
    EXPECT_EQ(rs.recordCount(), 4);
    rs.moveLast();
    EXPECT_EQ(rs.value("Id").toInt(), 8);
    c2.moveFirst();
    ASSERT_TRUE(c2.find("Id = 5"));
    c2.deleteCurrent();
    EXPECT_EQ(ids(rs), QList<int>({6, 7, 8}));
    EXPECT_EQ(c.recordCount(), 5);   // Valor > 0: 1, 3, 4, 6, and 8 added; 5 deleted
}

// Lists note a bookmark, re-sort or re-filter, and must come back to the same row.
TEST(Recordset, BookmarksSurviveSortFilterAndClones) {
    Recordset rs = sample();
    ASSERT_TRUE(rs.find("Id = 5"));
    const Recordset::Bookmark b = rs.bookmark();
    rs.setSort("Nome DESC");
    rs.setBookmark(b);
    EXPECT_EQ(rs.value("Id").toInt(), 5);
    rs.setFilter("Valor < 10");
    rs.setBookmark(b);
    EXPECT_EQ(rs.value("Id").toInt(), 5);
    EXPECT_EQ(rs.visibleRowOf(b), rs.absolutePosition() - 1);

    Recordset c = rs.clone();
    c.setBookmark(b);
    EXPECT_EQ(c.value("Id").toInt(), 5);
    EXPECT_EQ(c.bookmarkAt(c.absolutePosition() - 1), b);

    rs.setFilter("Id = 1");
    EXPECT_EQ(rs.visibleRowOf(b), -1);
    EXPECT_EQ(errorOf([&] { rs.setBookmark(b); }).number, 3001);
    c.deleteCurrent();
    EXPECT_EQ(errorOf([&] { c.setBookmark(b); }).number, 3001);
}

// The usual loop "if it matches, Delete; MoveNext" must visit every row exactly once.
TEST(Recordset, DeleteInsideALoop) {
    Recordset rs = sample();
    QList<int> visited;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        visited.append(rs.value("Id").toInt());
        if (rs.value("Id").toInt() % 2 == 1) {
            rs.deleteCurrent();
            EXPECT_EQ(errorOf([&] { rs.value("Id"); }).number, 3021);
        }
    }
    EXPECT_EQ(visited, QList<int>({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(ids(rs), QList<int>({2, 4, 6}));
    EXPECT_EQ(rs.recordCount(), 3);
}

// Composed results: addRow stands on the new row, short rows get Nulls, long rows are refused.
TEST(Recordset, BuildingInMemory) {
    Recordset rs({{"A", odbc::adInteger}, {"B", odbc::adVarWChar}});
    rs.addRow({1, "x"});
    rs.addRow({2});
    EXPECT_EQ(rs.absolutePosition(), 2);
    EXPECT_TRUE(rs.isNull("B"));
    EXPECT_EQ(errorOf([&] { rs.addRow({3, "y", "z"}); }).number, 3001);
    rs.setValue("b", "changed");
    EXPECT_EQ(rs.valueAt(1, 1).toString(), "changed");

    QVector<QVector<QVariant>> more = {{3, "c"}, {4, "d"}};
    rs.moveLast();
    rs.appendRows(std::move(more));
    EXPECT_TRUE(more.isEmpty()) << "rows are taken, not copied";
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(rs.absolutePosition(), 1);
}

// Grids and exports read and write by visible row, in the sorted and filtered order.
TEST(Recordset, RandomAccessInVisibleOrder) {
    Recordset rs = sample();
    rs.setSort("Valor DESC");
    EXPECT_EQ(rs.valueAt(0, 0).toInt(), 6);
    rs.setValueAt(0, 1, "Bruno Filho");
    rs.setSort("");
    EXPECT_EQ(rs.valueAt(5, 1).toString(), "Bruno Filho");
    EXPECT_EQ(errorOf([&] { rs.valueAt(7, 0); }).number, 3001);
    EXPECT_EQ(errorOf([&] { rs.valueAt(0, 9); }).number, 3265);
}

// Every value reads back as the type it was given, Null as Null; a value of another type put
// into a column later leaves the column's other values as they were.
TEST(Recordset, ValuesKeepTheirTypes) {
    using namespace odbc;
    Recordset rs({{"Inteiro", adInteger}, {"Grande", adBigInt}, {"Valor", adNumeric}, {"Real", adDouble},
                  {"Dia", adDBDate}, {"Momento", adDBTimeStamp}, {"Hora", adDBTime}, {"Texto", adVarWChar},
                  {"Sim", adBoolean}, {"Bytes", adBinary}});
    const QVector<QVariant> row = {1, qlonglong(1) << 40, QVariant::fromValue(Amount::fromUnits(-5)), 0.5,
                                   QDate(1899, 12, 31), QDateTime(QDate(1900, 1, 1), QTime(0, 0, 0, 1)),
                                   QTime(23, 59, 59), QString::fromUtf8("ação"), true, QByteArray("\0x", 2)};
    rs.addRow({});
    rs.addRow(row);
    rs.addRow({});
    for (int c = 0; c < row.size(); ++c) {
        SCOPED_TRACE(rs.field(c).name.toStdString());
        EXPECT_FALSE(rs.valueAt(0, c).isValid());
        EXPECT_EQ(rs.valueAt(1, c).metaType(), row[c].metaType());
        EXPECT_EQ(rs.valueAt(1, c).toString(), row[c].toString());
        EXPECT_FALSE(rs.valueAt(2, c).isValid());
    }
    EXPECT_EQ(rs.valueAt(1, 2).value<Amount>().units(), -5);
    rs.setValueAt(2, 0, "dez");
    rs.setValueAt(0, 2, 2.5);
    EXPECT_EQ(rs.valueAt(1, 0), QVariant(1));
    EXPECT_EQ(rs.valueAt(2, 0), QVariant("dez"));
    EXPECT_EQ(rs.valueAt(1, 2).value<Amount>().units(), -5);
    EXPECT_EQ(rs.valueAt(0, 2), QVariant(2.5));
    rs.setValueAt(1, 7, QVariant());
    EXPECT_TRUE(rs.isNull("Texto"));
}

// Texts that repeat and texts that never do, past the point where a column stops looking for
// repeats: every one reads back, sorts and filters.
TEST(Recordset, ManyTextsRepeatedOrNot) {
    Recordset rs({{"Id", odbc::adInteger}, {"Status", odbc::adChar}, {"Nsu", odbc::adVarChar},
                  {"Valor", odbc::adNumeric}});
    const int n = 10000;
    QVector<QVector<QVariant>> rows;
    for (int i = 0; i < n; ++i)
        rows.append({i, i % 3 == 0 ? QVariant() : QVariant(i % 3 == 1 ? "CM" : "00"),
                     QString("NSU%1").arg((i * 7919) % n, 6, 10, QLatin1Char('0')),
                     QVariant::fromValue(Amount::fromUnits(qint64(i % 100 - 50) * 10000))});
    rs.appendRows(std::move(rows));
    EXPECT_EQ(rs.valueAt(4, 1).toString(), "CM");
    EXPECT_EQ(rs.valueAt(9999, 2).toString(), QString("NSU%1").arg((9999 * 7919) % n, 6, 10, QLatin1Char('0')));
    rs.setSort("Nsu DESC");
    EXPECT_EQ(rs.valueAt(0, 2).toString(), "NSU009999");
    EXPECT_EQ(rs.valueAt(n - 1, 2).toString(), "NSU000000");
    rs.setSort("Valor, Id DESC");
    EXPECT_EQ(rs.valueAt(0, 3).value<Amount>().units(), -500000);
    EXPECT_EQ(rs.valueAt(0, 0).toInt(), 9900);
    rs.setFilter("Status = 'cm' AND Valor >= 48.5");
    EXPECT_EQ(rs.recordCount(), 33);   // i % 100 == 99 with i % 3 == 1
    rs.setFilter("Status = NULL");
    EXPECT_EQ(rs.recordCount(), 3334);
}

// The rows a check keeps are a result of its own: every type and Null as the source holds them,
// in their order, and an edit of one leaves the other as it was.
TEST(Recordset, RowsKeptAreAResultOfTheirOwn) {
    using namespace odbc;
    Recordset rs({{"Inteiro", adInteger}, {"Grande", adBigInt}, {"Valor", adNumeric}, {"Real", adDouble},
                  {"Dia", adDBDate}, {"Momento", adDBTimeStamp}, {"Hora", adDBTime}, {"Texto", adVarWChar},
                  {"Sim", adBoolean}, {"Bytes", adBinary}, {"Nada", adVarWChar}});
    const QVector<QVariant> row = {1, qlonglong(1) << 40, QVariant::fromValue(Amount::fromUnits(-5)), 0.5,
                                   QDate(1899, 12, 31), QDateTime(QDate(1900, 1, 1), QTime(0, 0, 0, 1)),
                                   QTime(23, 59, 59), QString::fromUtf8("ação"), true, QByteArray("\0x", 2), QVariant()};
    rs.addRow(row);
    rs.addRow({});
    rs.addRow(row);
    Recordset kept = rs.linhasQue([](int i) { return i != 0; });
    ASSERT_EQ(kept.recordCount(), 2);
    EXPECT_EQ(kept.absolutePosition(), 1);
    for (int c = 0; c < row.size(); ++c) {
        SCOPED_TRACE(rs.field(c).name.toStdString());
        EXPECT_FALSE(kept.valueAt(0, c).isValid());
        EXPECT_EQ(kept.valueAt(1, c).metaType(), row[c].metaType());
        EXPECT_EQ(kept.valueAt(1, c).toString(), row[c].toString());
    }
    kept.setValueAt(1, 7, "outro");
    EXPECT_EQ(rs.valueAt(2, 7).toString(), QString::fromUtf8("ação"));
    EXPECT_EQ(Recordset().linhasQue([](int) { return true; }).recordCount(), 0);
}

// Columns long enough to be held apart from the allocator, grown several times over: every
// value and Null reads back, sorts and is kept as it was.
TEST(Recordset, LongColumnsKeepEveryValue) {
    Recordset rs({{"Id", odbc::adBigInt}, {"Nsu", odbc::adVarChar}, {"Par", odbc::adInteger}});
    const int n = 400000;
    QVector<QVector<QVariant>> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i)
        rows.append({qlonglong(i) * 3, QString("NSU%1").arg(i, 12, 10, QLatin1Char('0')), i % 7 == 0 ? QVariant() : QVariant(i % 2)});
    rs.appendRows(std::move(rows));
    for (int i : {0, 1, 65535, 65536, 262143, 262144, n - 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rs.valueAt(i, 0).toLongLong(), qlonglong(i) * 3);
        EXPECT_EQ(rs.valueAt(i, 1).toString(), QString("NSU%1").arg(i, 12, 10, QLatin1Char('0')));
        EXPECT_EQ(rs.valueAt(i, 2).isValid(), i % 7 != 0);
    }
    Recordset pares = rs.linhasQue([&](int i) { return rs.valueAt(i, 2) == QVariant(0); });
    EXPECT_EQ(pares.recordCount(), n / 2 - (n / 14 + 1));
    EXPECT_EQ(pares.valueAt(pares.recordCount() - 1, 1).toString(), QString("NSU%1").arg(n - 2, 12, 10, QLatin1Char('0')));
    rs.setSort("Id DESC");
    EXPECT_EQ(rs.valueAt(0, 0).toLongLong(), qlonglong(n - 1) * 3);
}
