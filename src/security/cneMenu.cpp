/*
 * Forwards each maintenance call to a temporary cdaMenu built on the same connection and returns
 * its result unchanged. No check is made here on codes, descriptions or stamps. The starting list
 * of open menus comes from cneOpcaoMenu, and the two page builders return an empty string whatever
 * they are given.
 */
#include "security/cneMenu.h"
#include "security/cdaMenu.h"
#include "security/cneOpcaoMenu.h"

using odbc::Recordset;

Recordset cneMenu::Incluir(const QString& sCODIGO, const QString& sDescricao, const QString& sUsuario) {
    return cdaMenu(conexao_).Incluir(sCODIGO, sDescricao, sUsuario);
}
Recordset cneMenu::Alterar(const QString& sCODIGO, const QString& sDescricao, const QString& sDataHoraAltr,
                           const QString& sUsuario) {
    return cdaMenu(conexao_).Alterar(sCODIGO, sDescricao, sDataHoraAltr, sUsuario);
}
Recordset cneMenu::Consultar(const QString& sCODIGO) { return cdaMenu(conexao_).Consultar(sCODIGO); }
Recordset cneMenu::Excluir(const QString& sCODIGO, const QString& sDataHoraAltr) {
    return cdaMenu(conexao_).Excluir(sCODIGO, sDataHoraAltr);
}
// Delegated so that the list's format is defined in one place.
QString cneMenu::InitMenu() { return cneOpcaoMenu::InitMenu(); }
// The option class builds the menu tree; these pages are left empty.
QString cneMenu::HtmlMenu(const QString&, const QString&, const QString&, const QString&) { return {}; }
QString cneMenu::HtmlMenuSuspenso(const QString&, const QString&, const QString&, const QString&) { return {}; }
