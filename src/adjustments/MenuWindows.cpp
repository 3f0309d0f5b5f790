/*
 * Registers the adjustment inquiry window with the menu table by name.
 */
#include "adjustments/MenuWindows.h"

#include "adjustments/frmAjustesCons.h"
#include "shell/MenuTable.h"

void adjustments::addMenuWindows() {
    MenuTable::definirJanela<frmAjustesCons>(QStringLiteral("frmAjustesCons"));
}
