/*
 * Registers the menu option, profile and user windows in MenuTable, each under a name spelled like
 * its class.
 */
#include "security_admin/MenuWindows.h"

#include "security_admin/Seguranca.h"
#include "shell/MenuTable.h"

void security_admin::addMenuWindows() {
    MenuTable::definirJanela<frm_Cad_Opcao_Menu_1>(QStringLiteral("frm_Cad_Opcao_Menu_1"));
    MenuTable::definirJanela<frm_Cad_Perfis_1>(QStringLiteral("frm_Cad_Perfis_1"));
    MenuTable::definirJanela<frm_Cad_Users_1>(QStringLiteral("frm_Cad_Users_1"));
}
