/*
 * Passes user records to cdaUsuario on the connection given at construction; the reads and the
 * deletion go through unchanged. Incluir and Alterar fill a blank sSenha_Cripto before the write,
 * on their own copy of the record. Manter fills the blank fields with defaults, looks the user up
 * by code and ends in one of those two.
 */
#include "security/cneUsuario.h"
#include "platform/core/Format.h"
#include "platform/core/Clock.h"
#include "security/SegurancaComum.h"

using odbc::Recordset;

using seguranca::recusar;
using seguranca::vazio;

namespace {
const QString kFonte = QStringLiteral("neKDWSuporte.cneUsuario");
const QString kSemCodigo = QStringLiteral("Codigo de usuário é de preenchimento obrigatório");

bool algumVazio(std::initializer_list<const QString*> campos) {
    for (const QString* c : campos)
        if (vazio(*c)) return true;
    return false;
}
}  // namespace

Recordset cneUsuario::Consultar(const QString& sUsuario, const QString& sSenha) {
    return cdaUsuario(conexao_).Consultar(sUsuario, sSenha);
}
Recordset cneUsuario::ConsultarCodigo(const QString& sCodUsuario) {
    return cdaUsuario(conexao_).ConsultarCodigo(sCodUsuario);
}
qint32 cneUsuario::Validar(const QString& sUsuario, const QString& sSenha) {
    return cdaUsuario(conexao_).Validar(sUsuario, sSenha);
}
Recordset cneUsuario::Excluir(const QString& sCodigo_Usuario, const QString& sDataHoraAltr) {
    return cdaUsuario(conexao_).Excluir(sCodigo_Usuario, sDataHoraAltr);
}
Recordset cneUsuario::fnConsultarUsuarioCodigo(const QString& sCODIGO) {
    return cdaUsuario(conexao_).fnConsultarUsuarioCodigo(sCODIGO);
}

Recordset cneUsuario::Incluir(tRegistroUsuario r, const QString& sUsuario) {
    cdaUsuario da(conexao_);
    // The fallback applies only when every listed field is filled; with one of them blank, the
    // record goes on with sSenha_Cripto as it came.
    if (vazio(r.sSenha_Cripto) &&
        !algumVazio({&r.sCodigo_Usuario, &r.sDigito_Verificador, &r.sNome, &r.sTipo_Usuario, &r.sCodigo_Perfil,
                     &r.sLocalidade, &r.sLingua, &r.sPadrao_Hora, &r.sPadrao_Data, &r.sPadrao_Numero,
                     &r.sSeparador_Decimal, &r.sSeparador_Grupo, &r.sPadrao_Intervalo, &r.sNumero_Loja,
                     &r.sTipo_Calculo}))
        r.sSenha_Cripto = r.sSenha_Numerica;
    return da.Incluir(r, sUsuario);
}

Recordset cneUsuario::Alterar(tRegistroUsuario r, const QString& sDataHoraAltr, const QString& sUsuario) {
    cdaUsuario da(conexao_);
    if (vazio(r.sCodigo_Usuario)) recusar(errnum::user::kRequiredBlank, kFonte, kSemCodigo);
    if (vazio(r.sDigito_Verificador))
        recusar(errnum::user::kRequiredBlank, kFonte, QStringLiteral("O dígito verificador é de preenchimento obrigatório"));
    // The code and the check digit were refused above if blank, so they are not in this list,
    // unlike the one in Incluir.
    if (vazio(r.sSenha_Cripto) &&
        !algumVazio({&r.sNome, &r.sTipo_Usuario, &r.sCodigo_Perfil, &r.sLocalidade, &r.sLingua,
                     &r.sPadrao_Hora, &r.sPadrao_Data, &r.sPadrao_Numero, &r.sSeparador_Decimal,
                     &r.sSeparador_Grupo, &r.sPadrao_Intervalo, &r.sNumero_Loja, &r.sTipo_Calculo}))
        r.sSenha_Cripto = QStringLiteral(" ");
    return da.Alterar(r, sDataHoraAltr, sUsuario);
}

Recordset cneUsuario::Manter(tRegistroUsuario r, const QString& sDataHoraAltr, const QString& sUsuario) {
    if (vazio(r.sCodigo_Usuario)) recusar(errnum::user::kRequiredBlank, kFonte, kSemCodigo);
    // Fills a field only when it is blank, so a value the caller gave is kept.
    const auto padrao = [](QString& campo, const QString& valor) {
        if (vazio(campo)) campo = valor;
    };
    // Read once, so that the dates derived from it agree even if midnight passes meanwhile.
    const QDate hoje = Clock::today();
    padrao(r.sDigito_Verificador, QStringLiteral("1"));
    padrao(r.sLocalidade, QStringLiteral("1"));
    padrao(r.sLingua, QStringLiteral("1"));
    padrao(r.sNumero_Loja, QStringLiteral("1"));
    // These defaults are set before the row is looked up, so they also reach a change: a blank
    // language is written as "1", whatever the row holds. The numeric password is the exception,
    // since a blank one is replaced by the stored value further down.
    padrao(r.sSenha_Numerica, QStringLiteral(" "));
    padrao(r.sSenha_Cripto, r.sSenha_Numerica);
    padrao(r.sData_Final_Validade_Senha, fmt::date(hoje.addDays(1)));
    padrao(r.sData_Cadastramento, fmt::date(hoje));
    padrao(r.sNumero_Versao, QStringLiteral("1"));
    padrao(r.sData_Inicio_Validade, fmt::date(hoje));

    const Recordset rs = ConsultarCodigo(r.sCodigo_Usuario);
    // A read that gives no recordset ends here, before either write.
    if (!rs.isOpen()) return Recordset();
    if (!seguranca::temLinha(rs)) {
        Incluir(r, sUsuario);
        return Recordset();
    }
    const QString stamp = seguranca::stampParaEnviar(sDataHoraAltr, rs, QStringLiteral("data_hora_altr"), kFonte);
    if (vazio(r.sSenha_Numerica)) {
        // A null cannot stand in for the blank password, so the change stops with an error before
        // anything is written.
        if (rs.isNull(QStringLiteral("senha_numerica")))
            throw AppError(errnum::kInvalidUseOfNull, kFonte, QStringLiteral("Invalid use of Null"));
        r.sSenha_Numerica = rs.text(QStringLiteral("senha_numerica"));
    }
    // Repeated because sSenha_Numerica may just have changed: the first pass could only copy the
    // blank default.
    padrao(r.sSenha_Cripto, r.sSenha_Numerica);
    Alterar(r, stamp, sUsuario);
    return Recordset();
}
