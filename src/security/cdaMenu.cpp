#include "security/cdaMenu.h"
#include "data_access/modDralo.h"
#include "security/SegurancaComum.h"

using modDralo::fnAspas;

Recordset cdaMenu::Incluir(const QString& sCODIGO, const QString& sDescricao, const QString& sUsuario) {
    const QString texto = QStringLiteral("sp_CRM_MENU_i02 ") + sCODIGO + u',' + fnAspas(sDescricao) + u',' +
                          fnAspas(sUsuario);
    return seguranca::executarAcesso(conexao_, texto, {"cdaMenuInc", false, texto},
                                     [&] { return Consultar(QString()); });
}

Recordset cdaMenu::Alterar(const QString& sCODIGO, const QString& sDescricao, const QString& sDataHoraAltr,
                           const QString& sUsuario) {
    const QString texto = QStringLiteral("sp_CRM_MENU_a02 ") + sCODIGO + u',' + fnAspas(sDescricao) + u',' +
                          fnAspas(sUsuario) + u',' + fnAspas(sDataHoraAltr);
    return seguranca::executarAcesso(conexao_, texto, {"cdaMenuAlt", false, texto},
                                     [&] { return Consultar(QString()); });
}

Recordset cdaMenu::Consultar(const QString& sCODIGO) {
    const QString arg = seguranca::vazio(sCODIGO) ? QStringLiteral("null") : sCODIGO;
    return seguranca::executarAcesso(conexao_, QStringLiteral("KDW_Consultar_Menu ") + arg,
                                     {"cdaMenuCon", false, arg});
}

Recordset cdaMenu::Excluir(const QString& sCODIGO, const QString& sDataHoraAltr) {
    const QString texto = QStringLiteral("sp_CRM_MENU_e02 ") + sCODIGO + u',' + fnAspas(sDataHoraAltr);
    return seguranca::executarAcesso(conexao_, texto, {"cdaMenuExc", false, texto},
                                     [&] { return Consultar(QString()); });
}
