/*
 * Declares a thin layer over the menu data class that holds nothing but the connection, so an
 * object can be made for a single call.
 */
#pragma once
// Business class of the menus: passes the maintenance calls on; the page builders are empty.
#include "data_access/cConexaoSQL.h"
#include <QString>

class cneMenu {
public:
    explicit cneMenu(cConexaoSQL* conexao = nullptr) : conexao_(conexao) {}
    odbc::Recordset Incluir(const QString& sCODIGO, const QString& sDescricao, const QString& sUsuario);
    odbc::Recordset Alterar(const QString& sCODIGO, const QString& sDescricao, const QString& sDataHoraAltr,
                      const QString& sUsuario);
    odbc::Recordset Consultar(const QString& sCODIGO = {});
    odbc::Recordset Excluir(const QString& sCODIGO, const QString& sDataHoraAltr);
    // Static, like the page builders, because it needs no connection.
    static QString InitMenu();
    static QString HtmlMenu(const QString& sPerfil, const QString& sCodigo_Opcao_Menu,
                            const QString& sNivel, const QString& sMenusAbertos);
    static QString HtmlMenuSuspenso(const QString& sPerfil, const QString& sCodigo_Opcao_Menu,
                                    const QString& sNivel, const QString& sMenusAbertos);

private:
    // Handed to each data object and not deleted here; the caller keeps a given connection alive
    // during the calls.
    cConexaoSQL* conexao_;
};
