// The tick-selection grid of the mass lists, driven with real mouse and key events: ticks,
// count, total and the exact panel texts after each gesture, the re-sort question, the value
// cell's text, a Null value, and a result beyond 16-bit row numbers.
#include "support/UiScript.h"
#include "forms/TickGrid.h"
#include "platform/core/Amount.h"

#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

using namespace odbc;

namespace {

const QString kNenhum = QStringLiteral("  Nenhum Registro Selecionado  ");

TickGrid::Definition definicao() {
    TickGrid::Definition d;
    d.columns = {
        {"Loja", 1280, Qt::AlignLeft, "Loj_Nome_Loja", TickGrid::Format::Text, "Loj_Nome_Loja"},
        {"Valor (R$)", 1100, Qt::AlignRight, "Valor_Valido", TickGrid::Format::Value, "Valor_Valido"},
        {"Va", 330, Qt::AlignCenter, "Csint_Status_DV_Valor"},
        {"", 0, Qt::AlignLeft, "conc_nsu_admin"},
    };
    d.valueField = QStringLiteral("Valor_Valido");
    return d;
}

QVariant valor(const char* texto) { return Amount::fromDecimalText(QString::fromLatin1(texto)).toVariant(); }

// Centro 10,00; Alfa 1234,56; Beta without a value.
Recordset resultado() {
    Recordset rs({{"Loj_Nome_Loja", adVarChar}, {"Valor_Valido", adNumeric}, {"Csint_Status_DV_Valor", adChar},
                  {"conc_nsu_admin", adBigInt}});
    rs.addRow({QStringLiteral("Centro"), valor("10"), QStringLiteral("DV"), 3});
    rs.addRow({QStringLiteral("Alfa"), valor("1234.56"), QString(), 1});
    rs.addRow({QStringLiteral("Beta"), QVariant(), QString(), 2});
    rs.moveFirst();
    return rs;
}

QStringList lojas(const Recordset& rs) {
    QStringList l;
    for (int r = 0; r < rs.recordCount(); ++r) l << rs.valueAt(r, 0).toString();
    return l;
}

struct Grade {
    Recordset rs = resultado();
    TickGrid g{definicao()};
    Grade() {
        g.resize(600, 300);
        g.show();
        g.fill(rs);
    }
    QTableView& v() { return *g.view(); }
    QPoint celula(int linha, int coluna) { return v().visualRect(v().model()->index(linha, coluna)).center(); }
    // A double-click as a user makes it: a click, then the second press as a double-click.
    void duplo(int linha, int coluna) {
        QTest::mouseClick(v().viewport(), Qt::LeftButton, {}, celula(linha, coluna));
        QTest::mouseDClick(v().viewport(), Qt::LeftButton, {}, celula(linha, coluna));
    }
    void clique(int linha, int coluna) { QTest::mouseClick(v().viewport(), Qt::LeftButton, {}, celula(linha, coluna)); }
    QPoint cabecalho(int s) {
        QHeaderView& h = *v().horizontalHeader();
        return QPoint(h.sectionViewportPosition(s) + h.sectionSize(s) / 2, h.height() / 2);
    }
    void duploCabecalho(int s) {
        QTest::mouseClick(v().horizontalHeader()->viewport(), Qt::LeftButton, {}, cabecalho(s));
        QTest::mouseDClick(v().horizontalHeader()->viewport(), Qt::LeftButton, {}, cabecalho(s));
    }
    void cliqueCabecalho(int s) { QTest::mouseClick(v().horizontalHeader()->viewport(), Qt::LeftButton, {}, cabecalho(s)); }
    void enter() { QTest::keyClick(&v(), Qt::Key_Return); }
    std::vector<bool> marcas() { return {g.isTicked(0), g.isTicked(1), g.isTicked(2)}; }
};

struct Caso {
    const char* nome;
    std::function<void(Grade&, UiScript&)> gesto;
    std::vector<bool> marcas;
    const char* painel3;   // nullptr: "  Nenhum Registro Selecionado  "
    const char* painel4;
    QStringList ordem;
    int perguntas;         // re-sort questions asked
    int linhaAtual = -2;   // -2: not checked
};

const QStringList kOrdem{"Centro", "Alfa", "Beta"};

const Caso kCasos[] = {
    {"header tick over three rows, the first ticked",
     [](Grade& t, UiScript&) { t.duplo(0, 0); t.duploCabecalho(0); }, {false, true, true},
     "  Reg. Selecionados: 2    ", "  Total da Seleção: R$ 1.234,56", kOrdem, 0, 2},
    {"Enter on the header row inverts every row and ends on the last",
     [](Grade& t, UiScript&) { t.enter(); }, {true, true, true}, "  Reg. Selecionados: 3    ",
     "  Total da Seleção: R$ 1.244,56", kOrdem, 0, 2},
    {"Enter on a row ticks it and moves down",
     [](Grade& t, UiScript&) { t.g.setCurrentRow(0); t.enter(); }, {true, false, false}, "  Reg. Selecionados: 1    ",
     "  Total da Seleção: R$ 10,00", kOrdem, 0, 1},
    {"Enter on the last row toggles it and stays",
     [](Grade& t, UiScript&) { t.g.setCurrentRow(1); t.enter(); t.enter(); }, {false, true, true},
     "  Reg. Selecionados: 2    ", "  Total da Seleção: R$ 1.234,56", kOrdem, 0, 2},
    {"Up from the first row reaches the header row",
     [](Grade& t, UiScript&) { t.g.setCurrentRow(0); QTest::keyClick(&t.v(), Qt::Key_Up); t.enter(); },
     {true, true, true}, "  Reg. Selecionados: 3    ", "  Total da Seleção: R$ 1.244,56", kOrdem, 0, 2},
    {"single clicks on a tick cell, a data cell and the header tick change nothing",
     [](Grade& t, UiScript&) { t.clique(1, 0); t.clique(2, 1); t.cliqueCabecalho(0); }, {false, false, false}, nullptr,
     nullptr, kOrdem, 0},
    {"ticking and unticking a row gives the former figures back",
     [](Grade& t, UiScript&) { t.duplo(1, 0); t.duplo(1, 0); }, {false, false, false}, "  Reg. Selecionados: 0    ",
     "  Total da Seleção: R$ 0,00", kOrdem, 0},
    {"a Null value ticks and counts as 0, with no error box",
     [](Grade& t, UiScript&) { t.duplo(2, 0); }, {false, false, true}, "  Reg. Selecionados: 1    ",
     "  Total da Seleção: R$ 0,00", kOrdem, 0},
    {"No to the re-sort question keeps order, ticks and panels",
     [](Grade& t, UiScript& s) { t.duplo(1, 0); s.answer(ui::vbNo); t.cliqueCabecalho(1); }, {false, true, false},
     "  Reg. Selecionados: 1    ", "  Total da Seleção: R$ 1.234,56", kOrdem, 1},
    {"Yes sorts the caller's result by the column and unticks every row",
     [](Grade& t, UiScript& s) { t.duplo(1, 0); s.answer(ui::vbYes); t.cliqueCabecalho(1); }, {false, false, false},
     nullptr, nullptr, {"Alfa", "Beta", "Centro"}, 1},
    {"Yes on a column without a sort field keeps the order and unticks",
     [](Grade& t, UiScript& s) { t.duplo(0, 0); s.answer(ui::vbYes); t.cliqueCabecalho(3); }, {false, false, false},
     nullptr, nullptr, kOrdem, 1},
};

}  // namespace

// Each gesture of the tick column, with the figures and the panels it leaves.
TEST(TickGrid, Gestures) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        UiScript script;
        Grade t;
        c.gesto(t, script);
        EXPECT_EQ(t.marcas(), c.marcas);
        int n = 0;
        for (bool b : c.marcas) n += b;
        EXPECT_EQ(t.g.count(), n);
        EXPECT_EQ(t.g.panelText(3), c.painel3 ? QString::fromUtf8(c.painel3) : kNenhum);
        EXPECT_EQ(t.g.panelText(4), c.painel4 ? QString::fromUtf8(c.painel4) : kNenhum);
        EXPECT_EQ(lojas(t.rs), c.ordem);
        int perguntas = 0;
        for (const ui::Message& m : script.messages()) {
            if (m.title == QStringLiteral("Modifica ordenação")) {
                ++perguntas;
                EXPECT_EQ(m.text, QStringLiteral("A modificação de ordenacao do grid irá desmarcar as transações já "
                                                 "selecionadas.\r\rDeseja continuar?"));
                EXPECT_EQ(m.buttons, ui::vbYesNo);
                EXPECT_EQ(m.icon, ui::vbQuestion);
                EXPECT_EQ(m.defaultButton, ui::vbDefaultButton2);
            } else {
                ADD_FAILURE() << "unexpected box: " << m.text.toStdString();
            }
        }
        EXPECT_EQ(perguntas, c.perguntas);
        if (c.linhaAtual != -2) { EXPECT_EQ(t.g.currentRow(), c.linhaAtual); }
    }
}

// The value cell shows two decimals with a dot; hidden key columns are not shown at all; a
// double-click on a data cell asks for Selecionar on that row, the recordset following it.
TEST(TickGrid, CellsAndSelect) {
    Grade t;
    QAbstractItemModel& m = *t.v().model();
    ASSERT_EQ(m.columnCount(), 4);
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Valor (R$)"));
    EXPECT_EQ(m.index(1, 2).data().toString(), QStringLiteral("1234.56"));
    EXPECT_EQ(m.index(0, 2).data().toString(), QStringLiteral("10.00"));
    EXPECT_EQ(m.index(2, 2).data().toString(), QString());
    EXPECT_EQ(t.g.currentRow(), -1);
    int pedidos = 0;
    QObject::connect(&t.g, &TickGrid::selectRequested, [&] {
        ++pedidos;
        EXPECT_EQ(t.rs.text(QStringLiteral("Loj_Nome_Loja")), QStringLiteral("Beta"));
    });
    t.duplo(2, 1);
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(t.g.count(), 0);
    // A new result: the flag clears and the selection resets at once, the rows at the next fill.
    t.duplo(0, 0);
    t.g.invalidate();
    EXPECT_FALSE(t.g.isBuilt());
    EXPECT_EQ(t.g.count(), 0);
    EXPECT_EQ(t.g.panelText(3), kNenhum);
}

// No 16-bit row numbers: 40,000 rows fill, tick all, count and sum.
TEST(TickGrid, BeyondSixteenBitRows) {
    Recordset rs({{"Loj_Nome_Loja", adVarChar}, {"Valor_Valido", adNumeric}, {"Csint_Status_DV_Valor", adChar},
                  {"conc_nsu_admin", adBigInt}});
    QVector<QVector<QVariant>> linhas;
    for (int i = 0; i < 40000; ++i) linhas.append({QStringLiteral("L%1").arg(i), valor("1.25"), QString(), i});
    rs.appendRows(std::move(linhas));
    TickGrid g(definicao());
    g.fill(rs);
    g.invertAll();
    EXPECT_EQ(g.count(), 40000);
    EXPECT_EQ(g.total(), Amount::fromDecimalText(u"50000"));
    EXPECT_EQ(g.panelText(3), QStringLiteral("  Reg. Selecionados: 40.000    "));
    EXPECT_EQ(g.tickedRows().size(), 40000u);
    g.toggle(39999);
    EXPECT_EQ(g.count(), 39999);
    EXPECT_EQ(g.tickedRows().back(), 39998);
}

// A list that keeps its ticks in a field of its recordset and sorts without a question: the
// ticks are written there, a fill counts them, a sort keeps them on their rows, a click on the
// tick cell does nothing, and a tick counts the value as shown (two decimals).
TEST(TickGrid, TicksInAFieldAndSortWithoutQuestion) {
    TickGrid::Definition d;
    d.columns = {{"Loja", 1280, Qt::AlignLeft, "Loj_Nome_Loja", TickGrid::Format::Text, "Loj_Nome_Loja"},
                 {"Valor", 1100, Qt::AlignRight, "Valor_Bruto", TickGrid::Format::Text, "Valor_Bruto"}};
    d.valueField = QStringLiteral("Valor_Bruto");
    d.tickField = QStringLiteral("Selecionado");
    d.sortWithoutQuestion = true;
    d.tickValueDecimals = 2;
    d.count.none.clear();
    d.total.none.clear();
    Recordset rs({{"Loj_Nome_Loja", adVarChar}, {"Valor_Bruto", adDouble}, {"Selecionado", adBoolean}});
    rs.addRow({QStringLiteral("Gama"), 30.004, true});
    rs.addRow({QStringLiteral("Alfa"), 10.006, QVariant()});
    rs.addRow({QStringLiteral("Beta"), 20.0, false});
    rs.moveFirst();

    UiScript script;
    TickGrid g(d);
    g.resize(600, 300);
    g.show();
    std::vector<std::pair<int, bool>> sinais;
    QObject::connect(&g, &TickGrid::rowTicked, [&](int r, bool t) { sinais.emplace_back(r, t); });
    g.fill(rs);
    EXPECT_EQ(g.count(), 1) << "the fill counts the ticks held in the field";
    EXPECT_EQ(g.total(), Amount::fromUnits(300040));
    EXPECT_EQ(g.panelText(3), "  Reg. Selecionados: 1    ");

    QTableView& v = *g.view();
    const QPoint tick = v.visualRect(v.model()->index(1, 0)).center();
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, tick);
    EXPECT_FALSE(g.isTicked(1)) << "a click ticks nothing";
    QTest::mouseDClick(v.viewport(), Qt::LeftButton, {}, tick);
    EXPECT_TRUE(g.isTicked(1));
    EXPECT_EQ(rs.valueAt(1, 2), QVariant(true)) << "the tick is written into the field";
    EXPECT_EQ(g.total(), Amount::fromUnits(300040 + 100100)) << "10,01 as shown, not 10,006";
    EXPECT_EQ(sinais, (std::vector<std::pair<int, bool>>{{1, true}}));

    QHeaderView& h = *v.horizontalHeader();
    const QPoint loja(h.sectionViewportPosition(1) + h.sectionSize(1) / 2, h.height() / 2);
    for (int vez = 0; vez < 2; ++vez) {
        QTest::mouseClick(h.viewport(), Qt::LeftButton, {}, loja);
        EXPECT_EQ(lojas(rs), (QStringList{"Alfa", "Beta", "Gama"}));
        EXPECT_TRUE(g.isTicked(0) && !g.isTicked(1) && g.isTicked(2)) << "the ticks stay on their rows";
        EXPECT_EQ(g.count(), 2);
        EXPECT_EQ(g.total(), Amount::fromUnits(300040 + 100060)) << "a fill counts the values held";
    }
    EXPECT_TRUE(script.messages().isEmpty()) << "no question before the sort";
}

// The list just filled stands on its header row; the window made active gives the grid the
// keyboard focus and no data row becomes current, so Enter still inverts every row.
TEST(TickGrid, FocusKeepsTheHeaderRow) {
    UiScript script;
    Grade t;
    t.g.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t.g));
    t.v().setFocus(Qt::ActiveWindowFocusReason);
    ASSERT_TRUE(t.v().hasFocus());
    EXPECT_EQ(t.g.currentRow(), -1);
    QTest::keyClick(t.g.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(t.marcas(), (std::vector<bool>{true, true, true}));
}
