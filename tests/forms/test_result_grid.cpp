// The result list: header sort on the recordset itself, double-click, current row, totals,
// the tick column of mass-selection lists.
#include "support/UiScript.h"
#include "platform/core/AppError.h"
#include "platform/core/Format.h"
#include "forms/ResultGrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace odbc;

namespace {

Recordset resultado() {
    Recordset rs({{"Loja", adVarChar}, {"Valor", adDouble}, {"Data", adDBTimeStamp}, {"Marca", adBoolean}});
    rs.addRow({QStringLiteral("Centro"), 10.5, QDateTime(QDate(2024, 1, 3), QTime(0, 0)), false});
    rs.addRow({QStringLiteral("Alfa"), QVariant(), QDateTime(QDate(2024, 1, 1), QTime(0, 0)), false});
    rs.addRow({QStringLiteral("Beta"), 1234.25, QDateTime(QDate(2024, 1, 2), QTime(0, 0)), false});
    rs.moveFirst();
    return rs;
}

QStringList lojas(const Recordset& rs) {
    QStringList l;
    for (int r = 0; r < rs.recordCount(); ++r) l << rs.valueAt(r, 0).toString();
    return l;
}

}  // namespace

// A header click sorts the recordset the form holds (not a copy) and lands on its first row.
TEST(ResultGrid, HeaderClickSortsTheFormsRecordset) {
    Recordset rs = resultado();
    ResultGrid g(QStringLiteral("dgCons"), QStringLiteral("stBar"));
    g.setRecordset(rs);
    g.setCurrentRow(2);
    QStringList ordenado;
    QObject::connect(&g, &ResultGrid::sorted, [&](const QString& f) { ordenado << f; });
    emit g.grid()->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(lojas(rs), (QStringList{"Alfa", "Beta", "Centro"}));
    EXPECT_EQ(rs.absolutePosition(), 1);
    EXPECT_EQ(g.currentRow(), 0);
    EXPECT_EQ(ordenado, QStringList{QStringLiteral("Loja")});

    emit g.grid()->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(lojas(rs), (QStringList{"Alfa", "Beta", "Centro"}));
    EXPECT_EQ(g.grid()->objectName(), QStringLiteral("dgCons"));
    EXPECT_EQ(g.statusBar()->objectName(), QStringLiteral("stBar"));
}

// A double-click makes its row the recordset's current row, then asks for Selecionar.
// The sort indicator takes room in the header: the sorted column widens to show its caption
// and the indicator whole, and never narrows.
TEST(ResultGrid, SortedColumnKeepsItsCaptionWhole) {
    Recordset rs = resultado();
    ResultGrid g(QStringLiteral("dgCons"), QStringLiteral("stBar"));
    g.model()->setColumns({ModelColumn("Loja", "   Valor (R$)"), ModelColumn("Valor", "V")});
    g.setRecordset(rs);
    g.show();
    QHeaderView* h = g.grid()->horizontalHeader();
    g.grid()->resizeColumnsToContents();
    const int antes = h->sectionSize(0);
    emit h->sectionClicked(0);
    EXPECT_GE(h->sectionSize(0), antes);
    const QStyleOptionHeader o = [&] {
        QStyleOptionHeader x;
        x.initFrom(h);
        x.text = QStringLiteral("   Valor (R$)");
        x.sortIndicator = QStyleOptionHeader::SortDown;
        x.section = 0;
        return x;
    }();
    EXPECT_GE(h->sectionSize(0), h->style()->sizeFromContents(QStyle::CT_HeaderSection, &o, QSize(), h).width());
    h->resizeSection(0, antes + 40);
    emit h->sectionClicked(0);
    EXPECT_EQ(h->sectionSize(0), antes + 40);
}

TEST(ResultGrid, DoubleClickSelectsTheRow) {
    Recordset rs = resultado();
    ResultGrid g(QStringLiteral("dgCons"), QStringLiteral("stBar"));
    g.setRecordset(rs);
    int lojaNoSelecionar = -1;
    QString loja;
    QObject::connect(&g, &ResultGrid::selectRequested, [&] {
        lojaNoSelecionar = rs.absolutePosition();
        loja = rs.text(QStringLiteral("Loja"));
    });
    emit g.grid()->doubleClicked(g.model()->index(2, 1));
    EXPECT_EQ(lojaNoSelecionar, 3);
    EXPECT_EQ(loja, QStringLiteral("Beta"));
}

// Moving in the grid moves the recordset, as with a bound grid.
TEST(ResultGrid, GridRowIsTheRecordsetRow) {
    Recordset rs = resultado();
    ResultGrid g(QStringLiteral("dgCons"), QStringLiteral("stBar"));
    g.setRecordset(rs);
    EXPECT_EQ(rs.absolutePosition(), 1);
    g.grid()->setCurrentIndex(g.model()->index(1, 0));
    EXPECT_EQ(rs.text(QStringLiteral("Loja")), QStringLiteral("Alfa"));
}

// Actions without a current row answer the list message and do nothing.
TEST(ResultGrid, ActionWithoutCurrentRowAnswersTheMessage) {
    UiScript script;
    ResultGrid g(QStringLiteral("dgCons"), QStringLiteral("stBar"));
    Recordset vazio({{"Loja", adVarChar}});
    g.setRecordset(vazio);
    EXPECT_FALSE(g.requireCurrentRow());
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_EQ(script.last().text, QStringLiteral("Não há nenhum registro selecionado!"));
    EXPECT_EQ(script.last().icon, ui::vbInformation);

    script.clear();
    Recordset rs = resultado();
    g.setRecordset(rs);
    EXPECT_TRUE(g.requireCurrentRow());
    EXPECT_TRUE(script.messages().isEmpty());
}

// The panels show what the form writes; a panel not written stays empty.
TEST(ResultGrid, Panels) {
    Recordset rs = resultado();
    ResultGrid g(QStringLiteral("dgCons"), QStringLiteral("stBar"));
    g.setRecordset(rs);
    g.setPanelCount(3);
    g.setPanelText(1, QStringLiteral("Total de transações: ") + QString::number(g.rowCount()));
    g.setPanelText(3, QStringLiteral("Valor Total Bruto: 1.244,75"));
    EXPECT_EQ(g.panelText(1), QStringLiteral("Total de transações: 3"));
    EXPECT_EQ(g.panelText(2), QString());
    EXPECT_EQ(g.panelText(3), QStringLiteral("Valor Total Bruto: 1.244,75"));
}

// The tick column: ticks live in the recordset, the header inverts every row, counts follow.
TEST(ResultGrid, TickColumnOfMassLists) {
    Recordset rs = resultado();
    ResultGrid g(QStringLiteral("grdMassa"), QStringLiteral("stBar"));
    g.model()->setTickField(QStringLiteral("Marca"));
    g.setRecordset(rs);
    QList<int> marcas;
    QObject::connect(&g, &ResultGrid::ticksChanged, [&](int n) { marcas << n; });

    g.model()->setData(g.model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(g.tickedCount(), 1);
    ASSERT_FALSE(marcas.isEmpty());
    EXPECT_EQ(marcas.last(), 1);

    emit g.grid()->horizontalHeader()->sectionClicked(0);   // inverts, does not sort
    EXPECT_EQ(lojas(rs), (QStringList{"Centro", "Alfa", "Beta"}));
    EXPECT_EQ(g.tickedCount(), 2);
    EXPECT_EQ(marcas.last(), 2);
    EXPECT_EQ(rs.valueAt(0, 3).toBool(), false);
}

// A requery (after a detail changed data) keeps the widths the columns had, also after a sort
// by a header click, whose indicator would otherwise widen every narrow column.
TEST(ResultGrid, RequeryKeepsTheColumnWidths) {
    const auto ler = [] {
        Recordset rs({{"Loja", adVarChar}, {"Parcela", adVarChar}, {"MV", adVarChar}});
        for (int i = 0; i < 50; ++i)
            rs.addRow({QStringLiteral("Loja %1").arg(i), QStringLiteral("%1/3").arg(i % 3 + 1), QStringLiteral("CM")});
        rs.moveFirst();
        return rs;
    };
    const auto chave = [](const Recordset& r, int linha) { return QVariantList{r.valueAt(linha, 0)}; };
    Recordset rs = ler();
    QWidget janela;
    auto* g = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("stBar"), &janela);
    g->model()->setColumns({ModelColumn("Loja", "Loja"), ModelColumn("Parcela", "#P"), ModelColumn("MV", "MV")});
    g->setRecordset(rs);
    janela.resize(600, 400);
    janela.show();
    QHeaderView* h = g->grid()->horizontalHeader();
    const auto larguras = [&] {
        QList<int> l;
        for (int c = 0; c < h->count(); ++c) l << h->sectionSize(c);
        return l;
    };
    const QList<int> antes = larguras();
    g->requery(rs, ler, chave, true);
    EXPECT_EQ(larguras(), antes);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(0) + h->sectionSize(0) / 2, h->height() / 2));
    const QList<int> ordenada = larguras();
    EXPECT_EQ(ordenada.mid(1), antes.mid(1));
    g->requery(rs, ler, chave, true);
    EXPECT_EQ(larguras(), ordenada);
}

// A list that holds no chosen row (its row gone in a refresh) taking the keyboard focus keeps
// none, whichever way the focus comes (Tab from a box, the window active again after a message
// box, a click on the grid's empty part): Enter asks for nothing and the recordset stays past
// its rows. Down then chooses the first row, as the user's own choice.
TEST(ResultGrid, FocusChoosesNoRow) {
    const auto chave = [](const Recordset& r, int linha) { return QVariantList{r.valueAt(linha, 0)}; };
    enum class Via { Tab, JanelaAtiva, CliqueNoVazio };
    for (Via via : {Via::Tab, Via::JanelaAtiva, Via::CliqueNoVazio}) {
        SCOPED_TRACE(int(via));
        Recordset rs = resultado();
        QWidget janela;
        auto* caixa = new QLineEdit(&janela);
        auto* g = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("stBar"), &janela);
        auto* layout = new QVBoxLayout(&janela);
        layout->addWidget(caixa);
        layout->addWidget(g);
        g->setRecordset(rs);
        janela.resize(500, 400);
        janela.show();
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        g->setCurrentRow(1);
        // The same list read again without the chosen row.
        Recordset sem = resultado();
        sem.moveFirst();
        sem.move(1);
        sem.deleteCurrent();
        g->rebind(sem, chave);
        ASSERT_EQ(g->currentRow(), -1);
        int pedidos = 0;
        QObject::connect(g, &ResultGrid::selectRequested, [&] { ++pedidos; });
        QTableView* t = g->grid();
        switch (via) {
        case Via::Tab:
            caixa->setFocus();
            QTest::keyClick(janela.windowHandle(), Qt::Key_Tab);
            break;
        case Via::JanelaAtiva: {
            t->setFocus();
            QWidget caixaDeMensagem;
            caixaDeMensagem.show();
            caixaDeMensagem.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&caixaDeMensagem));
            caixaDeMensagem.close();
            janela.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
            break;
        }
        case Via::CliqueNoVazio:
            caixa->setFocus();
            QTest::mouseClick(janela.windowHandle(), Qt::LeftButton, {},
                              t->viewport()->mapTo(&janela, QPoint(5, t->viewport()->height() - 5)));
            break;
        }
        ASSERT_TRUE(t->hasFocus());
        EXPECT_EQ(g->currentRow(), -1);
        EXPECT_FALSE(t->currentIndex().isValid());
        EXPECT_TRUE(sem.isEOF());
        QTest::keyClick(janela.windowHandle(), Qt::Key_Return);
        EXPECT_EQ(pedidos, 0);
        QTest::keyClick(janela.windowHandle(), Qt::Key_Down);
        EXPECT_EQ(g->currentRow(), 0);
        EXPECT_EQ(sem.text(QStringLiteral("Loja")), QStringLiteral("Centro"));
    }
}
