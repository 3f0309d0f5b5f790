/*
 * Registers the factories of frmAltSenha and frmAbout under the names their menu rows use.
 */
#include "shell/MenuWindows.h"

#include "shell/MenuTable.h"
#include "shell/frmAbout.h"
#include "shell/frmAltSenha.h"

void shell::addMenuWindows() {
    MenuTable::definirJanela<frmAltSenha>(QStringLiteral("frmAltSenha"));
    MenuTable::definirJanela<frmAbout>(QStringLiteral("frmAbout"));
}
