#pragma once
// Data class of the profiles.
#include "data_access/cConexaoSQL.h"
#include <QString>

class cdaPerfil {
public:
    explicit cdaPerfil(cConexaoSQL* conexao = nullptr) : conexao_(conexao) {}

    Recordset Incluir(const QString& sCODIGO, const QString& sDescricao, const QString& sUsuario,
                      const QString& sNivelSup = {}, const QString& sNumeroVersao = {},
                      const QString& sDataInicioValidade = {});
    // The stamp comes before the user here.
    Recordset Alterar(const QString& sCODIGO, const QString& sDescricao, const QString& sDataHoraAltr,
                      const QString& sUsuario, const QString& sNivelSup = {},
                      const QString& sNumeroVersao = {}, const QString& sDataInicioValidade = {});
    Recordset Consultar(const QString& sCODIGO = {});
    Recordset Excluir(const QString& sCODIGO, const QString& sDataHoraAltr);

private:
    cConexaoSQL* conexao_;
};
