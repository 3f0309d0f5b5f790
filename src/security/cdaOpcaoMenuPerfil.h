#pragma once
// Data class of the options granted to a profile in a system.
#include "data_access/cConexaoSQL.h"
#include <QString>

// A grant's values, named as the procedures take them. The business class's methods used to
// take them in two orders; as one record no call can swap two of them.
struct tRegistroOpcaoMenuPerfil {
    QString sCodigo_Opcao_Menu, sCodigo_Perfil, sSistema, sNumero_Versao, sData_Inicio_Validade;
    QString sDataHoraAltr;   // change only: the stamp of the row as the caller read it
    QString sUsuario;
};

class cdaOpcaoMenuPerfil {
public:
    explicit cdaOpcaoMenuPerfil(cConexaoSQL* conexao = nullptr) : conexao_(conexao) {}

    odbc::Recordset Incluir(const tRegistroOpcaoMenuPerfil& r);
    odbc::Recordset Alterar(const tRegistroOpcaoMenuPerfil& r);
    odbc::Recordset Consultar(const QString& sCodigo_Opcao_Menu = {}, const QString& sCodigo_Perfil = {},
                        const QString& sSistema = {});
    odbc::Recordset Excluir(const QString& sCodigo_Opcao_Menu, const QString& sCodigo_Perfil,
                      const QString& sDataHoraAltr, const QString& sSistema);
    odbc::Recordset ConsultarRelacionamento(const QString& sCodigo_Perfil, const QString& sSistema);

private:
    cConexaoSQL* conexao_;
};
