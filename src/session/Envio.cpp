#include "session/Envio.h"

#include "data_access/cConexaoSQL.h"
#include "data_access/modDralo.h"
#include "platform/core/AppError.h"
#include "platform/core/LeadingNumber.h"
#include "session/Alcance.h"

#include <QRegularExpression>

namespace database {

namespace {
[[noreturn]] void recusar(const QString& porque) {
    throw AppError(errnum::kTypeMismatch, QStringLiteral("database.Envio"), porque);
}
}  // namespace

Envio Envio::semLoja(const QString& texto) { return Envio(texto); }

Envio Envio::daRegra(const visibilidade::Regra& regra, const visibilidade::Colunas& colunas,
                     const std::function<QString(const QString& onde)>& escrever,
                     const visibilidade::Escolha& escolha) {
    return Envio(escrever(regra.clausula(colunas, escolha)));
}

Envio Envio::porUsuario(const visibilidade::Regra& regra, const QString& geral,
                        const std::function<QString(const QString& usuario)>& doUsuario) {
    if (regra.todos()) return Envio(geral);
    if (regra.usuario().isEmpty()) recusar(QStringLiteral("Consulta por usuário de uma regra sem usuário"));
    return Envio(doUsuario(regra.usuario()));
}

Envio Envio::visiveis(const visibilidade::Regra& regra, const QString& texto) {
    Envio e(texto);
    if (!regra.todos()) e.filtro_ = regra.lidaUmaVez();
    return e;
}

Envio Envio::daChave(const visibilidade::Regra& regra, const QString& administradora, std::optional<qint32> loja,
                     const QString& texto) {
    const QString adm = administradora.trimmed();
    const bool ve = loja ? regra.ve(adm, *loja) : regra.administradoras().contem(adm);
    if (!ve) recusar(QStringLiteral("Leitura de dados de uma Administradora ou Loja que o usuário não vê"));
    return Envio(texto);
}

Envio Envio::daChave(const visibilidade::Regra& regra, const QString& administradora, const QString& loja,
                     const QString& texto) {
    std::optional<qint32> numero;
    if (!loja.trimmed().isEmpty()) numero = fmt::plainWhole<qint32>(loja).value_or(-1);
    return daChave(regra, administradora, numero, texto);
}

Envio Envio::daLoja(const visibilidade::Regra& regra, qint32 loja, const QString& texto) {
    if (!regra.lojas().contem(loja)) recusar(QStringLiteral("Leitura de dados de uma Loja que o usuário não vê"));
    return Envio(texto);
}

Envio Envio::noAlcance(const QString& texto) {
    if (!alcance::emGravacao()) recusar(QStringLiteral("Gravação fora do alcance do usuário"));
    return Envio(texto);
}

Envio Envio::daEmpresa(const char* motivo, const QString& texto) {
    if (!motivo || !*motivo) recusar(QStringLiteral("Leitura de toda a empresa sem motivo"));
    return Envio(texto);
}

Envio Envio::comRestricao(const visibilidade::Regra& regra, const QString& restricao, const QString& texto) {
    if (!regra.todos() && (restricao.trimmed().isEmpty() || !texto.contains(restricao)))
        recusar(QStringLiteral("Consulta sem a restrição da regra do usuário"));
    return Envio(texto);
}

Envio Envio::daConsulta(const QString& texto) { return Envio(texto); }

namespace {
// A statement goes as it is written; anything else is a procedure's call, which takes the statement
// templates and the dialect's call form. Sent as a call, a statement would have its commas read
// as arguments and put together again: a quoted value beside an IN list comes apart.
bool instrucao(const QString& texto) {
    static const QRegularExpression re(QStringLiteral("^\\s*(SELECT|INSERT|UPDATE|DELETE|WITH)\\s"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(texto).hasMatch();
}

}  // namespace

odbc::Recordset Envio::enviar(const Envio& envio, const QString& conexao) {
    cConexaoSQL& cx = shared();
    const Chave chave = Chave();
    odbc::Recordset rs = envio.ePreparada()         ? cx.ExecutarSQL(envio.texto(), conexao, chave)
                         : instrucao(envio.texto()) ? cx.ExecutarQuerySQL(envio.texto(), conexao, chave)
                                                    : cx.ExecutarSpSQL(envio.texto(), conexao, chave);
    return envio.filtro() ? envio.filtro()->linhasVisiveis(rs) : rs;
}

odbc::Recordset Envio::enviarEmTransacao(Base base, const QStringList& chamadas) {
    return runTransacao(chamadas, base, Chave());
}

odbc::Recordset onData(const Envio& envio) { return Envio::enviar(envio, connection(Base::Dados)); }
odbc::Recordset onAccess(const Envio& envio) { return Envio::enviar(envio, connection(Base::Acesso)); }
odbc::Recordset emTransacao(Base base, const QList<Envio>& envios) {
    QStringList textos;
    for (const Envio& e : envios) {
        // Each goes as a call, its rows not kept through a rule: any other send is refused.
        if (e.ePreparada() || instrucao(e.texto()) || e.filtro()) recusar(QStringLiteral("Envio em transação que não é uma chamada"));
        textos << e.texto();
    }
    return Envio::enviarEmTransacao(base, textos);
}
odbc::Recordset naConexao(const QString& conexao, const Envio& envio) { return Envio::enviar(envio, conexao); }
odbc::Recordset onAccessDoSistema(const QString& sistema, const Envio& envio) {
    return Envio::enviar(envio, modDralo::fnStrConexao(sistema, true));
}

}  // namespace database
