#include "forms/Layout.h"

#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace forms::layout;

namespace {

// The controls of a window in the order Tab visits them, from the first one.
QStringList tabOrder(QWidget& w, QWidget* first) {
    QStringList names;
    QWidget* x = first;
    do {
        names << x->objectName();
        x = x->nextInFocusChain();
        while (x != first && !(x->focusPolicy() & Qt::TabFocus && x->isEnabled() && !x->objectName().isEmpty() &&
                               !x->objectName().startsWith("qt_")))
            x = x->nextInFocusChain();
    } while (x != first && names.size() < 50);
    // The tab bar's own buttons are not the window's controls.
    names.removeIf([](const QString& n) { return n.startsWith("Scroll") || n == "SSTab1"; });
    return names;
}

struct Janela : QWidget {
    QLineEdit* txtA = nullptr;
    QLineEdit* txtB = nullptr;
    QPushButton* cmdOK = nullptr;
    int ok = 0, cancela = 0, outro = 0;
    QGroupBox* grupo = nullptr;
    QTabWidget* abas = nullptr;
    Janela() {
        // Declared in an order unlike the one the widgets were made in.
        Label lblB("lblB", "&Bê:");
        Edit b("txtB");
        Column {
            GroupBox("fraDados", "Dados").bind(grupo).holding(Form { Label("lblA", "&A:"), Edit("txtA").maxLength(5).bind(txtA), lblB, b.bind(txtB) }),
            Tabs("SSTab1", {Tab{"Um", Column { Check("chkUm", "Um") }}, Tab{"Dois", Row { "Dois:", Combo("dcDois").editable() }}}, &abas),
            Row { Button("cmdOutro", "&Outro").onClicked([this] { ++outro; }), st,
                  Button("cmdOK", "&OK").isDefault().bind(cmdOK).onClicked([this] { ++ok; }),
                  Button("cmdCancela", "C&ancelar").isCancel().onClicked([this] { ++cancela; }) },
        }.attachTo(this);
    }
};

}  // namespace

TEST(Layout, ControlsCarryTheirNamesCaptionsBuddiesAndTheDeclaredTabOrder) {
    Janela j;
    j.show();
    ASSERT_TRUE(j.txtA && j.txtB);
    EXPECT_EQ(j.txtA->maxLength(), 5);
    EXPECT_EQ(j.grupo->title(), "Dados");
    EXPECT_EQ(j.abas->tabText(1), "Dois");
    EXPECT_EQ(j.findChild<QLabel*>("lblA")->buddy(), j.txtA);
    EXPECT_EQ(j.findChild<QLabel*>("lblB")->buddy(), j.txtB);
    // A plain caption names the control that follows it in its row.
    QLabel* dois = nullptr;
    for (QLabel* l : j.findChildren<QLabel*>())
        if (l->text() == "Dois:") dois = l;
    ASSERT_TRUE(dois);
    EXPECT_EQ(dois->buddy(), j.findChild<QComboBox*>("dcDois"));
    EXPECT_EQ(j.txtA->window(), &j);
    EXPECT_EQ(tabOrder(j, j.txtA),
              (QStringList{"txtA", "txtB", "chkUm", "dcDois", "cmdOutro", "cmdOK", "cmdCancela"}));
}

TEST(Layout, GridCellsFollowBreaksAndSpans) {
    QWidget w;
    QLineEdit* x = nullptr;
    Grid { "A", Edit("txtA"), br, Span(2, Edit("txtX").bind(x)), br, st, Edit("txtC") }.attachTo(&w);
    auto* g = qobject_cast<QGridLayout*>(w.layout());
    ASSERT_TRUE(g);
    int row, col, rs, cs;
    g->getItemPosition(g->indexOf(x), &row, &col, &rs, &cs);
    EXPECT_EQ((std::array{row, col, rs, cs}), (std::array{1, 0, 1, 2}));
    g->getItemPosition(g->indexOf(w.findChild<QLineEdit*>("txtC")), &row, &col, &rs, &cs);
    EXPECT_EQ((std::array{row, col}), (std::array{2, 1}));
}

TEST(Layout, EnterAndEscapeInAWindowOfTheMainWindow) {
    Janela j;
    j.show();
    QApplication::setActiveWindow(&j);
    j.txtA->setFocus();
    QTest::keyClick(j.txtA, Qt::Key_Return);
    EXPECT_EQ(j.ok, 1);
    QTest::keyClick(j.txtB, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(j.ok, 2);
    // Enter on a focused button presses that button.
    auto* outro = j.findChild<QPushButton*>("cmdOutro");
    outro->setFocus();
    QTest::keyClick(outro, Qt::Key_Return);
    EXPECT_EQ(j.outro, 1);
    EXPECT_EQ(j.ok, 2);
    QTest::keyClick(j.txtA, Qt::Key_Escape);
    EXPECT_EQ(j.cancela, 1);
    // A disabled default does nothing.
    j.cmdOK->setEnabled(false);
    QTest::keyClick(j.txtA, Qt::Key_Return);
    EXPECT_EQ(j.ok, 2);
}

TEST(Layout, EscapeInADialogIsItsCancelButton) {
    QDialog d;
    int cancela = 0, ok = 0;
    QLineEdit* t = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancela = nullptr;
    Column { Edit("txt").bind(t), Row { Button("cmdOK", "OK").isDefault().bind(cmdOK), Button("cmdCancela", "Cancelar").isCancel().bind(cmdCancela) } }
        .attachTo(&d);
    // The cancel button decides what Escape does (a login's cancel ends the program).
    QObject::connect(cmdCancela, &QPushButton::clicked, [&] { ++cancela; });
    QObject::connect(cmdOK, &QPushButton::clicked, [&] { ++ok; });
    d.show();
    QApplication::setActiveWindow(&d);
    t->setFocus();
    QTest::keyClick(t, Qt::Key_Escape);
    EXPECT_EQ(cancela, 1);
    EXPECT_TRUE(d.isVisible());
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(defaultButton(d), cmdOK);
    EXPECT_EQ(cancelButton(d), cmdCancela);
}

TEST(Layout, CharsSizesABoxToItsContent) {
    QWidget w;
    QLineEdit* data = nullptr;
    Row { Edit("txtData").chars(19).bind(data) }.attachTo(&w);
    data->setText(QStringLiteral("10/01/2024 07:30:00"));
    EXPECT_GE(data->width(), data->fontMetrics().horizontalAdvance(data->text()) + 8);
    EXPECT_EQ(data->minimumWidth(), data->maximumWidth());
}

// Tabs first in a window, their pages holding controls: one focus chain through the window,
// the pages' controls, then what follows the tabs (a tab widget set before its own controls
// would cut the chain, leaving the later controls out of the window's Tab).
TEST(Layout, TabsFirstKeepOneFocusChain) {
    QWidget w;
    Column {
        Tabs("tabs", {Tab{"Um", Column { Edit("txtUm") }}, Tab{"Dois", Column { Edit("txtDois") }}}),
        Edit("txtDepois"),
        Button("cmdFim", "Fim"),
    }.attachTo(&w);
    w.show();
    QStringList daJanela;
    QWidget* x = &w;
    for (int i = 0; i < 200; ++i) {
        x = x->nextInFocusChain();
        if (x == &w) break;
        if (!x->objectName().isEmpty() && !x->objectName().startsWith("qt_")) daJanela << x->objectName();
    }
    EXPECT_EQ(x, &w) << "the chain comes back to the window";
    for (const char* n : {"tabs", "txtUm", "txtDois", "txtDepois", "cmdFim"})
        EXPECT_TRUE(daJanela.contains(n)) << n << " is not in the window's chain: " << daJanela.join(' ').toStdString();
    auto* um = w.findChild<QLineEdit*>("txtUm");
    EXPECT_EQ(tabOrder(w, um), (QStringList{"txtUm", "txtDois", "txtDepois", "cmdFim", "tabs"}));
}

// Imprimir's picture is drawn in ink, so that an enabled button does not look disabled (the
// style's blank page had not one dark pixel); disabled, the same picture is paler.
TEST(Layout, PrintButtonLooksEnabledWhenItIs) {
    QWidget w;
    QPushButton* b = nullptr;
    Column{PrintButton().bind(b)}.attachTo(&w);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->objectName(), "cmdImprime");
    EXPECT_EQ(b->toolTip(), "Imprimir");
    const auto escuros = [&](QIcon::Mode modo) {
        const QImage im = b->icon().pixmap(b->iconSize(), modo).toImage();
        int n = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                if (const QColor c = im.pixelColor(x, y); c.alpha() > 128 && qGray(c.rgb()) < 110) ++n;
        return n;
    };
    EXPECT_GT(escuros(QIcon::Normal), 20);
    EXPECT_LT(escuros(QIcon::Disabled), escuros(QIcon::Normal));
}
