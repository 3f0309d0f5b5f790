#include "security/cdaOpcaoMenu.h"
#include "data_access/modDralo.h"
#include "security/SegurancaComum.h"

using modDralo::fnAspas;
using seguranca::vazio;

namespace {

QString numeroOuNull(const QString& v, const char* nulo) {
    return (vazio(v) ? QString::fromLatin1(nulo) : v) + QStringLiteral(", ");
}
QString aspas(const QString& v) { return fnAspas(v) + QStringLiteral(", "); }

// Pieces 2 to 19, shared by the inclusion and the change.
QString corpo(const QStringList& f) {
    return f[0] + QStringLiteral(", ") + numeroOuNull(f[1], "NULL") + aspas(f[2]) + aspas(f[3]) +
           aspas(f[4]) + aspas(f[5]) + aspas(f[6]) + numeroOuNull(f[7], "null") +
           numeroOuNull(f[8], "null") + numeroOuNull(f[9], "null") + aspas(f[10]) + aspas(f[11]) +
           numeroOuNull(f[12], "null") + numeroOuNull(f[13], "null") + aspas(f[14]) +
           aspas(f[15]) + aspas(f[16]) + (vazio(f[17]) ? QStringLiteral(" 1, ") : f[17] + QStringLiteral(", "));
}

QString dataOuHoje(const QString& v) { return fnAspas(vazio(v) ? seguranca::hoje() : v); }

}  // namespace

Recordset cdaOpcaoMenu::Incluir(const QString& sCodigo_Opcao_Menu, const QString& sOpcao_Menu_Pai,
                                const QString& sExplicacao_Menu, const QString& sDescricao_Acesso,
                                const QString& sInd_Habilitado, const QString& sInd_Modulo_V2U,
                                const QString& sSeparador, const QString& sSequencial_Opcao_Menu,
                                const QString& sTecla_Atalho, const QString& sTecla_Modificador,
                                const QString& sPrograma, const QString& sInd_Abrir_Nova_Janela,
                                const QString& sLargura_Janela, const QString& sAltura_Janela,
                                const QString& sTooltip, const QString& sManutencao_Cadastro,
                                const QString& sInd_Tipo_Cadastro, const QString& sNumero_Versao,
                                const QString& sData_Inicio_Validade, const QString&) {
    const QString texto = QStringLiteral(" sp_CRM_OPCAO_MENU_inc  ") +
        corpo({sCodigo_Opcao_Menu, sOpcao_Menu_Pai, sExplicacao_Menu, sDescricao_Acesso,
               sInd_Habilitado, sInd_Modulo_V2U, sSeparador, sSequencial_Opcao_Menu, sTecla_Atalho,
               sTecla_Modificador, sPrograma, sInd_Abrir_Nova_Janela, sLargura_Janela,
               sAltura_Janela, sTooltip, sManutencao_Cadastro, sInd_Tipo_Cadastro, sNumero_Versao}) +
        dataOuHoje(sData_Inicio_Validade);
    return seguranca::executarAcesso(conexao_, texto, {"cdaOptMenuInc", false, texto},
                                     [&] { return Consultar(sCodigo_Opcao_Menu); });
}

Recordset cdaOpcaoMenu::Alterar(const QString& sCodigo_Opcao_Menu, const QString& sOpcao_Menu_Pai,
                                const QString& sExplicacao_Menu, const QString& sDescricao_Acesso,
                                const QString& sInd_Habilitado, const QString& sInd_Modulo_V2U,
                                const QString& sSeparador, const QString& sSequencial_Opcao_Menu,
                                const QString& sTecla_Atalho, const QString& sTecla_Modificador,
                                const QString& sPrograma, const QString& sInd_Abrir_Nova_Janela,
                                const QString& sLargura_Janela, const QString& sAltura_Janela,
                                const QString& sTooltip, const QString& sManutencao_Cadastro,
                                const QString& sInd_Tipo_Cadastro, const QString& sNumero_Versao,
                                const QString& sData_Inicio_Validade, const QString& sDataHoraAltr,
                                const QString& sUsuario) {
    const QString texto = QStringLiteral("SP_CRM_OPCAO_MENU_A02  ") +
        corpo({sCodigo_Opcao_Menu, sOpcao_Menu_Pai, sExplicacao_Menu, sDescricao_Acesso,
               sInd_Habilitado, sInd_Modulo_V2U, sSeparador, sSequencial_Opcao_Menu, sTecla_Atalho,
               sTecla_Modificador, sPrograma, sInd_Abrir_Nova_Janela, sLargura_Janela,
               sAltura_Janela, sTooltip, sManutencao_Cadastro, sInd_Tipo_Cadastro, sNumero_Versao}) +
        dataOuHoje(sData_Inicio_Validade) + QStringLiteral(",") + fnAspas(sUsuario) +
        QStringLiteral(",") + dataOuHoje(sDataHoraAltr);
    return seguranca::executarAcesso(conexao_, texto, {"cdaOptMenuAlt", false, texto},
                                     [&] { return Consultar(QString()); });
}

Recordset cdaOpcaoMenu::Consultar(const QString& sCodigo_Opcao_Menu) {
    const QString args = vazio(sCodigo_Opcao_Menu) ? QStringLiteral("null") : sCodigo_Opcao_Menu;
    return seguranca::executarAcesso(conexao_, QStringLiteral("KDW_Consultar_OpcaoMenu ") + args,
                                     {"cdaOptMenuCons", false, args});
}

Recordset cdaOpcaoMenu::Excluir(const QString& sCodigo_Opcao_Menu, const QString& sDataHoraAltr) {
    const QString texto = QStringLiteral("sp_CRM_Opcao_Menu_e02 ") + sCodigo_Opcao_Menu +
                          QStringLiteral(", '") + sDataHoraAltr + QStringLiteral("'");
    return seguranca::executarAcesso(conexao_, texto, {"cdaOptMenuExc", false, texto},
                                     [&] { return Consultar(QString()); });
}

Recordset cdaOpcaoMenu::ConsultarNivel(const QString& sPerfil, const QString& sCodigo_Opcao_Menu,
                                       const QString& sPais) {
    const QString texto = QStringLiteral("KDW_SUPORTE_OPCAO_MENU_CONS_NIVEL ") +
                          QString(sCodigo_Opcao_Menu).remove(u',') + QStringLiteral(", ") + sPerfil +
                          QStringLiteral(", ") +
                          (sPais.isEmpty() ? QStringLiteral("-1") : QString(sPais).replace(u',', u'#'));
    return seguranca::executarAcesso(conexao_, texto, {"cdaOptMenuConsNivel", false, texto});
}
