#include "security/cdaPerfil.h"
#include "data_access/modDralo.h"
#include "security/SegurancaComum.h"

using modDralo::fnAspas;
using seguranca::vazio;

namespace {
QString versao(const QString& v) { return vazio(v) ? QStringLiteral(",1") : QStringLiteral(",") + v; }
QString inicio(const QString& v) {
    return vazio(v) ? QStringLiteral(", ") + fnAspas(seguranca::hoje()) : QStringLiteral(",") + fnAspas(v);
}
bool superiorNulo(const QString& v) {
    const QString t = v.trimmed();
    return t == QStringLiteral("NULL") || t == QStringLiteral("'NULL'");
}
}  // namespace

Recordset cdaPerfil::Incluir(const QString& sCODIGO, const QString& sDescricao, const QString& sUsuario,
                             const QString& sNivelSup, const QString& sNumeroVersao,
                             const QString& sDataInicioValidade) {
    const QString sup = vazio(sNivelSup)       ? QStringLiteral(", NULL ")
                        : superiorNulo(sNivelSup) ? QStringLiteral(",NULL ")
                                                  : QStringLiteral(",") + fnAspas(sNivelSup);
    const QString texto = QStringLiteral("sp_CRM_PERFIL_i02 ") + fnAspas(sCODIGO.trimmed()) +
                          QStringLiteral(",") + fnAspas(sDescricao.trimmed()) + sup + versao(sNumeroVersao) +
                          inicio(sDataInicioValidade) + QStringLiteral(", ") + fnAspas(sUsuario);
    return seguranca::executarAcesso(conexao_, texto, {"cdaPerfilInc.txt", false, texto},
                                     [&] { return Consultar(QString()); });
}

Recordset cdaPerfil::Alterar(const QString& sCODIGO, const QString& sDescricao, const QString& sDataHoraAltr,
                             const QString& sUsuario, const QString& sNivelSup, const QString& sNumeroVersao,
                             const QString& sDataInicioValidade) {
    const QString sup = vazio(sNivelSup) || superiorNulo(sNivelSup) ? QStringLiteral(",NULL ")
                                                                   : QStringLiteral(",") + fnAspas(sNivelSup);
    const QString texto = QStringLiteral("sp_CRM_PERFIL_a02 ") + fnAspas(sCODIGO.trimmed()) +
                          QStringLiteral(", ") + fnAspas(sDescricao.trimmed()) + sup + versao(sNumeroVersao) +
                          inicio(sDataInicioValidade) + QStringLiteral(",") + fnAspas(sUsuario) +
                          QStringLiteral(",") + fnAspas(sDataHoraAltr);
    return seguranca::executarAcesso(conexao_, texto, {"cdaPerfilAlt.txt", false, texto},
                                     [&] { return Consultar(sCODIGO); });
}

Recordset cdaPerfil::Consultar(const QString& sCODIGO) {
    const QString arg = vazio(sCODIGO) ? QStringLiteral("null") : sCODIGO.trimmed();
    return seguranca::executarAcesso(conexao_, QStringLiteral("KDW_Consulta_Perfil ") + arg,
                                     {"cdaPerfilCons.txt", false, arg});
}

Recordset cdaPerfil::Excluir(const QString& sCODIGO, const QString& sDataHoraAltr) {
    const QString texto = QStringLiteral("sp_CRM_PERFIL_e02 ") + fnAspas(sCODIGO) + QStringLiteral(",") +
                          fnAspas(sDataHoraAltr);
    return seguranca::executarAcesso(conexao_, texto, {"cdaPerfilExc.txt", false, texto},
                                     [&] { return Consultar(QString()); });
}
