#include "platform/core/Format.h"
#include "platform/report/Format.h"
#include "platform/report/Formula.h"

#include <QDate>
#include <gtest/gtest.h>

using report::Formula;

namespace {

// One row of a fixture view, columns bound by name.
const QStringList kColumns = {"Adm_Codigo_Admin", "Loj_Numero_loja", "Data_Trans", "Mov_Financ", "Valor", "Nome"};
const QVector<QVariant> kRow = {QString("05"), 12, QDateTime(QDate(2024, 1, 5), QTime(10, 30)),
                                QString("  "), 1234.5, QString("D'Ávila")};

QVariant evaluate(const QString& text) {
    const Formula f = Formula::parse(text);
    f.bind([](const report::FieldRef& r) {
        for (int i = 0; i < kColumns.size(); ++i)
            if (kColumns[i].compare(r.field, Qt::CaseInsensitive) == 0) return i;
        return -1;
    });
    Formula::Scope s;
    s.row = &kRow;
    s.parameter = [](const QString& n) { return n == "@USUARIO" ? QVariant("admin") : QVariant(); };
    s.formula = [](const QString& n) { return n.compare("ValorSalto", Qt::CaseInsensitive) == 0 ? QVariant(5.0) : QVariant(); };
    return f.evaluate(s);
}

struct Case { const char* text; QVariant expected; };

}  // namespace

// The selection texts the forms compose (runs of blanks, quoted codes against numbers,
// DateTime ranges, IN lists, and/or precedence) and the template expressions evaluate as meant.
TEST(ReportFormula, EvaluatesTable) {
    const Case cases[] = {
        {"{V.Adm_Codigo_Admin} = '05'", true},
        {"{V.Adm_Codigo_Admin} = '5'", false},   // text codes keep their leading zeros
        {"{V.Loj_Numero_loja} = '12'", true},    // a number column against a quoted number
        {"{V.Loj_Numero_loja} IN [1,12,30]", true},
        {"{V.Loj_Numero_loja} in [1, 2]", false},
        {"{V.Adm_Codigo_Admin} IN ['01', '05']", true},
        {" {V.Data_Trans} in  DateTime (2024, 1, 5,0,0,0) to  DateTime (2024, 1, 5,23,59,59) ", true},
        {"{V.Data_Trans} in  DateTime (2024, 1, 6,0,0,0) to  DateTime (2024, 2, 1,23,59,59) ", false},
        {"     ({V.Data_Trans} <  DateTime (2024,1,6,0,0,0)) and (   (    {V.Data_Trans} < DateTime (2024,1,1,0,0,0)"
         "          and {V.Mov_Financ} = '  ')      or ( {V.Data_Trans} >= DateTime (2024,1,1,0,0,0)))", true},
        {"{V.Mov_Financ} = ''", true},   // padded codes compare without their trailing blanks
        {"TRUE or false AND false", true},   // and binds tighter than or
        {"not (1 = 1) OR 2 > 3", false},
        {"{Valor} * 2 - 9", 2460.0},
        {"{Valor} / 0", QVariant()},
        {"'a' & 1 & {@ValorSalto}", QString("a15")},
        {"ToText({Valor}, 2)", QString("1.234,50")},
        {"Trim('  x ') + 'y'", QString("xy")},
        {"Year({Data_Trans}) * 100 + Month({Data_Trans})", 202401.0},
        {"IIF({Valor} > 1000, 'alto', 'baixo')", QString("alto")},
        {"Date(2024, 2, 29)", QDate(2024, 2, 29)},
        {"{Nome} = 'D''Ávila'", true},
        {"{?@USUARIO}", QString("admin")},
        {"UpperCase({Nome})", QString("D'ÁVILA")},
        {"Truncate({Valor} / 500) * 500", 1000.0},   // the value range a step of 500 puts it in
        {"Truncate(-7 / 2)", -3.0},
    };
    for (const Case& c : cases) EXPECT_EQ(evaluate(c.text), c.expected) << c.text;
}

// A malformed text says what is wrong and where, line and column counted from the given line.
TEST(ReportFormula, ErrorsPointAtTheirPlace) {
    struct Bad { const char* text; int line; int column; };
    const Bad cases[] = {
        {"{V.Loja} = ", 10, 12},
        {"{V.Loja} IN [1, 2", 10, 18},
        {"{V.Loja\n = 1", 10, 1},
        {"1 =\n  Frobnicate(2)", 11, 3},
        {"'sem fim", 10, 1},
        {"{V.Data} in Date(2024,1,1)", 10, 27},
        {"(1 = 1", 10, 7},
        {"1 # 2", 10, 3},
    };
    for (const Bad& b : cases) {
        try {
            Formula::parse(b.text, 10);
            ADD_FAILURE() << "accepted: " << b.text;
        } catch (const report::FormulaError& e) {
            EXPECT_EQ(e.line, b.line) << b.text << ": " << e.message.toStdString();
            EXPECT_EQ(e.column, b.column) << b.text << ": " << e.message.toStdString();
            EXPECT_FALSE(e.message.isEmpty());
        }
    }
}

// Report cells format amounts and dates exactly as the program's own formatting does, halves
// of a cent, negatives that round to zero, large amounts and odd years included.
TEST(ReportFormat, AmountsAndDatesMatchTheProgramsFormatting) {
    std::vector<double> values = {0, -0.0, 0.004, -0.004, 0.005, -0.005, 0.285, 1.005, 2.675, 1.015, 0.5, 1.5, 2.5,
                                  -2.5, 999.995, 1234.5, -1234.565, 999999.999, 123456789.125, 999999999.995,
                                  1e9 + 0.5, 1e12 + 0.4949, -1e15, 1e20, 12.34};
    for (int cents = -300000; cents <= 300000; cents += 7) values.push_back(cents / 100.0);
    for (int i = 1; i < 20000; ++i) values.push_back(i * 0.0005 + i * 1234.567);   // many halves and tenths of a cent
    for (double v : values) {
        EXPECT_EQ(report::formatValue(v, "money"), fmt::number(v, 2, true)) << v;
        EXPECT_EQ(report::formatValue(v, "0.00"), fmt::number(v, 2, false)) << v;
        EXPECT_EQ(report::formatValue(v, "#,##0"), fmt::number(v, 0, true)) << v;
        EXPECT_EQ(report::formatValue(v, " 0 "), fmt::number(v, 0, false)) << v;
    }
    for (const QDate d : {QDate(2024, 2, 29), QDate(1000, 1, 1), QDate(999, 12, 31), QDate(9999, 12, 31),
                          QDate(10000, 1, 1), QDate(-5, 3, 4), QDate(1899, 11, 30)}) {
        EXPECT_EQ(report::formatValue(d, "date"), fmt::date(d)) << d.toString().toStdString();
        EXPECT_EQ(report::formatValue(QDateTime(d, QTime(13, 5)), "DD/MM/YYYY"), fmt::date(d));
    }
    EXPECT_EQ(report::formatValue(QDate(), "date"), QString());
}
