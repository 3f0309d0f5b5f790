#pragma once
// Data class of the menu options: one procedure call text per operation, on the
// access-control base.
#include "data_access/cConexaoSQL.h"
#include <QString>

// A menu option's values, named as the procedures take them. The business and the data
// classes order the fields differently; as one record no call can swap two of them.
struct tRegistroOpcaoMenu {
    QString sCodigo_Opcao_Menu, sOpcao_Menu_Pai, sExplicacao_Menu, sDescricao_Acesso, sInd_Habilitado,
        sInd_Modulo_V2U, sSeparador, sSequencial_Opcao_Menu, sTecla_Atalho, sTecla_Modificador, sPrograma,
        sInd_Abrir_Nova_Janela, sLargura_Janela, sAltura_Janela, sTooltip, sManutencao_Cadastro,
        sInd_Tipo_Cadastro, sNumero_Versao, sData_Inicio_Validade;
    QString sDataHoraAltr;   // change only: the stamp of the row as the caller read it
    QString sUsuario;        // who writes it (the inclusion and the change)
};

class cdaOpcaoMenu {
public:
    explicit cdaOpcaoMenu(cConexaoSQL* conexao = nullptr) : conexao_(conexao) {}

    odbc::Recordset Incluir(const tRegistroOpcaoMenu& r);
    odbc::Recordset Alterar(const tRegistroOpcaoMenu& r);
    odbc::Recordset Consultar(const QString& sCodigo_Opcao_Menu = {});
    odbc::Recordset Excluir(const QString& sCodigo_Opcao_Menu, const QString& sDataHoraAltr);
    odbc::Recordset ConsultarNivel(const QString& sPerfil, const QString& sCodigo_Opcao_Menu,
                             const QString& sPais);

private:
    cConexaoSQL* conexao_;
};
