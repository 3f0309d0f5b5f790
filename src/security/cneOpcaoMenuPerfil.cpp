/*
 * Maintains the options granted to a profile in a system, passing queries and plain writes
 * straight to the data class. Excluir and Manter do more: both read the stored grant first,
 * because the stamp of the row may have to come from it. Manter also fills in defaults and chooses
 * between inclusion and change.
 */
#include "security/cneOpcaoMenuPerfil.h"
#include "security/SegurancaComum.h"
#include "security/cdaOpcaoMenuPerfil.h"

using odbc::Recordset;

using seguranca::recusar;
using seguranca::temLinha;
using seguranca::vazio;

namespace {
// Column of the row's stamp, read by both Excluir and Manter.
const QString kStamp = QStringLiteral("datahoraaltr");
}

Recordset cneOpcaoMenuPerfil::Incluir(const tRegistroOpcaoMenuPerfil& r) {
    return cdaOpcaoMenuPerfil(conexao_).Incluir(r);
}

Recordset cneOpcaoMenuPerfil::Alterar(const tRegistroOpcaoMenuPerfil& r) {
    return cdaOpcaoMenuPerfil(conexao_).Alterar(r);
}

Recordset cneOpcaoMenuPerfil::Consultar(const QString& sCodigo_Opcao_Menu, const QString& sCodigo_Perfil,
                                        const QString& sSistema) {
    return cdaOpcaoMenuPerfil(conexao_).Consultar(sCodigo_Opcao_Menu, sCodigo_Perfil, sSistema);
}

Recordset cneOpcaoMenuPerfil::ConsultarRelacionamento(const QString& sCodigo_Perfil, const QString& sSistema) {
    return cdaOpcaoMenuPerfil(conexao_).ConsultarRelacionamento(sCodigo_Perfil, sSistema);
}

// Takes the system before the stamp, while the data class takes the stamp first; the call at the
// end swaps them.
Recordset cneOpcaoMenuPerfil::Excluir(const QString& sCodigo_Opcao_Menu, const QString& sCodigo_Perfil,
                                      const QString& sSistema, const QString& sDataHoraAltr) {
    cdaOpcaoMenuPerfil da(conexao_);
    QString stamp = sDataHoraAltr;
    const Recordset rs = da.Consultar(sCodigo_Opcao_Menu, sCodigo_Perfil, sSistema);
    // The stamp the caller read wins; a blank one is taken from the row.
    if (vazio(stamp) && temLinha(rs))
        stamp = rs.isNull(kStamp) ? QString() : seguranca::textoDataHora(rs.value(kStamp), QString());
    // Still blank means that the caller gave no stamp and the row is absent or has none. A given
    // stamp goes on to the procedure even if no row was found.
    if (vazio(stamp))
        recusar(errnum::grant::kNotFound, QStringLiteral("neKDWSuporte.cneOpcaoMenuPerfil.Excluir"),
                QStringLiteral("Permissão não encontrada: nada foi excluído."));
    return da.Excluir(sCodigo_Opcao_Menu, sCodigo_Perfil, stamp, sSistema);
}

Recordset cneOpcaoMenuPerfil::Manter(const tRegistroOpcaoMenuPerfil& r) {
    const QString fonte = QStringLiteral("neKDWSuporte.cneOpcaoMenuPerfil.Manter");
    // Defaults and stamp go into this copy; the caller's record stays as it was.
    tRegistroOpcaoMenuPerfil enviado = r;
    // One chain: the first test that holds acts, so a blank version leaves a blank start as it is.
    if (vazio(r.sCodigo_Opcao_Menu)) recusar(errnum::grant::kOptionCodeBlank, fonte, QStringLiteral("Código da opção de menu não informado."));
    else if (vazio(r.sCodigo_Perfil)) recusar(errnum::grant::kProfileCodeBlank, fonte, QStringLiteral("Código do perfil não informado."));
    else if (vazio(r.sNumero_Versao)) enviado.sNumero_Versao = QStringLiteral("1.0");
    else if (vazio(r.sData_Inicio_Validade)) enviado.sData_Inicio_Validade = seguranca::hoje();

    const Recordset rs = Consultar(r.sCodigo_Opcao_Menu, r.sCodigo_Perfil, r.sSistema);
    if (!temLinha(rs)) {
        // Catches the start date the chain left blank, as when the version is blank too: a new
        // grant then gets "1.0" and today. A change sends the blank start on.
        if (vazio(enviado.sData_Inicio_Validade)) enviado.sData_Inicio_Validade = seguranca::hoje();
        Incluir(enviado);
    } else {
        enviado.sDataHoraAltr = seguranca::stampParaEnviar(r.sDataHoraAltr, rs, kStamp, fonte);
        Alterar(enviado);
    }
    // An empty recordset either way; callers must query again to see the stored grant.
    return Recordset();
}
