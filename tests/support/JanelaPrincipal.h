#pragma once
// The main window in a test: the one a login made, or the test program's own.
#include "shell/MDIMain.h"

#include <QApplication>
#include <QPointer>

namespace janela_principal {

// The main window a login made and that is still there, null when there is none.
inline MDIMain* aberta() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<MDIMain*>(w)) return m;
    return nullptr;
}

// The test program's own main window, its menu enabled as the login enables it: made at the
// first call, made again after it was deleted.
inline MDIMain& propria() {
    static QPointer<MDIMain> m;
    if (!m) {
        m = new MDIMain;
        m->sbHabilitaMenus();
    }
    return *m;
}

}  // namespace janela_principal
