#pragma once
// A user's mouse and keys as the platform delivers them: to the top-level window first, which
// hands each to the control under the pointer or with the focus, so that every filter on the way
// sees them as it sees real ones. QTest's widget overloads send straight to the control and skip
// that first step.
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace pelaJanela {

// A left click on 'alvo', at 'ponto' of its own (its middle when none is given).
inline void clicar(QWidget& alvo, std::optional<QPoint> ponto = {}) {
    QWidget* topo = alvo.window();
    QTest::mouseClick(topo->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      alvo.mapTo(topo, ponto.value_or(alvo.rect().center())));
}

// A key pressed and released in the window that holds 'janela'.
inline void tecla(QWidget& janela, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(janela.window()->windowHandle(), k, m);
}

}  // namespace pelaJanela
