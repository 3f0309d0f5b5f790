#include "session/Envio.h"

#include "data_access/cConexaoSQL.h"
#include "data_access/modDralo.h"
#include "platform/core/AppError.h"
#include "platform/core/LeadingNumber.h"
#include "session/Alcance.h"
#include "session/Donos.h"
#include "session/Restricao.h"

#include <QSet>

#include <QRegularExpression>

namespace database {

namespace {
[[noreturn]] void recusar(const QString& porque) {
    throw AppError(errnum::kTypeMismatch, QStringLiteral("database.Envio"), porque);
}
// Every kind's text, whatever it is: refused when it names a table, view or call the ownership
// declaration does not know (session/Donos.h). Nothing unknown reaches a base.
QString conhecido(const QString& texto) {
    const QStringList fora = donos::desconhecidos(texto);
    if (!fora.isEmpty())
        recusar(QStringLiteral("Envio de um nome que a declaração de donos não conhece: ") + fora.join(QStringLiteral(", ")));
    return texto;
}
}  // namespace

Envio Envio::semLoja(const QString& texto) {
    const QStringList donas = donos::nomeadas(texto);
    if (!donas.isEmpty())
        recusar(QStringLiteral("Envio sem dono de um texto sobre linhas que têm dono: ") + donas.join(QStringLiteral(", ")));
    return Envio(conhecido(texto));
}

Envio Envio::doDono(const visibilidade::Regra& regra, const QString& tabela, const QString& alias,
                    const std::function<QString(const QString& onde)>& escrever) {
    return Envio(conhecido(escrever(donos::clausula(regra, tabela, alias))));
}

Envio Envio::doDono(const visibilidade::Regra& regra, const QString& tabela, const QString& texto) {
    const donos::Declaracao& d = donos::porColunas(tabela);
    Envio e(conhecido(texto));
    if (!regra.todos()) {
        e.filtro_ = regra.lidaUmaVez();
        e.tabelaDoDono_ = d.tabela;
    }
    return e;
}

Envio Envio::daRegra(const visibilidade::Regra& regra, const visibilidade::Colunas& colunas,
                     const std::function<QString(const QString& onde)>& escrever,
                     const visibilidade::Escolha& escolha) {
    return Envio(conhecido(escrever(regra.clausula(colunas, escolha))));
}

Envio Envio::porUsuario(const visibilidade::Regra& regra, const QString& geral,
                        const std::function<QString(const QString& usuario)>& doUsuario) {
    if (regra.todos()) return Envio(conhecido(geral));
    if (regra.usuario().isEmpty()) recusar(QStringLiteral("Consulta por usuário de uma regra sem usuário"));
    return Envio(conhecido(doUsuario(regra.usuario())));
}

Envio Envio::visiveis(const visibilidade::Regra& regra, const QString& texto) {
    Envio e(conhecido(texto));
    if (!regra.todos()) e.filtro_ = regra.lidaUmaVez();
    return e;
}

Envio Envio::daChave(const visibilidade::Regra& regra, const QString& administradora, std::optional<qint32> loja,
                     const QString& texto) {
    // An administrator's rows alone: never over rows that carry a store, whose store would go unchecked.
    if (!loja)
        for (const QString& t : donos::nomeadas(texto))
            if (const donos::Declaracao* d = donos::de(t); d && donos::temLoja(*d))
                recusar(QStringLiteral("Leitura por Administradora, sem a Loja, de linhas que têm Loja: ") + t);
    const QString adm = administradora.trimmed();
    const bool ve = loja ? regra.ve(adm, *loja) : regra.administradoras().contem(adm);
    if (!ve) recusar(QStringLiteral("Leitura de dados de uma Administradora ou Loja que o usuário não vê"));
    return Envio(conhecido(texto));
}

Envio Envio::daChave(const visibilidade::Regra& regra, const QString& administradora, const QString& loja,
                     const QString& texto) {
    std::optional<qint32> numero;
    if (!loja.trimmed().isEmpty()) numero = fmt::plainWhole<qint32>(loja).value_or(-1);
    return daChave(regra, administradora, numero, texto);
}

Envio Envio::daLoja(const visibilidade::Regra& regra, qint32 loja, const QString& texto) {
    if (!regra.lojas().contem(loja)) recusar(QStringLiteral("Leitura de dados de uma Loja que o usuário não vê"));
    return Envio(conhecido(texto));
}

Envio Envio::noAlcance(const alcance::Prova& prova, const QString& texto) {
    prova.conferir();
    return Envio(conhecido(texto));
}

Envio Envio::daEmpresa(const char* motivo, const QString& texto) {
    if (!motivo || !*motivo) recusar(QStringLiteral("Leitura de toda a empresa sem motivo"));
    return Envio(conhecido(texto));
}

Envio Envio::daSelecao(const visibilidade::Selecao& selecao) { return Envio(conhecido(selecao.texto())); }

Envio Envio::daConsulta(const QString& texto) { return Envio(conhecido(texto)); }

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
    if (!envio.filtro()) return rs;
    if (envio.tabelaDoDono_.isEmpty()) return envio.filtro()->linhasVisiveis(rs);
    return doDono(*envio.filtro(), envio.tabelaDoDono_, rs, conexao);
}

// The rows of 'rs' whose owners, as the declaration of 'tabela' names them, the rule sees: the
// owner columns the result carries, and the keys it carries of the rows that own it, held against
// the keys of those rows he sees (read once per key). A result without any of them is refused.
odbc::Recordset Envio::doDono(const visibilidade::Regra& regra, const QString& tabela, const odbc::Recordset& rs,
                              const QString& conexao) {
    if (!rs.isOpen()) return rs;
    const donos::Declaracao& d = donos::porColunas(tabela);
    const auto tem = [&](const QString& c) { return rs.indexOf(c) >= 0; };
    QStringList adms, lojas;
    for (const QString& c : d.administradoras)
        if (tem(c)) adms << c;
    for (const QString& c : d.lojas)
        if (tem(c)) lojas << c;
    struct Chaves {
        QString coluna;
        QSet<QString> dele;
    };
    QList<Chaves> chaves;
    for (const donos::Pela& p : d.pela) {
        if (p.nossas.size() != 1 || p.todas || !tem(p.nossas.first())) continue;
        const QString a = QStringLiteral("dono");
        const QString onde = donos::clausula(regra, p.tabela, a);
        QSet<QString> dele;
        odbc::Recordset r = shared().ExecutarQuerySQL(QStringLiteral("SELECT %1.%2 FROM %3 %1%4")
                                                          .arg(a, p.deles.first(), p.tabela,
                                                               onde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + onde),
                                                      conexao, Chave());
        for (int i = 0, n = r.isOpen() ? r.recordCount() : 0; i < n; ++i) dele.insert(r.valueAt(i, 0).toString().trimmed());
        chaves << Chaves{p.nossas.first(), dele};
    }
    if (adms.isEmpty() && lojas.isEmpty() && chaves.isEmpty())
        recusar(QStringLiteral("O resultado não traz o dono das linhas de ") + tabela);
    const visibilidade::Administradoras vAdm = regra.administradoras();
    const visibilidade::Lojas vLoj = regra.lojas();
    return rs.linhasQue([&](int i) {
        for (const QString& c : adms) {
            const QVariant x = rs.valueAt(i, rs.indexOf(c));
            if (!x.isNull() && !vAdm.contem(x.toString().trimmed())) return false;
        }
        for (const QString& c : lojas) {
            const QVariant x = rs.valueAt(i, rs.indexOf(c));
            if (!x.isNull() && !vLoj.contem(x.toInt())) return false;
        }
        for (const Chaves& k : chaves)
            if (!k.dele.contains(rs.valueAt(i, rs.indexOf(k.coluna)).toString().trimmed())) return false;
        return true;
    });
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
