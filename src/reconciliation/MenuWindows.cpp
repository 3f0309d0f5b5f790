#include "reconciliation/MenuWindows.h"

#include "reconciliation/frmConcilCons.h"
#include "shell/MenuTable.h"

void reconciliation::addMenuWindows() {
    MenuTable::definirJanela<frmConcilCons>(QStringLiteral("frmConcilCons"));
}
