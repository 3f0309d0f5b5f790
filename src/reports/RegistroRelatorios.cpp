/*
 * Registers a factory that builds a new frmRelat under the given parent.
 */
#include "reports/RegistroRelatorios.h"
#include "reports/frmRelat.h"
#include "shell/MenuTable.h"

void registrarJanelasRelatorios() {
    MenuTable::registrar(QStringLiteral("frmRelat"), [](QWidget* pai) { return new frmRelat(pai); });
}
