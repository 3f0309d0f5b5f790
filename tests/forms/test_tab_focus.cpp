#include "forms/Layout.h"
#include "forms/TabFocus.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace forms::layout;

namespace {

struct Janela : QWidget {
    QTabWidget* abas = nullptr;
    QLineEdit* txtFrente = nullptr;
    QLineEdit* txtFundo = nullptr;
    QLineEdit* txtFora = nullptr;
    Janela() {
        Column {
            Tabs(QStringLiteral("sstAbas"), {
                Tab{"Geral", Column { Edit("txtFrente").bind(txtFrente) }},
                Tab{"Detalhes", Column { Edit("txtFundo").bind(txtFundo) }},
            }, &abas),
            Edit("txtFora").bind(txtFora),
        }.attachTo(this);
        forms::paginaAoFocar(*txtFrente, *abas, 0);
        forms::paginaAoFocar(*txtFundo, *abas, 1);
    }
};

}  // namespace

// The page follows the focus given to a control on it (a check that sends the user to a box, a
// window's own Tab handling); the control keeps the focus; a control elsewhere turns no page.
TEST(TabFocus, APageComesForwardWhenItsControlTakesTheFocus) {
    Janela j;
    j.show();
    QApplication::setActiveWindow(&j);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    ASSERT_EQ(j.abas->currentIndex(), 0);

    j.txtFundo->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(j.abas->currentIndex(), 1);
    EXPECT_TRUE(j.txtFundo->hasFocus());

    j.txtFrente->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(j.abas->currentIndex(), 0);

    j.txtFundo->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(j.abas->currentIndex(), 1);

    // A control outside the tabs leaves the page alone.
    j.txtFora->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(j.abas->currentIndex(), 1);
}

// The tabs may go before the control that watched them (a page rebuilt): its focus then
// changes nothing and breaks nothing.
TEST(TabFocus, ATabWidgetGoneBeforeItsControlIsIgnored) {
    QWidget w;
    auto* abas = new QTabWidget(&w);
    auto* caixa = new QLineEdit(&w);
    forms::paginaAoFocar(*caixa, *abas, 1);
    delete abas;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    caixa->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(caixa->hasFocus());
}
