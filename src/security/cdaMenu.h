/*
 * Declares the menu operations, which share nothing between calls but the connection pointer.
 */
#pragma once
// Data class of the menus.
#include "data_access/cConexaoSQL.h"
#include <QString>

class cdaMenu {
public:
    explicit cdaMenu(cConexaoSQL* conexao = nullptr) : conexao_(conexao) {}
    odbc::Recordset Incluir(const QString& sCODIGO, const QString& sDescricao, const QString& sUsuario);
    odbc::Recordset Alterar(const QString& sCODIGO, const QString& sDescricao, const QString& sDataHoraAltr,
                      const QString& sUsuario);
    odbc::Recordset Consultar(const QString& sCODIGO = {});
    odbc::Recordset Excluir(const QString& sCODIGO, const QString& sDataHoraAltr);

private:
    // Borrowed, not deleted here, so it must outlive this object; when null, each call makes its
    // own connection.
    cConexaoSQL* conexao_;
};
