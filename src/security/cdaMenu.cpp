/*
 * Turns each menu operation into one procedure call text and runs it through
 * EnvioDaSeguranca::executarAcesso on the caller's connection or one made for the call. The
 * methods that change a menu return the recordset of Consultar, read after the change, not that of
 * their own procedure. Every method names its own error file.
 */
#include "security/cdaMenu.h"
#include "data_access/CallText.h"
#include "security/SegurancaComum.h"

using odbc::Recordset;

using database::Arg;

namespace {
// The menu calls join their arguments with a bare comma.
const database::Separators kJunto{QStringLiteral(" "), QStringLiteral(",")};
}  // namespace

Recordset cdaMenu::Incluir(const QString& sCODIGO, const QString& sDescricao, const QString& sUsuario) {
    const QString texto = database::callText(QStringLiteral("sp_CRM_MENU_i02"),
                                             {Arg::raw(sCODIGO), Arg::text(sDescricao), Arg::text(sUsuario)}, kJunto);
    // The read-back runs inside the same try: if it fails, both cdaMenuCon and cdaMenuInc are
    // written, although the inclusion had already been executed.
    return seguranca::EnvioDaSeguranca::executarAcesso(conexao_, texto, {"cdaMenuInc", false, texto},
                                     [&] { return Consultar(QString()); });
}

Recordset cdaMenu::Alterar(const QString& sCODIGO, const QString& sDescricao, const QString& sDataHoraAltr,
                           const QString& sUsuario) {
    // The procedure takes the user before the stamp, the reverse of this method's parameters.
    const QString texto = database::callText(
        QStringLiteral("sp_CRM_MENU_a02"),
        {Arg::raw(sCODIGO), Arg::text(sDescricao), Arg::text(sUsuario), Arg::text(sDataHoraAltr)}, kJunto);
    return seguranca::EnvioDaSeguranca::executarAcesso(conexao_, texto, {"cdaMenuAlt", false, texto},
                                     [&] { return Consultar(QString()); });
}

Recordset cdaMenu::Consultar(const QString& sCODIGO) {
    // An empty code is sent as the word null, which is what the read-backs ask for.
    const QString arg = Arg::rawOrNull(sCODIGO, QStringLiteral("null")).written();
    return seguranca::EnvioDaSeguranca::executarAcesso(conexao_, QStringLiteral("KDW_Consultar_Menu ") + arg,
                                     {"cdaMenuCon", false, arg});
}

Recordset cdaMenu::Excluir(const QString& sCODIGO, const QString& sDataHoraAltr) {
    const QString texto =
        database::callText(QStringLiteral("sp_CRM_MENU_e02"), {Arg::raw(sCODIGO), Arg::text(sDataHoraAltr)}, kJunto);
    return seguranca::EnvioDaSeguranca::executarAcesso(conexao_, texto, {"cdaMenuExc", false, texto},
                                     [&] { return Consultar(QString()); });
}
