/*
 * Registers five window classes with the menu table, each under a text key spelled like its class.
 * The keys are plain strings, so renaming a class does not change its key and the compiler notices
 * no mismatch.
 */
#include "reconciliation/MenuWindows.h"

#include "reconciliation/frmAuditor.h"
#include "reconciliation/frmConcilCons.h"
#include "reconciliation/frmConcilManualCons.h"
#include "reconciliation/frmConsConcilManual.h"
#include "reconciliation/frmConcilConsLote.h"
#include "shell/MenuTable.h"

void reconciliation::addMenuWindows() {
    MenuTable::definirJanela<frmConcilCons>(QStringLiteral("frmConcilCons"));
    MenuTable::definirJanela<frmConcilConsLote>(QStringLiteral("frmConcilConsLote"));
    MenuTable::definirJanela<frmAuditor>(QStringLiteral("frmAuditor"));
    MenuTable::definirJanela<frmConsConcilManual>(QStringLiteral("frmConsConcilManual"));
    MenuTable::definirJanela<frmConcilManualCons>(QStringLiteral("frmConcilManualCons"));
}
