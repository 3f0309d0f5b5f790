#include "reports/MenuWindows.h"

#include "reports/frmRelat.h"
#include "shell/MenuTable.h"

void reports::addMenuWindows() {
    MenuTable::definirJanela<frmRelat>(QStringLiteral("frmRelat"));
}
