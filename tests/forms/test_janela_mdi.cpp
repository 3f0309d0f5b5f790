// A window in the main window's workspace: the menu's windows and the pop-ups go in the same way.
#include "forms/JanelaMdi.h"
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window whose layout asks for a label as wide as its text.
QWidget* janela(const QString& texto) {
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->addWidget(new QLabel(texto));
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
}

struct Area {
    QMdiArea area;
    Area(int largura, int altura) {
        area.resize(largura, altura);
        area.show();
    }
    QRect vista() const { return area.viewport()->rect(); }
};

}  // namespace

// The frame takes the size the window gave itself, else its layout's; always the layout's minimum
// at least, and never past the workspace, whatever size either asks.
TEST(JanelaMdi, FrameTakesTheWindowsSizeAndStaysWholeInside) {
    struct Caso { const char* nome; QSize propria; QSize area; };
    const Caso casos[] = {
        {"its own size, room enough", {500, 300}, {900, 700}},
        {"its layout's size", {}, {900, 700}},
        {"own size below the layout's minimum", {5, 5}, {900, 700}},
        {"own size past the workspace", {1600, 1200}, {640, 480}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Area a(c.area.width(), c.area.height());
        QWidget* w = janela(QStringLiteral("Um texto que a janela mostra inteiro"));
        if (c.propria.isValid()) w->resize(c.propria);
        const QSize minimo = w->minimumSizeHint();
        const QSize pedido = c.propria.isValid() ? c.propria : w->sizeHint();
        QMdiSubWindow* sub = forms::mostrarNaArea(a.area, *w);
        ASSERT_EQ(sub, w->parentWidget());
        EXPECT_EQ(a.area.activeSubWindow(), sub);
        EXPECT_TRUE(a.vista().contains(sub->geometry()));
        const QSize esperado = pedido.expandedTo(minimo).boundedTo(a.vista().size());
        // The frame's borders take a little of what fits.
        EXPECT_GE(w->width(), qMin(esperado.width(), a.vista().width() - (sub->width() - w->width())));
        EXPECT_GE(w->height(), qMin(esperado.height(), a.vista().height() - (sub->height() - w->height())));
        if (esperado.width() < a.vista().width() - 40) { EXPECT_EQ(w->width(), esperado.width()); }
    }
}

// A window that closes itself takes its frame along; brought forward again, a minimised one is restored.
TEST(JanelaMdi, ClosingTakesTheFrameAndForwardRestores) {
    Area a(800, 600);
    QWidget* primeira = janela(QStringLiteral("primeira"));
    QWidget* segunda = janela(QStringLiteral("segunda"));
    QPointer<QMdiSubWindow> sub1 = forms::mostrarNaArea(a.area, *primeira);
    QPointer<QMdiSubWindow> sub2 = forms::mostrarNaArea(a.area, *segunda);
    EXPECT_EQ(a.area.activeSubWindow(), sub2);
    sub1->showMinimized();
    forms::trazerAFrente(*primeira);
    EXPECT_FALSE(sub1->isMinimized());
    EXPECT_EQ(a.area.activeSubWindow(), sub1);

    segunda->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sub2.isNull(); }));
    EXPECT_EQ(a.area.subWindowList().size(), 1);
}

// A window that places itself (its load's own place) stays whole inside the workspace: a wide one
// placed to the right goes as far as fits, a small one where it asked.
TEST(JanelaMdi, OwnPlaceKeepsTheFrameWhole) {
    Area a(800, 600);
    QWidget* larga = janela(QStringLiteral("larga"));
    larga->resize(a.vista().width() - 30, 200);
    QMdiSubWindow* sub = forms::mostrarNaArea(a.area, *larga);
    forms::posicionar(*larga, 375);
    EXPECT_TRUE(a.vista().contains(sub->geometry()));
    EXPECT_EQ(sub->y(), 25);
    QWidget* pequena = janela(QStringLiteral("pequena"));
    pequena->resize(200, 100);
    QMdiSubWindow* outra = forms::mostrarNaArea(a.area, *pequena);
    forms::posicionar(*pequena, 375);
    EXPECT_EQ(outra->pos(), QPoint(25, 25));
}

// A window of its own placed the same way stays whole on its screen.
TEST(JanelaMdi, OwnPlaceOfAWindowOfItsOwnKeepsItOnTheScreen) {
    QWidget larga;
    const QRect livre = larga.screen()->availableGeometry();
    larga.resize(livre.width() - 10, 100);
    larga.show();
    forms::posicionar(larga, 375);
    EXPECT_LE(larga.frameGeometry().right(), livre.right());
    EXPECT_EQ(larga.y(), livre.top() + 25);
}
