#pragma once
// Business class of the profiles: checks, and the tree of superior profiles kept free of cycles.
#include "data_access/cConexaoSQL.h"
#include <QString>
#include <QStringList>

class cnePerfil {
public:
    // With a connection object every call runs on it (the caller's transaction).
    explicit cnePerfil(cConexaoSQL* conexao = nullptr) : conexao_(conexao) {}

    Recordset Incluir(const QString& sCODIGO, const QString& sDescricao, const QString& sUsuario,
                      const QString& sNivelSup = {}, const QString& sNumeroVersao = {},
                      const QString& sDataInicioValidade = {});
    // The stamp the caller read is sent when he gives one; only a blank one is read first.
    Recordset Alterar(const QString& sCODIGO, const QString& sDescricao, const QString& sUsuario,
                      const QString& sNivelSup = {}, const QString& sNumeroVersao = {},
                      const QString& sDataInicioValidade = {}, const QString& sDataHoraAltr = {});
    Recordset Consultar(const QString& sCODIGO = {});
    Recordset Excluir(const QString& sCODIGO, const QString& sDataHoraAltr = {});
    bool Relacao_Entre_Perfis(const QString& sCodPerfilSup, const QString& sCodPerfilBase);
    Recordset Manter(const QString& sCODIGO, const QString& sDescricao, const QString& sUsuario,
                     const QString& sNivelSup = {}, const QString& sNumeroVersao = {},
                     const QString& sDataInicioValidade = {}, const QString& sDataHoraAltr = {});

private:
    cConexaoSQL* conexao_;
    Recordset lerPerfil(class cdaPerfil& da, const QString& sCODIGO, const QString& fonte);
    bool relacao(const QString& sup, const QString& base, QStringList& visitados);
    void conferir(const QString& sCODIGO, const QString& sDescricao, const QString& sUsuario,
                  const QString& fonte);
};
