#include "security/cdaOpcaoMenuPerfil.h"
#include "data_access/modDralo.h"
#include "security/SegurancaComum.h"

using modDralo::fnAspas;
using seguranca::vazio;

Recordset cdaOpcaoMenuPerfil::Incluir(const QString& sCodigo_Opcao_Menu, const QString& sCodigo_Perfil,
                                      const QString& sNumero_Versao, const QString& sData_Inicio_Validade,
                                      const QString& sSistema, const QString& sUsuario) {
    const QString texto = QStringLiteral("sp_CRM_Opc_Mn_Per_i02 ") + sCodigo_Opcao_Menu +
                          QStringLiteral(", ") + sCodigo_Perfil + QStringLiteral(", ") + sNumero_Versao +
                          QStringLiteral(", ") + fnAspas(sData_Inicio_Validade) + QStringLiteral(", ") +
                          fnAspas(sSistema) + QStringLiteral(", ") + fnAspas(sUsuario);
    return seguranca::executarAcesso(conexao_, texto, {"cdaOpMnPerfilInc", false, texto},
                                     [&] { return Consultar(sCodigo_Opcao_Menu, sCodigo_Perfil); });
}

Recordset cdaOpcaoMenuPerfil::Alterar(const QString& sCodigo_Opcao_Menu, const QString& sCodigo_Perfil,
                                      const QString& sNumero_Versao, const QString& sData_Inicio_Validade,
                                      const QString& sDataHoraAltr, const QString& sSistema,
                                      const QString& sUsuario) {
    const QString texto = QStringLiteral("sp_CRM_Opc_Mn_Per_a02 ") + sCodigo_Opcao_Menu +
                          QStringLiteral(", ") + sCodigo_Perfil + QStringLiteral(", ") + sNumero_Versao +
                          QStringLiteral(", ") + fnAspas(sData_Inicio_Validade) + QStringLiteral(", ") +
                          fnAspas(sUsuario) + QStringLiteral(",") + fnAspas(sDataHoraAltr) +
                          QStringLiteral(", ") + fnAspas(sSistema);
    return seguranca::executarAcesso(conexao_, texto, {"cdaOpMnPerfilAlt", false, texto},
                                     [&] { return Consultar(); });
}

Recordset cdaOpcaoMenuPerfil::Consultar(const QString& sCodigo_Opcao_Menu, const QString& sCodigo_Perfil,
                                        const QString& sSistema) {
    const QString args = (vazio(sCodigo_Opcao_Menu) ? QStringLiteral("null") : sCodigo_Opcao_Menu) +
                         QStringLiteral(",") +
                         (vazio(sCodigo_Perfil) ? QStringLiteral("null") : sCodigo_Perfil) +
                         QStringLiteral(",") + (vazio(sSistema) ? QStringLiteral("null") : fnAspas(sSistema));
    return seguranca::executarAcesso(conexao_, QStringLiteral("KDW_Consultar_Opcao_Menu_Perfil ") + args,
                                     {"cdaOPTMNUPRFConsultar", true, args});
}

Recordset cdaOpcaoMenuPerfil::Excluir(const QString& sCodigo_Opcao_Menu, const QString& sCodigo_Perfil,
                                      const QString& sDataHoraAltr, const QString& sSistema) {
    const QString texto = QStringLiteral("sp_CRM_Opc_Mn_Per_e02 ") + sCodigo_Opcao_Menu +
                          QStringLiteral(", ") + sCodigo_Perfil + QStringLiteral(", ") +
                          fnAspas(sDataHoraAltr) + QStringLiteral(", ") + fnAspas(sSistema);
    return seguranca::executarAcesso(conexao_, texto, {"cdaOpMnPerfilExc", false, texto},
                                     [&] { return Consultar(); });
}

Recordset cdaOpcaoMenuPerfil::ConsultarRelacionamento(const QString& sCodigo_Perfil, const QString& sSistema) {
    const QString texto = QStringLiteral("SP_CONSULTAR_OPCOES_PEFIL ") + sCodigo_Perfil +
                          QStringLiteral(", ") + (vazio(sSistema) ? QStringLiteral("NULL") : fnAspas(sSistema));
    return seguranca::executarAcesso(conexao_, texto, {"ConsultarRelacionamento", true, texto});
}
