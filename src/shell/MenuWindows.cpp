#include "shell/MenuWindows.h"

#include "shell/MenuTable.h"
#include "shell/frmAbout.h"
#include "shell/frmAltSenha.h"

void shell::addMenuWindows() {
    if (!MenuTable::construida(QStringLiteral("frmAltSenha"))) MenuTable::definirJanela<frmAltSenha>(QStringLiteral("frmAltSenha"));
    if (!MenuTable::construida(QStringLiteral("frmAbout"))) MenuTable::definirJanela<frmAbout>(QStringLiteral("frmAbout"));
}
