/*
 * Builds the procedure calls that maintain profiles and sends each one through executarAcesso on
 * the connection held by the object. The argument helpers below decide how blank or null input is
 * written, and callText joins the pieces. Each send also carries a file name and the text to
 * record there. The writing methods add a callback that queries the profiles through Consultar.
 */
#include "security/cdaPerfil.h"
#include "data_access/CallText.h"
#include "security/SegurancaComum.h"

using odbc::Recordset;

using database::Arg;
using seguranca::vazio;

namespace {
const database::Separators kSeparadores{QStringLiteral(" "), QStringLiteral(",")};

Arg versao(const QString& v) { return Arg::rawOrNull(v, QStringLiteral("1")); }
// A blank start becomes today's date followed by a comma and a space; a given one keeps the
// default bare comma.
Arg inicio(const QString& v) {
    return vazio(v) ? Arg::text(seguranca::hoje()).after(QStringLiteral(", ")) : Arg::text(v);
}
// The caller may pass the null as a word, plain or in single quotes. The match is case-sensitive,
// so "null" goes on as ordinary text.
bool superiorNulo(const QString& v) {
    const QString t = v.trimmed();
    return t == QStringLiteral("NULL") || t == QStringLiteral("'NULL'");
}
}  // namespace

Recordset cdaPerfil::Incluir(const tRegistroPerfil& r) {
    // Blank and the word NULL both send a null; they differ only in the separator that follows, ",
    // " for blank and the bare comma otherwise.
    const Arg sup = vazio(r.sNivelSup)       ? Arg::null(QStringLiteral("NULL ")).after(QStringLiteral(", "))
                    : superiorNulo(r.sNivelSup) ? Arg::null(QStringLiteral("NULL "))
                                                : Arg::text(r.sNivelSup);
    const QString texto = database::callText(
        QStringLiteral("sp_CRM_PERFIL_i02"),
        {Arg::text(r.sCODIGO.trimmed()), Arg::text(r.sDescricao.trimmed()), sup, versao(r.sNumeroVersao),
         inicio(r.sDataInicioValidade), Arg::text(r.sUsuario).after(QStringLiteral(", "))},
        kSeparadores);
    return seguranca::EnvioDaSeguranca::executarAcesso(conexao_, texto, {"cdaPerfilInc.txt", false, texto},
                                     [&] { return Consultar(QString()); });
}

Recordset cdaPerfil::Alterar(const tRegistroPerfil& r) {
    // Here both kinds of null share one form, since the separator is the same for them.
    const Arg sup = vazio(r.sNivelSup) || superiorNulo(r.sNivelSup) ? Arg::null(QStringLiteral("NULL "))
                                                                    : Arg::text(r.sNivelSup);
    const QString texto = database::callText(
        QStringLiteral("sp_CRM_PERFIL_a02"),
        {Arg::text(r.sCODIGO.trimmed()), Arg::text(r.sDescricao.trimmed()).after(QStringLiteral(", ")), sup,
         versao(r.sNumeroVersao), inicio(r.sDataInicioValidade), Arg::text(r.sUsuario), Arg::text(r.sDataHoraAltr)},
        kSeparadores);
    // The callback asks for the changed profile alone, while Incluir and Excluir query with a
    // blank code.
    return seguranca::EnvioDaSeguranca::executarAcesso(conexao_, texto, {"cdaPerfilAlt.txt", false, texto},
                                     [&] { return Consultar(r.sCODIGO); });
}

Recordset cdaPerfil::Consultar(const QString& sCODIGO) {
    // The code goes unquoted, and a blank one becomes the word null. The same written argument
    // serves the call and the record.
    const QString arg = database::argumentText({Arg::rawOrNull(sCODIGO.trimmed(), QStringLiteral("null"))});
    return seguranca::EnvioDaSeguranca::executarAcesso(conexao_, QStringLiteral("KDW_Consulta_Perfil ") + arg,
                                     {"cdaPerfilCons.txt", false, arg});
}

Recordset cdaPerfil::Excluir(const QString& sCODIGO, const QString& sDataHoraAltr) {
    const QString texto = database::callText(QStringLiteral("sp_CRM_PERFIL_e02"),
                                             {Arg::text(sCODIGO), Arg::text(sDataHoraAltr)}, kSeparadores);
    return seguranca::EnvioDaSeguranca::executarAcesso(conexao_, texto, {"cdaPerfilExc.txt", false, texto},
                                     [&] { return Consultar(QString()); });
}
