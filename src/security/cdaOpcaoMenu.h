#pragma once
// Data class of the menu options: one procedure call text per operation, on the
// access-control base.
#include "data_access/cConexaoSQL.h"
#include <QString>

class cdaOpcaoMenu {
public:
    explicit cdaOpcaoMenu(cConexaoSQL* conexao = nullptr) : conexao_(conexao) {}

    // The fields in the data order: code, parent, explanation, access description, enabled,
    // module, separator, sequence, shortcut key, modifier, program, new window, width, height,
    // tooltip, registry maintenance, registry kind, version, start of validity.
    Recordset Incluir(const QString& sCodigo_Opcao_Menu, const QString& sOpcao_Menu_Pai,
                      const QString& sExplicacao_Menu, const QString& sDescricao_Acesso,
                      const QString& sInd_Habilitado, const QString& sInd_Modulo_V2U = {},
                      const QString& sSeparador = {}, const QString& sSequencial_Opcao_Menu = {},
                      const QString& sTecla_Atalho = {}, const QString& sTecla_Modificador = {},
                      const QString& sPrograma = {}, const QString& sInd_Abrir_Nova_Janela = {},
                      const QString& sLargura_Janela = {}, const QString& sAltura_Janela = {},
                      const QString& sTooltip = {}, const QString& sManutencao_Cadastro = {},
                      const QString& sInd_Tipo_Cadastro = {}, const QString& sNumero_Versao = {},
                      const QString& sData_Inicio_Validade = {}, const QString& sUsuario = {});
    Recordset Alterar(const QString& sCodigo_Opcao_Menu, const QString& sOpcao_Menu_Pai,
                      const QString& sExplicacao_Menu, const QString& sDescricao_Acesso,
                      const QString& sInd_Habilitado, const QString& sInd_Modulo_V2U = {},
                      const QString& sSeparador = {}, const QString& sSequencial_Opcao_Menu = {},
                      const QString& sTecla_Atalho = {}, const QString& sTecla_Modificador = {},
                      const QString& sPrograma = {}, const QString& sInd_Abrir_Nova_Janela = {},
                      const QString& sLargura_Janela = {}, const QString& sAltura_Janela = {},
                      const QString& sTooltip = {}, const QString& sManutencao_Cadastro = {},
                      const QString& sInd_Tipo_Cadastro = {}, const QString& sNumero_Versao = {},
                      const QString& sData_Inicio_Validade = {}, const QString& sDataHoraAltr = {},
                      const QString& sUsuario = {});
    Recordset Consultar(const QString& sCodigo_Opcao_Menu = {});
    Recordset Excluir(const QString& sCodigo_Opcao_Menu, const QString& sDataHoraAltr);
    Recordset ConsultarNivel(const QString& sPerfil, const QString& sCodigo_Opcao_Menu,
                             const QString& sPais);

private:
    cConexaoSQL* conexao_;
};
