/*
 * Builds the procedure calls for menu options from a tRegistroOpcaoMenu or from single codes and
 * runs them through EnvioDaSeguranca::executarAcesso. Inclusion and change share the first 19
 * arguments from campos and append their own last ones. After a change of data the result comes
 * from Consultar; the two queries return their own recordset.
 */
#include "security/cdaOpcaoMenu.h"
#include "data_access/CallText.h"
#include "security/SegurancaComum.h"

using odbc::Recordset;

using database::Arg;
using seguranca::vazio;

namespace {

// Used by the inclusion and the change only; the other calls keep the default separators.
const database::Separators kSeparadores{QStringLiteral("  "), QStringLiteral(", ")};

// A value of blanks alone counts as missing too, because vazio trims before it tests.
Arg dataOuHoje(const QString& v) { return Arg::text(vazio(v) ? seguranca::hoje() : v); }

// Fields 1 to 19 in the procedures' order, shared by the inclusion and the change.
QList<Arg> campos(const tRegistroOpcaoMenu& r) {
    const QString null = QStringLiteral("null");
    // The arguments go by position, so adding, dropping or moving one here shifts the rest in both
    // procedures.
    return {Arg::raw(r.sCodigo_Opcao_Menu),
            Arg::rawOrNull(r.sOpcao_Menu_Pai),
            Arg::text(r.sExplicacao_Menu),
            Arg::text(r.sDescricao_Acesso),
            Arg::text(r.sInd_Habilitado),
            Arg::text(r.sInd_Modulo_V2U),
            Arg::text(r.sSeparador),
            Arg::rawOrNull(r.sSequencial_Opcao_Menu, null),
            Arg::rawOrNull(r.sTecla_Atalho, null),
            Arg::rawOrNull(r.sTecla_Modificador, null),
            Arg::text(r.sPrograma),
            Arg::text(r.sInd_Abrir_Nova_Janela),
            Arg::rawOrNull(r.sLargura_Janela, null),
            Arg::rawOrNull(r.sAltura_Janela, null),
            Arg::text(r.sTooltip),
            Arg::text(r.sManutencao_Cadastro),
            Arg::text(r.sInd_Tipo_Cadastro),
            Arg::rawOrNull(r.sNumero_Versao, QStringLiteral(" 1")),   // a blank version goes as version 1
            dataOuHoje(r.sData_Inicio_Validade)};
}

}  // namespace

// The new row records who wrote it, as a change does.
Recordset cdaOpcaoMenu::Incluir(const tRegistroOpcaoMenu& r) {
    // The user is argument 20, appended with a comma of its own instead of the one in
    // kSeparadores.
    const QString texto = database::callText(QStringLiteral(" sp_CRM_OPCAO_MENU_inc"),
                                             campos(r) << Arg::text(r.sUsuario).after(QStringLiteral(",")), kSeparadores);
    // Reads back only the option just written, while Alterar and Excluir pass an empty code.
    return seguranca::EnvioDaSeguranca::executarAcesso(conexao_, texto, {"cdaOptMenuInc", false, texto},
                                     [&] { return Consultar(r.sCodigo_Opcao_Menu); });
}

Recordset cdaOpcaoMenu::Alterar(const tRegistroOpcaoMenu& r) {
    // Arguments 20 and 21 are the user and the row's stamp, in that order; a blank stamp is sent
    // as today's date.
    const QString texto = database::callText(
        QStringLiteral("SP_CRM_OPCAO_MENU_A02"),
        campos(r) << Arg::text(r.sUsuario).after(QStringLiteral(",")) << dataOuHoje(r.sDataHoraAltr).after(QStringLiteral(",")),
        kSeparadores);
    return seguranca::EnvioDaSeguranca::executarAcesso(conexao_, texto, {"cdaOptMenuAlt", false, texto},
                                     [&] { return Consultar(QString()); });
}

Recordset cdaOpcaoMenu::Consultar(const QString& sCodigo_Opcao_Menu) {
    const QString args = database::argumentText({Arg::rawOrNull(sCodigo_Opcao_Menu, QStringLiteral("null"))});
    // The error file receives the argument alone, without the procedure name.
    return seguranca::EnvioDaSeguranca::executarAcesso(conexao_, QStringLiteral("KDW_Consultar_OpcaoMenu ") + args,
                                     {"cdaOptMenuCons", false, args});
}

Recordset cdaOpcaoMenu::Excluir(const QString& sCodigo_Opcao_Menu, const QString& sDataHoraAltr) {
    const QString texto = database::callText(QStringLiteral("sp_CRM_Opcao_Menu_e02"),
                                             {Arg::raw(sCodigo_Opcao_Menu), Arg::text(sDataHoraAltr)});
    return seguranca::EnvioDaSeguranca::executarAcesso(conexao_, texto, {"cdaOptMenuExc", false, texto},
                                     [&] { return Consultar(QString()); });
}

Recordset cdaOpcaoMenu::ConsultarNivel(const QString& sPerfil, const QString& sCodigo_Opcao_Menu,
                                       const QString& sPais) {
    // A comma would split an argument in two, so the code loses its commas and the parent list
    // trades them for '#': "10,20,30" goes as 10#20#30. An empty list goes as -1.
    const QString texto = database::callText(
        QStringLiteral("KDW_SUPORTE_OPCAO_MENU_CONS_NIVEL"),
        {Arg::raw(QString(sCodigo_Opcao_Menu).remove(u',')), Arg::raw(sPerfil),
         Arg::raw(sPais.isEmpty() ? QStringLiteral("-1") : QString(sPais).replace(u',', u'#'))});
    // A plain query: with no read-back given, the procedure's own rows are returned.
    return seguranca::EnvioDaSeguranca::executarAcesso(conexao_, texto, {"cdaOptMenuConsNivel", false, texto});
}
