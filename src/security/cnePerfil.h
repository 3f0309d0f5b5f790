#pragma once
// Business class of the profiles: checks, and the tree of superior profiles kept free of cycles.
#include "data_access/cConexaoSQL.h"
#include "security/cdaPerfil.h"
#include <QString>
#include <QStringList>

class cnePerfil {
public:
    // With a connection object every call runs on it (the caller's transaction).
    explicit cnePerfil(cConexaoSQL* conexao = nullptr) : conexao_(conexao) {}

    odbc::Recordset Incluir(const tRegistroPerfil& r);
    // The stamp the caller read is sent when he gives one; only a blank one is read first.
    odbc::Recordset Alterar(const tRegistroPerfil& r);
    odbc::Recordset Consultar(const QString& sCODIGO = {});
    odbc::Recordset Excluir(const QString& sCODIGO, const QString& sDataHoraAltr = {});
    bool Relacao_Entre_Perfis(const QString& sCodPerfilSup, const QString& sCodPerfilBase);
    odbc::Recordset Manter(const tRegistroPerfil& r);

private:
    cConexaoSQL* conexao_;
    odbc::Recordset lerPerfil(class cdaPerfil& da, const QString& sCODIGO, const QString& fonte);
    bool relacao(const QString& sup, const QString& base, QStringList& visitados);
    void conferir(const tRegistroPerfil& r, const QString& fonte);
};
