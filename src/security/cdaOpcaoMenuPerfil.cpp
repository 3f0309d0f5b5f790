/*
 * Writes and reads the links between menu options and profiles, one procedure call per method, all
 * run through EnvioDaSeguranca::executarAcesso. Inclusion, change and exclusion return what
 * Consultar reads afterwards. When the caller gave no connection, that reading uses a new one,
 * since the first is released before it starts.
 */
#include "security/cdaOpcaoMenuPerfil.h"
#include "data_access/CallText.h"
#include "security/SegurancaComum.h"

using odbc::Recordset;

using database::Arg;
using seguranca::vazio;

Recordset cdaOpcaoMenuPerfil::Incluir(const tRegistroOpcaoMenuPerfil& r) {
    // The system comes before the user here but last in the change, so the two argument lists
    // cannot be swapped or merged.
    const QString texto = database::callText(
        QStringLiteral("sp_CRM_Opc_Mn_Per_i02"),
        {Arg::raw(r.sCodigo_Opcao_Menu), Arg::raw(r.sCodigo_Perfil), Arg::raw(r.sNumero_Versao),
         Arg::text(r.sData_Inicio_Validade), Arg::text(r.sSistema), Arg::text(r.sUsuario)});
    // Narrows the read-back to the option and profile just linked; the change and the exclusion
    // call Consultar without arguments.
    return seguranca::EnvioDaSeguranca::executarAcesso(conexao_, texto, {"cdaOpMnPerfilInc", false, texto},
                                     [&] { return Consultar(r.sCodigo_Opcao_Menu, r.sCodigo_Perfil); });
}

Recordset cdaOpcaoMenuPerfil::Alterar(const tRegistroOpcaoMenuPerfil& r) {
    // The stamp stands between user and system and brings its own comma through after.
    const QString texto = database::callText(
        QStringLiteral("sp_CRM_Opc_Mn_Per_a02"),
        {Arg::raw(r.sCodigo_Opcao_Menu), Arg::raw(r.sCodigo_Perfil), Arg::raw(r.sNumero_Versao),
         Arg::text(r.sData_Inicio_Validade), Arg::text(r.sUsuario), Arg::text(r.sDataHoraAltr).after(QStringLiteral(",")),
         Arg::text(r.sSistema)});
    return seguranca::EnvioDaSeguranca::executarAcesso(conexao_, texto, {"cdaOpMnPerfilAlt", false, texto},
                                     [&] { return Consultar(); });
}

Recordset cdaOpcaoMenuPerfil::Consultar(const QString& sCodigo_Opcao_Menu, const QString& sCodigo_Perfil,
                                        const QString& sSistema) {
    const QString nulo = QStringLiteral("null");
    // Each blank filter keeps its place as null, so the later ones do not move: option 12 and
    // profile 3 without a system give 12,3,null.
    const QString args = database::argumentText(
        {Arg::rawOrNull(sCodigo_Opcao_Menu, nulo), Arg::rawOrNull(sCodigo_Perfil, nulo), Arg::textOrNull(sSistema, nulo)},
        QStringLiteral(","));
    // This error file is opened in append mode, so earlier failures stay in it; the methods that
    // change data pass false.
    return seguranca::EnvioDaSeguranca::executarAcesso(conexao_, QStringLiteral("KDW_Consultar_Opcao_Menu_Perfil ") + args,
                                     {"cdaOPTMNUPRFConsultar", true, args});
}

Recordset cdaOpcaoMenuPerfil::Excluir(const QString& sCodigo_Opcao_Menu, const QString& sCodigo_Perfil,
                                      const QString& sDataHoraAltr, const QString& sSistema) {
    // The stamp goes before the system, in the order of the parameters.
    const QString texto = database::callText(
        QStringLiteral("sp_CRM_Opc_Mn_Per_e02"),
        {Arg::raw(sCodigo_Opcao_Menu), Arg::raw(sCodigo_Perfil), Arg::text(sDataHoraAltr), Arg::text(sSistema)});
    return seguranca::EnvioDaSeguranca::executarAcesso(conexao_, texto, {"cdaOpMnPerfilExc", false, texto},
                                     [&] { return Consultar(); });
}

Recordset cdaOpcaoMenuPerfil::ConsultarRelacionamento(const QString& sCodigo_Perfil, const QString& sSistema) {
    const QString texto = database::callText(QStringLiteral("SP_CONSULTAR_OPCOES_PEFIL"),
                                             {Arg::raw(sCodigo_Perfil), Arg::textOrNull(sSistema)});
    // Appends to its error file as Consultar does, but logs the whole call text. No read-back is
    // given, so the procedure's rows are the result.
    return seguranca::EnvioDaSeguranca::executarAcesso(conexao_, texto, {"ConsultarRelacionamento", true, texto});
}
