#pragma once
// Data class of the options granted to a profile in a system.
#include "data_access/cConexaoSQL.h"
#include <QString>

class cdaOpcaoMenuPerfil {
public:
    explicit cdaOpcaoMenuPerfil(cConexaoSQL* conexao = nullptr) : conexao_(conexao) {}

    Recordset Incluir(const QString& sCodigo_Opcao_Menu, const QString& sCodigo_Perfil,
                      const QString& sNumero_Versao, const QString& sData_Inicio_Validade,
                      const QString& sSistema, const QString& sUsuario = {});
    Recordset Alterar(const QString& sCodigo_Opcao_Menu, const QString& sCodigo_Perfil,
                      const QString& sNumero_Versao, const QString& sData_Inicio_Validade,
                      const QString& sDataHoraAltr, const QString& sSistema,
                      const QString& sUsuario = {});
    Recordset Consultar(const QString& sCodigo_Opcao_Menu = {}, const QString& sCodigo_Perfil = {},
                        const QString& sSistema = {});
    Recordset Excluir(const QString& sCodigo_Opcao_Menu, const QString& sCodigo_Perfil,
                      const QString& sDataHoraAltr, const QString& sSistema);
    Recordset ConsultarRelacionamento(const QString& sCodigo_Perfil, const QString& sSistema);

private:
    cConexaoSQL* conexao_;
};
