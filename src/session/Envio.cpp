#include "session/Envio.h"

#include "data_access/CallText.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/modDralo.h"
#include "platform/core/AppError.h"
#include "platform/core/Format.h"
#include "platform/core/LeadingNumber.h"
#include "platform/odbc/Columns.h"
#include "session/Alcance.h"
#include "session/Donos.h"
#include "session/LeituraDoParser.h"
#include "data_access/LeituraAoEnviar.h"
#include "platform/report/Engine.h"
#include "session/LogDoUsuario.h"
#include "session/Recusa.h"
#include "session/Restricao.h"

#include <QSet>

#include <QRegularExpression>

namespace database {

namespace {
// Every text the kit sends is read once more as it goes, on PostgreSQL by the base's own parser.
const bool kLeituraAoEnviar = (definirLeitorAoEnviar(&parser::conferirAoEnviar),
                                report::definirLeitorDeConsulta(&parser::conferirConsultaDeRelatorio), true);

// A text the program built wrong: the user reads what he can do, the developers the detail.
[[noreturn]] void recusar(const QString& porque, const QString& texto = QString()) {
    recusa::interna(QStringLiteral("database.Envio"), porque, texto);
}
// A key the user asked for that is not his: said to him as such, naming nothing of others'.
[[noreturn]] void naoSeu(const QString& porque) { throw recusa::NaoSeu(QStringLiteral("database.Envio"), porque); }
// Every kind's text, whatever it is: refused when it names a table, view or call the ownership
// declaration does not know (session/Donos.h). Nothing unknown reaches a base.
QString conhecido(const QString& texto) {
    const QStringList fora = donos::desconhecidos(texto);
    if (!fora.isEmpty())
        recusar(QStringLiteral("Envio de um nome que a declaração de donos não conhece: ") + fora.join(QStringLiteral(", ")), texto);
    return texto;
}
}  // namespace

Envio Envio::semLoja(const QString& texto) {
    const QStringList donas = donos::nomeadas(texto);
    if (!donas.isEmpty())
        recusar(QStringLiteral("Envio sem dono de um texto sobre linhas que têm dono: ") + donas.join(QStringLiteral(", ")), texto);
    return Envio(conhecido(texto));
}

namespace {
// A text written from the rule's condition holds it: a writer that dropped it (or wrote another
// rule's) would send every row.
QString comACondicao(const QString& condicao, const QString& texto) {
    if (!condicao.isEmpty() && !texto.contains(condicao))
        recusar(QStringLiteral("Consulta escrita sem a condição da regra do usuário"), texto);
    return texto;
}
}  // namespace

Envio Envio::doDono(const visibilidade::Regra& regra, const QString& tabela, const QString& alias,
                    const std::function<QString(const QString& onde)>& escrever) {
    const QString condicao = donos::clausula(regra, tabela, alias);
    return Envio(conhecido(comACondicao(condicao, escrever(condicao))));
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
    const QString condicao = regra.clausula(colunas, escolha);
    return Envio(conhecido(comACondicao(condicao, escrever(condicao))));
}

Envio Envio::daRegra(const visibilidade::Regra& regra, const visibilidade::Colunas& colunas,
                     const std::function<QString(const QString& onde)>& escrever,
                     const QList<visibilidade::Escolha>& escolhas) {
    const QString condicao = regra.condicao(colunas, escolhas).texto;
    return Envio(conhecido(comACondicao(condicao, escrever(condicao))));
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
    const visibilidade::Regra r = regra.lidaUmaVez();
    const bool ve = loja ? r.ve(adm, *loja) : r.administradoras().contem(adm);
    if (!ve) naoSeu(QStringLiteral("Leitura de dados de uma Administradora ou Loja que o usuário não vê"));
    return daChaveLida({adm, loja, loja ? std::optional<visibilidade::Lojas>(r.lojas()) : std::nullopt}, texto);
}

using donos::valorDoArgumento;

Envio Envio::daVenda(const visibilidade::Regra& regra, qint64 nsu, const QString& administradora, const QString& chamada) {
    const donos::Argumentos a = donos::argumentos(chamada);
    const QString adm = administradora.trimmed();
    if (a.nome.isEmpty() || a.valores.size() < 3 || fmt::plainWhole<qint64>(valorDoArgumento(a.valores[0])) != nsu ||
        valorDoArgumento(a.valores[1]) != adm)
        recusar(QStringLiteral("Leitura por venda de uma chamada que não traz a venda nos seus argumentos: ") + a.nome);
    const visibilidade::Regra r = regra.lidaUmaVez();
    if (!r.administradoras().contem(adm))
        naoSeu(QStringLiteral("Leitura de dados de uma Administradora ou Loja que o usuário não vê"));
    std::optional<visibilidade::Lojas> lojas;
    if (!r.todos()) {
        lojas = r.lojas();
        // The stores of the sales the key names, as the base holds them now.
        const odbc::Recordset vendas = run(QStringLiteral("SELECT DISTINCT loj_numero_loja FROM cnc_concil_transacao WHERE "
                                                          "conc_nsu_admin = %1 AND adm_codigo_admin = %2")
                                               .arg(QString::number(nsu), Arg::text(adm).written()),
                                           Base::Dados, Chave());
        for (int i = 0, n = vendas.isOpen() ? vendas.recordCount() : 0; i < n; ++i) {
            const QVariant loja = vendas.valueAt(i, 0);
            if (loja.isNull() || !lojas->contem(loja.toInt()))
                naoSeu(QStringLiteral("Leitura de uma venda de uma Loja que o usuário não vê"));
        }
    }
    return daChaveLida({adm, std::nullopt, lojas}, chamada);
}

// A call whose declaration names where it takes the key must hold it there: the administrator's
// code, and the store's number (a call that takes a store read without one would answer every
// store's). Any other text is bound by its answer's owner columns (enviar).
Envio Envio::daChaveLida(ChaveLida chave, const QString& texto) {
    const donos::Argumentos a = donos::argumentos(texto);
    const donos::Chamada* c = a.nome.isEmpty() ? nullptr : donos::chamada(a.nome);
    if (c && (c->argAdministradora >= 0 || c->argLoja >= 0)) {
        const auto em = [&](int i) { return i >= 0 && i < a.valores.size() ? valorDoArgumento(a.valores[i]) : QString(); };
        const bool adm = !chave.administradora || (c->argAdministradora >= 0 && em(c->argAdministradora) == *chave.administradora);
        const bool loja = chave.loja ? c->argLoja >= 0 && fmt::plainWhole<qint32>(em(c->argLoja)) == chave.loja
                                     : c->argLoja < 0;
        if (!adm || !loja)
            recusar(QStringLiteral("Leitura por chave de uma chamada que não traz a chave nos seus argumentos: ") + c->nome);
    }
    Envio e(conhecido(texto));
    e.chave_ = std::move(chave);
    return e;
}

namespace {
// The columns that carry a row's store in any declared table (a store's superior aside: the
// hierarchy it names is no owner of the row).
const QSet<QString>& colunasDeLoja() {
    static const QSet<QString> c = [] {
        QSet<QString> r;
        for (const donos::Declaracao& d : donos::todas())
            for (const QString& l : d.lojas)
                if (l.compare(QLatin1String("loj_numero_loja_sup"), Qt::CaseInsensitive) != 0) r.insert(l.toLower());
        return r;
    }();
    return c;
}
}  // namespace

// The rows answered hold the key's administrator alone, and, read by a store, stores the rule
// sees (the rows of a store's reads may be those of the stores below it, his through the same
// hierarchy): a row of another refuses the whole answer (a text that reads beyond its key is a
// fault, not a list to narrow). A blank column is no other key.
odbc::Recordset Envio::soDaChave(const ChaveLida& chave, const odbc::Recordset& rs) {
    if (!rs.isOpen()) return rs;
    QList<int> adms, lojas;
    if (chave.administradora)
        for (const char* c : {"adm_codigo_admin", "adm_cod_admin"})
            if (const int i = rs.indexOf(QString::fromLatin1(c)); i >= 0) adms << i;
    if (chave.lojas)
        for (const QString& c : colunasDeLoja())
            if (const int i = rs.indexOf(c); i >= 0) lojas << i;
    if (adms.isEmpty() && lojas.isEmpty()) return rs;
    // The stores as a set, read once; each cell read as it is held.
    QSet<qint32> dele;
    if (chave.lojas && !chave.lojas->todos())
        for (qint32 l : chave.lojas->itens()) dele.insert(l);
    QString guarda;
    for (int r = 0, n = rs.recordCount(); r < n; ++r) {
        for (int i : adms) {
            const odbc::HeldCell x = rs.cellAt(r, i);
            if (x.type != odbc::CellType::Empty && visibilidade::textoDe(x, guarda) != *chave.administradora)
                recusar(QStringLiteral("Leitura por chave que trouxe linhas de outra Administradora"));
        }
        for (int i : lojas) {
            const odbc::HeldCell x = rs.cellAt(r, i);
            std::optional<qint32> loja;
            if (x.type == odbc::CellType::Int32) loja = qint32(x.integer);
            else if (x.type == odbc::CellType::Empty) continue;
            else {
                const QStringView t = visibilidade::textoDe(x, guarda);
                if (t.isEmpty()) continue;
                loja = fmt::plainWhole<qint32>(t);
            }
            if (!loja || !(chave.lojas->todos() || dele.contains(*loja)))
                recusar(QStringLiteral("Leitura por chave que trouxe linhas de uma Loja que o usuário não vê"));
        }
    }
    return rs;
}

Envio Envio::daChave(const visibilidade::Regra& regra, const QString& administradora, const QString& loja,
                     const QString& texto) {
    std::optional<qint32> numero;
    if (!loja.trimmed().isEmpty()) numero = fmt::plainWhole<qint32>(loja).value_or(-1);
    return daChave(regra, administradora, numero, texto);
}

Envio Envio::daLoja(const visibilidade::Regra& regra, qint32 loja, const QString& texto) {
    const visibilidade::Lojas dele = regra.lojas();
    if (!dele.contem(loja)) naoSeu(QStringLiteral("Leitura de dados de uma Loja que o usuário não vê"));
    return daChaveLida({std::nullopt, loja, dele}, texto);
}

Envio Envio::noAlcance(const alcance::Prova& prova, const QString& texto) {
    prova.conferir(texto);
    Envio e(conhecido(texto));
    e.escrita_ = true;
    return e;
}

namespace {
// The owned tables a text writes: its statement's own, or those its call's declaration writes.
QStringList gravaComDono(const QString& texto) {
    QStringList donas;
    for (const QString& t : donos::gravadas(texto))
        if (const donos::Declaracao* d = donos::de(t); d && d->temDono() && !donas.contains(d->tabela)) donas << d->tabela;
    return donas;
}

const QString& doRelatorio(const Envio& envio, bool soDepois) {
    if (soDepois)
        recusar(QStringLiteral("Consulta de relatório de um envio cujas linhas só se conferem depois de lidas, ou de uma gravação"),
                envio.texto());
    return envio.texto();
}
}  // namespace

ConsultaDeRelatorio::ConsultaDeRelatorio(const Envio& envio)
    : report::Consulta(doRelatorio(envio, envio.filtro_ || envio.chave_ || !envio.tabelaDoDono_.isEmpty() ||
                                              envio.escrita_ || envio.ePreparada())) {}

Envio Envio::daEmpresa(const char* motivo, const QString& texto) {
    if (!motivo || !*motivo) recusar(QStringLiteral("Leitura de toda a empresa sem motivo"));
    // The whole company's rows are read so, never written: a write over owned rows goes through
    // the reach (noAlcance), Admin's as anyone's.
    if (const QStringList donas = gravaComDono(texto); !donas.isEmpty())
        recusar(QStringLiteral("Gravação de linhas que têm dono fora do alcance: ") + donas.join(QStringLiteral(", ")), texto);
    return Envio(conhecido(texto));
}

Envio Envio::daSelecao(const visibilidade::Selecao& selecao) { return Envio(conhecido(selecao.texto())); }

Envio Envio::daConsulta(const QString& texto) { return Envio(conhecido(texto)); }

namespace {
// A statement goes as it is written; anything else is a procedure's call, which takes the statement
// templates and the dialect's call form. Sent as a call, a statement would have its commas read
// as arguments and put together again: a quoted value beside an IN list comes apart.
bool instrucao(const QString& texto) {
    static const QRegularExpression re(QStringLiteral("^\\s*(SELECT|INSERT|UPDATE|DELETE|WITH|LOCK)\\s"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(texto).hasMatch();
}

}  // namespace

odbc::Recordset Envio::enviar(const Envio& envio, const QString& conexao) {
    // Every send is logged through the user's rule from the first one on.
    static const bool mascara = (logusuario::instalar(), true);
    (void)mascara;
    cConexaoSQL& cx = shared();
    const Chave chave = Chave();
    odbc::Recordset rs = envio.ePreparada()         ? cx.ExecutarSQL(envio.texto(), conexao, chave)
                         : instrucao(envio.texto()) ? cx.ExecutarQuerySQL(envio.texto(), conexao, chave)
                                                    : cx.ExecutarSpSQL(envio.texto(), conexao, chave);
    if (envio.chave_) return soDaChave(*envio.chave_, rs);
    if (!envio.filtro()) return rs;
    if (envio.tabelaDoDono_.isEmpty()) return envio.filtro()->linhasVisiveis(rs);
    return doDono(*envio.filtro(), envio.tabelaDoDono_, rs, conexao);
}

// The rows of 'rs' whose owners, as the declaration of 'tabela' names them, the rule sees: the
// owner columns the result carries, and the keys it carries of the rows that own it (one column
// or several, as a transaction's), held against those rows as the rule's condition keeps them:
// the one row a key names must be his, and every row of a key marked 'todas'; a key naming no
// row is not his, as in donos::clausula. The rows named are read in groups by the key's first
// column. A result without any of them is refused.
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
    const int n = rs.recordCount();
    // A row's key, its values as one text (the result's and the owner's read alike, each cell as
    // it is held).
    QString guarda;
    const auto chaveDe = [&guarda](const odbc::Recordset& de, int linha, const QList<int>& colunas) {
        QString t;
        for (qsizetype j = 0; j < colunas.size(); ++j) {
            if (j) t += QChar(u'\x1f');
            const odbc::HeldCell x = de.cellAt(linha, colunas[j]);
            if (x.type == odbc::CellType::Empty) t += QChar(u'\x01');
            else t += visibilidade::textoDe(x, guarda);
        }
        return t;
    };
    struct Chaves {
        QList<int> colunas;     // in the result
        bool todas = false;
        QSet<QString> achadas;  // his (one row each), or, for 'todas', those with a row not his
    };
    QList<Chaves> chaves;
    for (const donos::Pela& p : d.pela) {
        Chaves k;
        k.todas = p.todas;
        for (const QString& c : p.nossas)
            if (tem(c)) k.colunas << rs.indexOf(c);
        if (k.colunas.size() != p.nossas.size()) continue;
        const QString a = QStringLiteral("dono");
        const QString onde = donos::clausula(regra, p.tabela, a);
        // Nothing restricts: every key naming a row is his.
        const QString condicao = k.todas ? (onde.isEmpty() ? QString() : QStringLiteral("NOT (%1)").arg(onde))
                                         : onde;
        QStringList colunas;
        for (const QString& c : p.deles) colunas << a + u'.' + c;
        // The first column's values the result names, quoted (a number's column reads them too).
        QStringList valores;
        QSet<QString> vistos;
        for (int i = 0; i < n; ++i) {
            const odbc::HeldCell x = rs.cellAt(i, k.colunas.first());
            if (x.type == odbc::CellType::Empty) continue;
            const QString t = visibilidade::textoDe(x, guarda).toString();
            if (vistos.contains(t)) continue;
            vistos.insert(t);
            valores << modDralo::fnAspas(t);
        }
        if (k.todas && onde.isEmpty()) valores.clear();   // nothing to find: no row is outside his sight
        for (qsizetype de = 0; de < valores.size(); de += 500) {
            odbc::Recordset r = shared().ExecutarQuerySQL(
                QStringLiteral("SELECT %1 FROM %2 %3 WHERE %4 IN (%5)%6")
                    .arg(colunas.join(QStringLiteral(", ")), p.tabela, a, colunas.first(),
                         valores.mid(de, 500).join(QStringLiteral(", ")),
                         condicao.isEmpty() ? QString() : QStringLiteral(" AND ") + condicao),
                conexao, Chave());
            QList<int> todas;
            for (int j = 0; j < colunas.size(); ++j) todas << j;
            for (int i = 0, m = r.isOpen() ? r.recordCount() : 0; i < m; ++i) k.achadas.insert(chaveDe(r, i, todas));
        }
        chaves << k;
    }
    if (adms.isEmpty() && lojas.isEmpty() && chaves.isEmpty())
        recusar(QStringLiteral("O resultado não traz o dono das linhas de ") + tabela);
    // The columns found and the lists read once for all the rows; each cell read as it is held.
    const visibilidade::ListasLidas vistas(regra);
    QList<int> colunasAdm, colunasLoja;
    for (const QString& c : adms) colunasAdm << rs.indexOf(c);
    for (const QString& c : lojas) colunasLoja << rs.indexOf(c);
    return rs.linhasQue([&](int i) {
        for (int c : colunasAdm) {
            const odbc::HeldCell x = rs.cellAt(i, c);
            if (x.type != odbc::CellType::Empty && !vistas.administradora(visibilidade::textoDe(x, guarda))) return false;
        }
        for (int c : colunasLoja) {
            const odbc::HeldCell x = rs.cellAt(i, c);
            if (x.type != odbc::CellType::Empty && !vistas.loja(visibilidade::inteiroDe(x))) return false;
        }
        for (const Chaves& k : chaves) {
            if (k.achadas.contains(chaveDe(rs, i, k.colunas)) == k.todas) return false;
        }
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
