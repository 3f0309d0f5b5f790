#include "reconciliation/MenuWindows.h"

#include "reconciliation/frmConcilCons.h"
#include "reconciliation/frmConcilManualCons.h"
#include "reconciliation/frmConsConcilManual.h"
#include "shell/MenuTable.h"

void reconciliation::addMenuWindows() {
    MenuTable::definirJanela<frmConcilCons>(QStringLiteral("frmConcilCons"));
    MenuTable::definirJanela<frmConsConcilManual>(QStringLiteral("frmConsConcilManual"));
    MenuTable::definirJanela<frmConcilManualCons>(QStringLiteral("frmConcilManualCons"));
}
