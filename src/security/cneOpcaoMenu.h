#pragma once
// Business class of the menu options: checks, the tree kept free of cycles, include or
// change, and the menu tree and page helpers of a web page of menus.
#include "data_access/cConexaoSQL.h"
#include <QList>
#include <QString>
#include <QStringList>

class cneOpcaoMenu {
public:
    // With a connection object every call runs on it (the caller's transaction); without,
    // each data call opens a connection of its own.
    explicit cneOpcaoMenu(cConexaoSQL* conexao = nullptr) : conexao_(conexao) {}

    // The fields in the business order: code, parent, explanation, access description,
    // enabled, sequence, module, separator, shortcut key, modifier, program, new window,
    // width, height, tooltip, registry maintenance, registry kind, version, start of validity.
    Recordset Incluir(const QString& sCodigo_Opcao_Menu, const QString& sOpcao_Menu_Pai,
                      const QString& sExplicacao_Menu, const QString& sDescricao_Acesso,
                      const QString& sInd_Habilitado, const QString& sSequencial_Opcao_Menu,
                      const QString& sInd_Modulo_V2U = {}, const QString& sSeparador = {},
                      const QString& sTecla_Atalho = {}, const QString& sTecla_Modificador = {},
                      const QString& sPrograma = {}, const QString& sInd_Abrir_Nova_Janela = {},
                      const QString& sLargura_Janela = {}, const QString& sAltura_Janela = {},
                      const QString& sTooltip = {}, const QString& sManutencao_Cadastro = {},
                      const QString& sInd_Tipo_Cadastro = {}, const QString& sNumero_Versao = {},
                      const QString& sData_Inicio_Validade = {}, const QString& sUsuario = {});
    Recordset Alterar(const QString& sCodigo_Opcao_Menu, const QString& sOpcao_Menu_Pai,
                      const QString& sExplicacao_Menu, const QString& sDescricao_Acesso,
                      const QString& sInd_Habilitado, const QString& sSequencial_Opcao_Menu,
                      const QString& sInd_Modulo_V2U = {}, const QString& sSeparador = {},
                      const QString& sTecla_Atalho = {}, const QString& sTecla_Modificador = {},
                      const QString& sPrograma = {}, const QString& sInd_Abrir_Nova_Janela = {},
                      const QString& sLargura_Janela = {}, const QString& sAltura_Janela = {},
                      const QString& sTooltip = {}, const QString& sManutencao_Cadastro = {},
                      const QString& sInd_Tipo_Cadastro = {}, const QString& sNumero_Versao = {},
                      const QString& sData_Inicio_Validade = {}, const QString& sDataHoraAltr = {},
                      const QString& sUsuario = {});
    Recordset Consultar(const QString& sCodigo_Opcao_Menu = {});
    // The stamp the caller read is sent when he gives one; only a blank one is read first.
    Recordset Excluir(const QString& sCodigo_Opcao_Menu, const QString& sDataHoraAltr);
    bool Relacao_Entre_Menus(const QString& sCodOpcaoMenuSup, const QString& sCodOpcaoMenuBase);
    Recordset Manter(const QString& sCodigo_Opcao_Menu, const QString& sOpcao_Menu_Pai,
                     const QString& sExplicacao_Menu, const QString& sDescricao_Acesso,
                     const QString& sInd_Habilitado, const QString& sSequencial_Opcao_Menu,
                     const QString& sInd_Modulo_V2U = {}, const QString& sSeparador = {},
                     const QString& sTecla_Atalho = {}, const QString& sTecla_Modificador = {},
                     const QString& sPrograma = {}, const QString& sInd_Abrir_Nova_Janela = {},
                     const QString& sLargura_Janela = {}, const QString& sAltura_Janela = {},
                     const QString& sTooltip = {}, const QString& sManutencao_Cadastro = {},
                     const QString& sInd_Tipo_Cadastro = {}, const QString& sNumero_Versao = {},
                     const QString& sData_Inicio_Validade = {}, const QString& sDataHoraAltr = {},
                     const QString& sUsuario = {});
    Recordset ConsultarNivel(const QString& sPerfil, const QString& sCodigo_Opcao_Menu,
                             const QString& sMenusAbertos);

    // ---- menu tree and page helpers
    // Rows of four texts: level, explanation, access description, option code; the last row
    // is a spare of four empty texts, and a tree without options is the one row "0","","","".
    using tTabelaMenu = QList<QStringList>;
    tTabelaMenu MontaMenu(const QString& sPerfil, const QString& sCodigo_Opcao_Menu,
                          const QString& Nivel, const QString& sMenusAbertos);
    static QString InitMenu();
    static QString AddMenu(const QString& sCodigo_Opcao_Menu, const QString& sMenusAbertos);
    static QString DeleteMenu(const QString& sCodigo_Opcao_Menu, const QString& sMenusAbertos);
    static QString SwitchMenu(const QString& sCodigo_Opcao_Menu, const QString& sMenusAbertos);
    QString fnMontarPerfilSuperior(const QString& sMenuSup = {});
    QString fnMontarConsulta(const QString& sLargura = QStringLiteral("55%"), bool bPixel = true);
    QString InitMenu2(const QString& sPerfil);

private:
    cConexaoSQL* conexao_;
    bool relacao(const QString& sup, const QString& base, QStringList& visitados);
    tTabelaMenu montaMenu(const QString& sPerfil, const QString& codigo, const QString& Nivel,
                          const QString& sMenusAbertos, int profundidade);
};
