#pragma once
// Business class of the options granted to a profile in a system.
#include "data_access/cConexaoSQL.h"
#include "security/cdaOpcaoMenuPerfil.h"
#include <QString>

class cneOpcaoMenuPerfil {
public:
    // With a connection object every call runs on it: the profile registry saves a profile
    // and its grants as one unit.
    explicit cneOpcaoMenuPerfil(cConexaoSQL* conexao = nullptr) : conexao_(conexao) {}

    odbc::Recordset Incluir(const tRegistroOpcaoMenuPerfil& r);
    odbc::Recordset Alterar(const tRegistroOpcaoMenuPerfil& r);
    odbc::Recordset Consultar(const QString& sCodigo_Opcao_Menu = {}, const QString& sCodigo_Perfil = {},
                        const QString& sSistema = {});
    // Raises 51052 when there is nothing to delete (no such grant and no stamp given), so
    // that a caller never takes a deletion that was not sent for one that was made.
    odbc::Recordset Excluir(const QString& sCodigo_Opcao_Menu, const QString& sCodigo_Perfil,
                      const QString& sSistema = {}, const QString& sDataHoraAltr = {});
    // Includes or changes; returns no recordset (a closed one). A blank version becomes "1.0",
    // a blank start today; a blank stamp is taken from the stored row.
    odbc::Recordset Manter(const tRegistroOpcaoMenuPerfil& r);
    odbc::Recordset ConsultarRelacionamento(const QString& sCodigo_Perfil, const QString& sSistema = {});

private:
    cConexaoSQL* conexao_;
};
