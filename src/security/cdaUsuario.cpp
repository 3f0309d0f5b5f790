/*
 * Builds the procedure calls for user records and passes them to executarAcesso together with a
 * text meant for the error file. Where a call carries a password, that second text is built
 * separately with the password masked. Inclusion and change share textoGravacao, which writes the
 * fields by position through formatar, so the order of its appends is the order of the procedure's
 * parameters. Validar reduces its result to a profile number; the other public methods return the
 * recordset.
 */
#include "security/cdaUsuario.h"
#include "data_access/CallText.h"
#include "security/SegurancaComum.h"

using odbc::Recordset;

using database::Arg;
using seguranca::vazio;

namespace {

// Error files never receive a password, typed or encoded.
const QString kOculta = QStringLiteral("***");

// The queries join their arguments with a bare comma.
const QString kVirgula = QStringLiteral(",");
const database::Separators kJunto{QStringLiteral(" "), kVirgula};

// How a field is written. Bare and Plain are both unquoted and differ in what stands for a blank
// value; QuotedOrNull turns a blank into a null, while QuotedText hands the word NULL on as if it
// were the value.
enum Forma { Bare, Plain, Quoted, QuotedOrNull, QuotedText };

Arg formatar(const QString& v, Forma f) {
    switch (f) {
    case Bare: return Arg::rawOrNull(v, QString());
    case Plain: return Arg::rawOrNull(v);
    case Quoted: return Arg::text(v);
    case QuotedOrNull: return Arg::textOrNull(v);
    case QuotedText: return Arg::text(vazio(v) ? QStringLiteral("NULL") : v);
    }
    // Each enumerator has returned by now; this covers a value outside the enumeration.
    return Arg::raw(v);
}

// The include (alterar false) or change text; with 'oculta' the two passwords are masked.
QString textoGravacao(const tRegistroUsuario& r, const QString& sUsuario, const QString& sDataHoraAltr,
                      bool alterar, bool oculta) {
    // The nine preference fields go bare in the change and quoted in the inclusion, where a
    // bare comma follows each of them.
    const Forma meio = alterar ? Plain : QuotedOrNull;
    // Only the spacing differs between the two forms: a change puts a space after the comma, an
    // inclusion does not.
    const QString depoisDoMeio = alterar ? QStringLiteral(", ") : QStringLiteral(",");
    QList<Arg> a{formatar(r.sCodigo_Usuario, Bare), formatar(r.sDigito_Verificador, Bare),
                 formatar(r.sNome, QuotedText), formatar(r.sTipo_Usuario, Plain)};
    // Index of the first preference field, 4, because four arguments precede it.
    const qsizetype primeiroDoMeio = a.size();
    for (const QString* v : {&r.sCodigo_Perfil, &r.sLocalidade, &r.sLingua, &r.sPadrao_Hora, &r.sPadrao_Data,
                             &r.sPadrao_Numero, &r.sSeparador_Decimal, &r.sSeparador_Grupo, &r.sPadrao_Intervalo}) {
        a << formatar(*v, meio);
        // The first preference field has index 4, and 4 > 4 fails, so it keeps the default
        // separator. The one at index 5 and those after it get depoisDoMeio.
        if (a.size() - 1 > primeiroDoMeio) a.last().after(depoisDoMeio);
    }
    // The store number sits outside the loop but takes the same separator. The two passwords are
    // arguments 16 and 17; masking replaces their values and keeps their places, so the recorded
    // text has the same shape as the call.
    a << formatar(r.sNumero_Loja, Plain).after(depoisDoMeio) << formatar(r.sTipo_Calculo, Plain)
      << (oculta ? Arg::raw(kOculta) : formatar(r.sSenha_Cripto, Quoted))
      << (oculta ? Arg::raw(kOculta) : formatar(r.sSenha_Numerica, Plain))
      << formatar(r.sData_Final_Validade_Senha, QuotedText) << formatar(r.sData_Cadastramento, QuotedText)
      << formatar(r.sData_Final_Validade, Plain) << formatar(r.sNumero_Versao, Plain)
      << formatar(r.sData_Inicio_Validade, QuotedText);
    // A change ends with user and stamp, 24 arguments in all; an inclusion ends with the user, 23
    // in all. The stamp passed to an inclusion is ignored.
    if (alterar) a << formatar(sUsuario, QuotedText) << formatar(sDataHoraAltr, QuotedText);
    else a << formatar(sUsuario, QuotedOrNull);
    return database::callText(alterar ? QStringLiteral("sp_crm_usuario_a02") : QStringLiteral("sp_crm_usuario_i02"), a);
}

}  // namespace

QString cdaUsuario::fnValorOuNulo(const QString& texto) { return formatar(texto, Plain).written(); }

Recordset cdaUsuario::Consultar(const QString& sUsuario, const QString& sSenha) {
    const QString nulo = QStringLiteral("null");
    const Arg a = Arg::textOrNull(sUsuario, nulo);
    const Arg b = Arg::rawOrNull(sSenha, nulo);
    // Only a given password is masked. A blank one stays as null, so the record still shows that
    // the query ran without a password.
    const Arg bOculto = vazio(sSenha) ? b : Arg::raw(kOculta);
    return seguranca::EnvioDaSeguranca::executarAcesso(conexao_, database::callText(QStringLiteral("KDW_Consultar_Usuario"), {a, b}, kJunto),
                                     {"cdaUsuarioConsultar", false, database::argumentText({a, bOculto}, kVirgula)});
}

Recordset cdaUsuario::ConsultarCodigo(const QString& sCodUsuario) {
    // The user code is quoted here, whereas fnConsultarUsuarioCodigo sends its code unquoted.
    const QString arg = Arg::textOrNull(sCodUsuario, QStringLiteral("null")).written();
    return seguranca::EnvioDaSeguranca::executarAcesso(conexao_, QStringLiteral("KDW_Consultar_Codigo_Usuario ") + arg,
                                     {"cdaUSUConsCod.txt", true, arg});
}

// Gives the id_perfil of the first row, or -1 when a credential is blank, no row comes back or the
// column is null. Blank input is answered before any call is made.
qint32 cdaUsuario::Validar(const QString& sUsuario, const QString& sSenha) {
    if (vazio(sUsuario) || vazio(sSenha)) return -1;
    const Recordset rs = seguranca::EnvioDaSeguranca::executarAcesso(
        conexao_, database::callText(QStringLiteral("KDW_Validar_Usuario"), {Arg::text(sUsuario), Arg::text(sSenha)}, kJunto),
        {"cdaUsuarioValidar", false, database::argumentText({Arg::text(sUsuario), Arg::raw(kOculta)}, kVirgula)});
    if (!seguranca::temLinha(rs) || rs.isNull(QStringLiteral("id_perfil"))) return -1;
    return rs.value(QStringLiteral("id_perfil")).toInt();
}

// The text is built twice from the same values: the full one is sent, the masked one is recorded.
// A new field must be added inside textoGravacao so that both stay alike.
Recordset cdaUsuario::Incluir(const tRegistroUsuario& r, const QString& sUsuario) {
    return seguranca::EnvioDaSeguranca::executarAcesso(
        conexao_, textoGravacao(r, sUsuario, {}, false, false),
        {"cdaUsuarioIncluir", false, textoGravacao(r, sUsuario, {}, false, true)},
        [&] { return Consultar(r.sCodigo_Usuario, QString()); });
}

// Takes the stamp before the user, while textoGravacao takes the user first; both are strings, so
// the compiler would not notice a swap.
Recordset cdaUsuario::Alterar(const tRegistroUsuario& r, const QString& sDataHoraAltr, const QString& sUsuario) {
    return seguranca::EnvioDaSeguranca::executarAcesso(
        conexao_, textoGravacao(r, sUsuario, sDataHoraAltr, true, false),
        {"cdaUsuarioAlterar", false, textoGravacao(r, sUsuario, sDataHoraAltr, true, true)},
        [&] { return Consultar(r.sCodigo_Usuario, QString()); });
}

// The code goes unquoted and the stamp quoted, with a fixed 1 between them. The callback then
// queries without user or password.
Recordset cdaUsuario::Excluir(const QString& sCodigo_Usuario, const QString& sDataHoraAltr) {
    const QString texto = database::callText(QStringLiteral("sp_crm_usuario_e02"),
                                             {Arg::raw(sCodigo_Usuario), Arg::number(1), Arg::text(sDataHoraAltr)});
    return seguranca::EnvioDaSeguranca::executarAcesso(conexao_, texto, {"cdaUSUExc.txt", false, texto},
                                     [&] { return Consultar(); });
}

Recordset cdaUsuario::fnConsultarUsuarioCodigo(const QString& sCODIGO) {
    const QString arg = Arg::rawOrNull(sCODIGO, QStringLiteral("null")).written();
    return seguranca::EnvioDaSeguranca::executarAcesso(conexao_, QStringLiteral("KDW_Consultar_Usuario_Codigo ") + arg,
                                     {"cdaUsuarioConsUsuCod.txt", false, arg});
}
