/*
 * Checks profile records and passes them to cdaPerfil on the connection given at construction.
 * Alterar and Excluir first read the stored row, both for its stamp and to refuse an absent
 * profile. Manter checks the proposed superior against the stored tree, then includes or changes
 * depending on whether the row exists. The code after each recusar counts on that call not
 * returning.
 */
#include "security/cnePerfil.h"
#include "security/SegurancaComum.h"
#include "security/cdaPerfil.h"

using odbc::Recordset;

using seguranca::recusar;
using seguranca::temLinha;
using seguranca::vazio;

namespace {
const QString kStamp = QStringLiteral("data_hora_altr");
}

void cnePerfil::conferir(const tRegistroPerfil& r, const QString& fonte) {
    if (vazio(r.sCODIGO)) recusar(errnum::profile::kCodeBlank, fonte, QStringLiteral("Código do perfil não informado."));
    if (vazio(r.sDescricao)) recusar(errnum::profile::kDescriptionBlank, fonte, QStringLiteral("Descrição do perfil não informada."));
    if (vazio(r.sUsuario)) recusar(errnum::profile::kUserBlank, fonte, QStringLiteral("Usuário não informado."));
}

// A closed recordset and one without rows are refused with different errors, so a failed read is
// not reported as an absent profile.
Recordset cnePerfil::lerPerfil(cdaPerfil& da, const QString& sCODIGO, const QString& fonte) {
    Recordset rs = da.Consultar(sCODIGO);
    if (!rs.isOpen()) recusar(errnum::profile::kReadFailed, fonte, QStringLiteral("A consulta do perfil não retornou dados."));
    if (!temLinha(rs)) recusar(errnum::profile::kNotFound, fonte, QStringLiteral("Perfil não encontrado."));
    return rs;
}

Recordset cnePerfil::Incluir(const tRegistroPerfil& r) {
    cdaPerfil da(conexao_);
    conferir(r, QStringLiteral("cnePerfil.Incluir"));
    return da.Incluir(r);
}

Recordset cnePerfil::Alterar(const tRegistroPerfil& r) {
    const QString fonte = QStringLiteral("neKDWSuporte.cnePerfil.Alterar");
    cdaPerfil da(conexao_);
    conferir(r, fonte);
    const Recordset rs = lerPerfil(da, r.sCODIGO, fonte);
    tRegistroPerfil enviado = r;
    enviado.sDataHoraAltr = seguranca::stampParaEnviar(r.sDataHoraAltr, rs, kStamp, fonte);
    return da.Alterar(enviado);
}

Recordset cnePerfil::Consultar(const QString& sCODIGO) { return cdaPerfil(conexao_).Consultar(sCODIGO); }

Recordset cnePerfil::Excluir(const QString& sCODIGO, const QString& sDataHoraAltr) {
    const QString fonte = QStringLiteral("neKDWSuporte.cnePerfil.Excluir");
    cdaPerfil da(conexao_);
    // Consultar takes a blank code by default, so a blank is stopped here, before the read.
    if (vazio(sCODIGO)) recusar(errnum::profile::kCodeBlank, fonte, QStringLiteral("Código do perfil não informado."));
    const Recordset rs = lerPerfil(da, sCODIGO, fonte);
    return da.Excluir(sCODIGO, seguranca::stampParaEnviar(sDataHoraAltr, rs, kStamp, fonte));
}

bool cnePerfil::Relacao_Entre_Perfis(const QString& sCodPerfilSup, const QString& sCodPerfilBase) {
    QStringList visitados;
    return relacao(sCodPerfilSup, sCodPerfilBase, visitados);
}

// Climbs from sup through the stored superiors until it meets base or a profile without one. With
// C under B and B under A, (C, A) reads C, then B, finds A and answers true; (A, C) finds no
// superior at A and answers false. The row of base is never read, so base need not be stored yet.
bool cnePerfil::relacao(const QString& sup, const QString& base, QStringList& visitados) {
    const QString fonte = QStringLiteral("cnePerfil.Relacao_Entre_Perfis");
    if (vazio(sup)) recusar(errnum::profile::kUpperCodeBlank, fonte, QStringLiteral("Código do perfil superior não informado."));
    if (vazio(base)) recusar(errnum::profile::kBaseCodeBlank, fonte, QStringLiteral("Código do perfil base não informado."));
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

Recordset cnePerfil::Manter(const tRegistroPerfil& r) {
    const QString fonte = QStringLiteral("neKDWSuporte.cnePerfil.Manter");
    cdaPerfil da(conexao_);
    conferir(r, fonte);
    tRegistroPerfil enviado = r;
    enviado.sNivelSup.clear();
    if (!vazio(r.sNivelSup)) {
        // True means the profile is at or above its proposed superior: with B under A, giving A
        // the superior B would close a loop and is refused. A superior that is not stored is
        // refused by the walk itself, through lerPerfil.
        if (Relacao_Entre_Perfis(r.sNivelSup.trimmed(), r.sCODIGO.trimmed()))
            recusar(errnum::profile::kUpperBelow, fonte,
                    QStringLiteral("O perfil superior não pode ser o próprio perfil nem um perfil abaixo dele."));
        enviado.sNivelSup = r.sNivelSup;
    }
    // Read directly and not through lerPerfil, because here a missing row means an inclusion and
    // not an error.
    const Recordset rs = da.Consultar(r.sCODIGO);
    if (!rs.isOpen()) recusar(errnum::profile::kReadFailed, fonte, QStringLiteral("A consulta do perfil não retornou dados."));
    if (!temLinha(rs)) return da.Incluir(enviado);
    enviado.sDataHoraAltr = seguranca::stampParaEnviar(r.sDataHoraAltr, rs, kStamp, fonte);
    return da.Alterar(enviado);
}
