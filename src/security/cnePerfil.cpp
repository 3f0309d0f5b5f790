#include "security/cnePerfil.h"
#include "security/SegurancaComum.h"
#include "security/cdaPerfil.h"

using seguranca::recusar;
using seguranca::temLinha;
using seguranca::vazio;

namespace {
const QString kStamp = QStringLiteral("data_hora_altr");
}

void cnePerfil::conferir(const QString& sCODIGO, const QString& sDescricao, const QString& sUsuario,
                         const QString& fonte) {
    if (vazio(sCODIGO)) recusar(51000, fonte, QStringLiteral("Código do perfil não informado."));
    if (vazio(sDescricao)) recusar(51001, fonte, QStringLiteral("Descrição do perfil não informada."));
    if (vazio(sUsuario)) recusar(51002, fonte, QStringLiteral("Usuário não informado."));
}

Recordset cnePerfil::lerPerfil(cdaPerfil& da, const QString& sCODIGO, const QString& fonte) {
    Recordset rs = da.Consultar(sCODIGO);
    if (!rs.isOpen()) recusar(51007, fonte, QStringLiteral("A consulta do perfil não retornou dados."));
    if (!temLinha(rs)) recusar(51006, fonte, QStringLiteral("Perfil não encontrado."));
    return rs;
}

Recordset cnePerfil::Incluir(const QString& sCODIGO, const QString& sDescricao, const QString& sUsuario,
                             const QString& sNivelSup, const QString& sNumeroVersao,
                             const QString& sDataInicioValidade) {
    cdaPerfil da(conexao_);
    conferir(sCODIGO, sDescricao, sUsuario, QStringLiteral("cnePerfil.Incluir"));
    return da.Incluir(sCODIGO, sDescricao, sUsuario, sNivelSup, sNumeroVersao, sDataInicioValidade);
}

Recordset cnePerfil::Alterar(const QString& sCODIGO, const QString& sDescricao, const QString& sUsuario,
                             const QString& sNivelSup, const QString& sNumeroVersao,
                             const QString& sDataInicioValidade, const QString& sDataHoraAltr) {
    const QString fonte = QStringLiteral("neKDWSuporte.cnePerfil.Alterar");
    cdaPerfil da(conexao_);
    conferir(sCODIGO, sDescricao, sUsuario, fonte);
    const Recordset rs = lerPerfil(da, sCODIGO, fonte);
    return da.Alterar(sCODIGO, sDescricao, seguranca::stampParaEnviar(sDataHoraAltr, rs, kStamp, fonte),
                      sUsuario, sNivelSup, sNumeroVersao, sDataInicioValidade);
}

Recordset cnePerfil::Consultar(const QString& sCODIGO) { return cdaPerfil(conexao_).Consultar(sCODIGO); }

Recordset cnePerfil::Excluir(const QString& sCODIGO, const QString& sDataHoraAltr) {
    const QString fonte = QStringLiteral("neKDWSuporte.cnePerfil.Excluir");
    cdaPerfil da(conexao_);
    if (vazio(sCODIGO)) recusar(51000, fonte, QStringLiteral("Código do perfil não informado."));
    const Recordset rs = lerPerfil(da, sCODIGO, fonte);
    return da.Excluir(sCODIGO, seguranca::stampParaEnviar(sDataHoraAltr, rs, kStamp, fonte));
}

bool cnePerfil::Relacao_Entre_Perfis(const QString& sCodPerfilSup, const QString& sCodPerfilBase) {
    QStringList visitados;
    return relacao(sCodPerfilSup, sCodPerfilBase, visitados);
}

bool cnePerfil::relacao(const QString& sup, const QString& base, QStringList& visitados) {
    const QString fonte = QStringLiteral("cnePerfil.Relacao_Entre_Perfis");
    if (vazio(sup)) recusar(51004, fonte, QStringLiteral("Código do perfil superior não informado."));
    if (vazio(base)) recusar(51005, fonte, QStringLiteral("Código do perfil base não informado."));
    if (sup.trimmed() == base.trimmed()) return true;
    // A cycle among the stored superiors: answer as if the base were met, so that no change
    // builds on an unsound tree.
    if (visitados.contains(sup.trimmed())) return true;
    visitados << sup.trimmed();
    cdaPerfil da(conexao_);
    const Recordset rs = lerPerfil(da, sup, fonte);
    if (rs.isNull(QStringLiteral("Codigo_Perfil_Superior"))) return false;
    const QString acima = rs.value(QStringLiteral("Codigo_Perfil_Superior")).toString();
    if (acima.trimmed() == base.trimmed()) return true;
    return relacao(acima, base, visitados);
}

Recordset cnePerfil::Manter(const QString& sCODIGO, const QString& sDescricao, const QString& sUsuario,
                            const QString& sNivelSup, const QString& sNumeroVersao,
                            const QString& sDataInicioValidade, const QString& sDataHoraAltr) {
    const QString fonte = QStringLiteral("neKDWSuporte.cnePerfil.Manter");
    cdaPerfil da(conexao_);
    conferir(sCODIGO, sDescricao, sUsuario, fonte);
    QString sup;
    if (!vazio(sNivelSup)) {
        if (Relacao_Entre_Perfis(sNivelSup.trimmed(), sCODIGO.trimmed()))
            recusar(51008, fonte,
                    QStringLiteral("O perfil superior não pode ser o próprio perfil nem um perfil abaixo dele."));
        sup = sNivelSup;
    }
    const Recordset rs = da.Consultar(sCODIGO);
    if (!rs.isOpen()) recusar(51007, fonte, QStringLiteral("A consulta do perfil não retornou dados."));
    if (!temLinha(rs)) return da.Incluir(sCODIGO, sDescricao, sUsuario, sup, sNumeroVersao, sDataInicioValidade);
    return da.Alterar(sCODIGO, sDescricao, seguranca::stampParaEnviar(sDataHoraAltr, rs, kStamp, fonte),
                      sUsuario, sup, sNumeroVersao, sDataInicioValidade);
}
