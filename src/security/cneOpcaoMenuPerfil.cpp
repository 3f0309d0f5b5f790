#include "security/cneOpcaoMenuPerfil.h"
#include "security/SegurancaComum.h"
#include "security/cdaOpcaoMenuPerfil.h"

using seguranca::recusar;
using seguranca::temLinha;
using seguranca::vazio;

namespace {
const QString kStamp = QStringLiteral("datahoraaltr");
}

Recordset cneOpcaoMenuPerfil::Incluir(const QString& sCodigo_Opcao_Menu, const QString& sCodigo_Perfil,
                                      const QString& sNumero_Versao, const QString& sData_Inicio_Validade,
                                      const QString& sSistema, const QString& sUsuario) {
    return cdaOpcaoMenuPerfil(conexao_).Incluir(sCodigo_Opcao_Menu, sCodigo_Perfil, sNumero_Versao,
                                                sData_Inicio_Validade, sSistema, sUsuario);
}

Recordset cneOpcaoMenuPerfil::Alterar(const QString& sCodigo_Opcao_Menu, const QString& sCodigo_Perfil,
                                      const QString& sNumero_Versao, const QString& sData_Inicio_Validade,
                                      const QString& sDataHoraAltr, const QString& sSistema,
                                      const QString& sUsuario) {
    return cdaOpcaoMenuPerfil(conexao_).Alterar(sCodigo_Opcao_Menu, sCodigo_Perfil, sNumero_Versao,
                                                sData_Inicio_Validade, sDataHoraAltr, sSistema, sUsuario);
}

Recordset cneOpcaoMenuPerfil::Consultar(const QString& sCodigo_Opcao_Menu, const QString& sCodigo_Perfil,
                                        const QString& sSistema) {
    return cdaOpcaoMenuPerfil(conexao_).Consultar(sCodigo_Opcao_Menu, sCodigo_Perfil, sSistema);
}

Recordset cneOpcaoMenuPerfil::ConsultarRelacionamento(const QString& sCodigo_Perfil, const QString& sSistema) {
    return cdaOpcaoMenuPerfil(conexao_).ConsultarRelacionamento(sCodigo_Perfil, sSistema);
}

Recordset cneOpcaoMenuPerfil::Excluir(const QString& sCodigo_Opcao_Menu, const QString& sCodigo_Perfil,
                                      const QString& sSistema, const QString& sDataHoraAltr) {
    cdaOpcaoMenuPerfil da(conexao_);
    QString stamp = sDataHoraAltr;
    const Recordset rs = da.Consultar(sCodigo_Opcao_Menu, sCodigo_Perfil, sSistema);
    // The stamp the caller read wins; a blank one is taken from the row.
    if (vazio(stamp) && temLinha(rs))
        stamp = rs.isNull(kStamp) ? QString() : seguranca::textoDataHora(rs.value(kStamp), QString());
    if (vazio(stamp))
        recusar(51052, QStringLiteral("neKDWSuporte.cneOpcaoMenuPerfil.Excluir"),
                QStringLiteral("Permissão não encontrada: nada foi excluído."));
    return da.Excluir(sCodigo_Opcao_Menu, sCodigo_Perfil, stamp, sSistema);
}

Recordset cneOpcaoMenuPerfil::Manter(const QString& sCodigo_Opcao_Menu, const QString& sCodigo_Perfil,
                                     const QString& sSistema, const QString& sNumero_Versao,
                                     const QString& sData_Inicio_Validade, const QString& sDataHoraAltr,
                                     const QString& sUsuario) {
    const QString fonte = QStringLiteral("neKDWSuporte.cneOpcaoMenuPerfil.Manter");
    QString versao = sNumero_Versao, inicio = sData_Inicio_Validade;
    // One chain: the first test that holds acts, so a blank version leaves a blank start as it is.
    if (vazio(sCodigo_Opcao_Menu)) recusar(51050, fonte, QStringLiteral("Código da opção de menu não informado."));
    else if (vazio(sCodigo_Perfil)) recusar(51051, fonte, QStringLiteral("Código do perfil não informado."));
    else if (vazio(versao)) versao = QStringLiteral("1.0");
    else if (vazio(inicio)) inicio = seguranca::hoje();

    const Recordset rs = Consultar(sCodigo_Opcao_Menu, sCodigo_Perfil, sSistema);
    if (!temLinha(rs)) {
        if (vazio(inicio)) inicio = seguranca::hoje();
        Incluir(sCodigo_Opcao_Menu, sCodigo_Perfil, versao, inicio, sSistema, sUsuario);
    } else {
        Alterar(sCodigo_Opcao_Menu, sCodigo_Perfil, versao, inicio,
                seguranca::stampParaEnviar(sDataHoraAltr, rs, kStamp, fonte), sSistema, sUsuario);
    }
    return Recordset();
}
