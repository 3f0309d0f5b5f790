#pragma once
// Business class of the options granted to a profile in a system.
#include "data_access/cConexaoSQL.h"
#include <QString>

class cneOpcaoMenuPerfil {
public:
    // With a connection object every call runs on it: the profile registry saves a profile
    // and its grants as one unit.
    explicit cneOpcaoMenuPerfil(cConexaoSQL* conexao = nullptr) : conexao_(conexao) {}

    Recordset Incluir(const QString& sCodigo_Opcao_Menu, const QString& sCodigo_Perfil,
                      const QString& sNumero_Versao, const QString& sData_Inicio_Validade,
                      const QString& sSistema, const QString& sUsuario = {});
    Recordset Alterar(const QString& sCodigo_Opcao_Menu, const QString& sCodigo_Perfil,
                      const QString& sNumero_Versao, const QString& sData_Inicio_Validade,
                      const QString& sDataHoraAltr, const QString& sSistema, const QString& sUsuario);
    Recordset Consultar(const QString& sCodigo_Opcao_Menu = {}, const QString& sCodigo_Perfil = {},
                        const QString& sSistema = {});
    // Raises 51052 when there is nothing to delete (no such grant and no stamp given), so
    // that a caller never takes a deletion that was not sent for one that was made.
    Recordset Excluir(const QString& sCodigo_Opcao_Menu, const QString& sCodigo_Perfil,
                      const QString& sSistema = {}, const QString& sDataHoraAltr = {});
    // Includes or changes; returns no recordset (a closed one).
    Recordset Manter(const QString& sCodigo_Opcao_Menu, const QString& sCodigo_Perfil,
                     const QString& sSistema, const QString& sNumero_Versao = {},
                     const QString& sData_Inicio_Validade = {}, const QString& sDataHoraAltr = {},
                     const QString& sUsuario = {});
    Recordset ConsultarRelacionamento(const QString& sCodigo_Perfil, const QString& sSistema = {});

private:
    cConexaoSQL* conexao_;
};
