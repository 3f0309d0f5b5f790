#include "platform/ui/Hourglass.h"
#include <QApplication>
#include <QCursor>

namespace ui {
namespace {
int gDepth = 0;
int gShown = 0;
// Each Hourglass remembers the reset generation it belongs to: one made before a
// restorePointer() no longer owns an override cursor and must not pop another's.
int gGeracao = 0;
}  // namespace

Hourglass::Hourglass() {
    ++gDepth;
    ++gShown;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    geracao_ = gGeracao;
}

Hourglass::~Hourglass() {
    if (geracao_ != gGeracao || gDepth == 0) return;
    --gDepth;
    QApplication::restoreOverrideCursor();
}

int Hourglass::depth() { return gDepth; }
int Hourglass::shown() { return gShown; }
void Hourglass::resetCount() { gShown = 0; }

void restorePointer() {
    while (gDepth > 0) {
        QApplication::restoreOverrideCursor();
        --gDepth;
    }
    ++gGeracao;
}

}  // namespace ui
