#pragma once
// Data class of the profiles.
#include "data_access/cConexaoSQL.h"
#include <QString>

// A profile's values, named as the procedures take them. The business and data classes
// order them differently; as one record no call can swap two of them.
struct tRegistroPerfil {
    QString sCODIGO, sDescricao, sUsuario, sNivelSup, sNumeroVersao, sDataInicioValidade;
    QString sDataHoraAltr;   // change only: the stamp of the row as the caller read it
};

class cdaPerfil {
public:
    explicit cdaPerfil(cConexaoSQL* conexao = nullptr) : conexao_(conexao) {}

    odbc::Recordset Incluir(const tRegistroPerfil& r);
    odbc::Recordset Alterar(const tRegistroPerfil& r);
    odbc::Recordset Consultar(const QString& sCODIGO = {});
    odbc::Recordset Excluir(const QString& sCODIGO, const QString& sDataHoraAltr);

private:
    cConexaoSQL* conexao_;
};
