#pragma once
// Business class of the user records: required fields, defaults, include or change.
#include "security/cdaUsuario.h"

class cneUsuario {
public:
    explicit cneUsuario(cConexaoSQL* conexao = nullptr) : conexao_(conexao) {}

    odbc::Recordset Consultar(const QString& sUsuario = {}, const QString& sSenha = {});
    odbc::Recordset ConsultarCodigo(const QString& sCodUsuario = {});
    qint32 Validar(const QString& sUsuario, const QString& sSenha);
    odbc::Recordset Incluir(tRegistroUsuario r, const QString& sUsuario = {});
    odbc::Recordset Alterar(tRegistroUsuario r, const QString& sDataHoraAltr = {}, const QString& sUsuario = {});
    odbc::Recordset Excluir(const QString& sCodigo_Usuario, const QString& sDataHoraAltr);
    // Includes or changes; returns no recordset (a closed one). The stamp the caller read is
    // sent when he gives one; only a blank one is taken from the stored row.
    odbc::Recordset Manter(tRegistroUsuario r, const QString& sDataHoraAltr = {}, const QString& sUsuario = {});
    odbc::Recordset fnConsultarUsuarioCodigo(const QString& sCODIGO);

private:
    cConexaoSQL* conexao_;
};
