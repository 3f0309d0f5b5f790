#include "security/cdaUsuario.h"
#include "data_access/modDralo.h"
#include "security/SegurancaComum.h"

using modDralo::fnAspas;
using seguranca::vazio;

namespace {

// Error files never receive a password, typed or encoded.
const QString kOculta = QStringLiteral("***");

enum Forma { Bare, Plain, Quoted, QuotedOrNull, QuotedText };

QString formatar(const QString& v, Forma f) {
    switch (f) {
    case Bare: return vazio(v) ? QString() : v;
    case Plain: return vazio(v) ? QStringLiteral("NULL") : v;
    case Quoted: return fnAspas(v);
    case QuotedOrNull: return vazio(v) ? QStringLiteral("NULL") : fnAspas(v);
    case QuotedText: return fnAspas(vazio(v) ? QStringLiteral("NULL") : v);
    }
    return v;
}

// The include (alterar false) or change text; with 'oculta' the two passwords are masked.
QString textoGravacao(const tRegistroUsuario& r, const QString& sUsuario, const QString& sDataHoraAltr,
                      bool alterar, bool oculta) {
    const QString sep = QStringLiteral(", ");
    const Forma meio = alterar ? Plain : QuotedOrNull;
    const QString sepMeio = alterar ? sep : QStringLiteral(",");
    QString t = alterar ? QStringLiteral("sp_crm_usuario_a02 ") : QStringLiteral("sp_crm_usuario_i02 ");
    t += formatar(r.sCodigo_Usuario, Bare) + sep + formatar(r.sDigito_Verificador, Bare) + sep +
         formatar(r.sNome, QuotedText) + sep + formatar(r.sTipo_Usuario, Plain) + sep;
    for (const QString* v : {&r.sCodigo_Perfil, &r.sLocalidade, &r.sLingua, &r.sPadrao_Hora, &r.sPadrao_Data,
                             &r.sPadrao_Numero, &r.sSeparador_Decimal, &r.sSeparador_Grupo, &r.sPadrao_Intervalo})
        t += formatar(*v, meio) + sepMeio;
    t += formatar(r.sNumero_Loja, Plain) + sep + formatar(r.sTipo_Calculo, Plain) + sep +
         (oculta ? kOculta : formatar(r.sSenha_Cripto, Quoted)) + sep +
         (oculta ? kOculta : formatar(r.sSenha_Numerica, Plain)) + sep +
         formatar(r.sData_Final_Validade_Senha, QuotedText) + sep + formatar(r.sData_Cadastramento, QuotedText) +
         sep + formatar(r.sData_Final_Validade, Plain) + sep + formatar(r.sNumero_Versao, Plain) + sep +
         formatar(r.sData_Inicio_Validade, QuotedText) + sep;
    if (alterar) t += formatar(sUsuario, QuotedText) + sep + formatar(sDataHoraAltr, QuotedText);
    else t += formatar(sUsuario, QuotedOrNull);
    return t;
}

}  // namespace

QString cdaUsuario::fnValorOuNulo(const QString& texto) { return formatar(texto, Plain); }

Recordset cdaUsuario::Consultar(const QString& sUsuario, const QString& sSenha) {
    const QString a = vazio(sUsuario) ? QStringLiteral("null") : fnAspas(sUsuario);
    const QString b = vazio(sSenha) ? QStringLiteral("null") : sSenha;
    const QString bOculto = vazio(sSenha) ? b : kOculta;
    return seguranca::executarAcesso(conexao_, QStringLiteral("KDW_Consultar_Usuario ") + a + u',' + b,
                                     {"cdaUsuarioConsultar", false, a + u',' + bOculto});
}

Recordset cdaUsuario::ConsultarCodigo(const QString& sCodUsuario) {
    const QString arg = vazio(sCodUsuario) ? QStringLiteral("null") : fnAspas(sCodUsuario);
    return seguranca::executarAcesso(conexao_, QStringLiteral("KDW_Consultar_Codigo_Usuario ") + arg,
                                     {"cdaUSUConsCod.txt", true, arg});
}

qint32 cdaUsuario::Validar(const QString& sUsuario, const QString& sSenha) {
    if (vazio(sUsuario) || vazio(sSenha)) return -1;
    const QString args = fnAspas(sUsuario) + u',' + fnAspas(sSenha);
    const Recordset rs =
        seguranca::executarAcesso(conexao_, QStringLiteral("KDW_Validar_Usuario ") + args,
                                  {"cdaUsuarioValidar", false, fnAspas(sUsuario) + u',' + kOculta});
    if (!seguranca::temLinha(rs) || rs.isNull(QStringLiteral("id_perfil"))) return -1;
    return rs.value(QStringLiteral("id_perfil")).toInt();
}

Recordset cdaUsuario::Incluir(const tRegistroUsuario& r, const QString& sUsuario) {
    return seguranca::executarAcesso(
        conexao_, textoGravacao(r, sUsuario, {}, false, false),
        {"cdaUsuarioIncluir", false, textoGravacao(r, sUsuario, {}, false, true)},
        [&] { return Consultar(r.sCodigo_Usuario, QString()); });
}

Recordset cdaUsuario::Alterar(const tRegistroUsuario& r, const QString& sDataHoraAltr, const QString& sUsuario) {
    return seguranca::executarAcesso(
        conexao_, textoGravacao(r, sUsuario, sDataHoraAltr, true, false),
        {"cdaUsuarioAlterar", false, textoGravacao(r, sUsuario, sDataHoraAltr, true, true)},
        [&] { return Consultar(r.sCodigo_Usuario, QString()); });
}

Recordset cdaUsuario::Excluir(const QString& sCodigo_Usuario, const QString& sDataHoraAltr) {
    const QString texto = QStringLiteral("sp_crm_usuario_e02 ") + sCodigo_Usuario + QStringLiteral(", 1, ") +
                          fnAspas(sDataHoraAltr);
    return seguranca::executarAcesso(conexao_, texto, {"cdaUSUExc.txt", false, texto},
                                     [&] { return Consultar(); });
}

Recordset cdaUsuario::fnConsultarUsuarioCodigo(const QString& sCODIGO) {
    const QString arg = vazio(sCODIGO) ? QStringLiteral("null") : sCODIGO;
    return seguranca::executarAcesso(conexao_, QStringLiteral("KDW_Consultar_Usuario_Codigo ") + arg,
                                     {"cdaUsuarioConsUsuCod.txt", false, arg});
}
