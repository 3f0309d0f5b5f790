/*
 * Ties the name frmSaldoEmAberto to a factory that creates the window under a given parent.
 */
#include "receivables/RegistroConsultas.h"

#include "receivables/frmSaldoEmAberto.h"
#include "shell/MenuTable.h"

void registrarJanelasConsultas() {
    MenuTable::registrar(QStringLiteral("frmSaldoEmAberto"), [](QWidget* pai) { return new frmSaldoEmAberto(pai); });
}
