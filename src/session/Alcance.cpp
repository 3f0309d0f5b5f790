#include "session/Alcance.h"

#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "platform/core/AppError.h"
#include "platform/core/LeadingNumber.h"
#include "session/Donos.h"
#include "session/Recusa.h"
#include "platform/ui/MsgBox.h"
#include "session/funcs.h"

#include <QRegularExpression>

#include <algorithm>

namespace alcance {

bool lojaConsolidada(qint32 loja) { return loja == 9997 || loja == 9998 || loja == 9999; }

Conferencia::Conferencia(database::Base base) : base_(base) {}

// Its reads go as the statements they are: sent as a call, their commas would be read as
// arguments and put together again (Oracle's TO_DATE('…', 'DD/MM/YYYY') before another comma
// comes apart).
odbc::Recordset Conferencia::ler(const QString& texto) const {
    return database::shared().ExecutarQuerySQL(texto, database::connection(base_), database::Chave());
}

// A locked read asks the login for the right to change the table (PostgreSQL's FOR UPDATE, SQL
// Server's UPDLOCK): a table the login only reads is read without this, and its rows checked
// again once written.
odbc::Recordset Conferencia::lerTravado(const QString& colunas, const QString& tabela, const QString& alias,
                                        const QString& onde, const QString& ordem) {
    const QString resto = ordem.isEmpty() ? onde : onde.isEmpty() ? ordem : onde + u' ' + ordem;
    const QString t = tabela.toLower();
    // The columns a call names the table's rows by are read too: the rows held are known by them.
    QStringList lidas;
    for (const QString& c : colunas.split(u',')) lidas << c.trimmed().section(u'.', -1).toLower();
    QString todas = colunas;
    for (const QString& k : donos::colunasDeChave(t))
        if (!lidas.contains(k)) todas += QStringLiteral(", ") + (alias.isEmpty() ? k : alias + u'.' + k);
    const QString tabelaAqui = alias.isEmpty() ? tabela : tabela + u' ' + alias;
    const donos::Declaracao* d = donos::de(tabela);
    odbc::Recordset rs =
        d && d->fixa ? ler(QStringLiteral("SELECT %1 FROM %2 %3").arg(todas, tabelaAqui, resto))
                     : ler(FuncSQL::fnSQLLeituraBloqueada(database::connection(base_), todas, tabelaAqui, resto));
    if (rs.isOpen() && rs.recordCount() > 0) {
        QList<QHash<QString, QString>>& linhas = lidas_[t];
        for (int r = 0, n = rs.recordCount(); r < n; ++r) {
            QHash<QString, QString> linha;
            for (int f = 0; f < rs.fieldCount(); ++f) {
                const QVariant v = rs.valueAt(r, f);
                if (!v.isValid() || v.isNull()) continue;
                const bool inteiro = v.typeId() == QMetaType::Double && v.toDouble() == double(qint64(v.toDouble()));
                linha.insert(rs.field(f).name.toLower(),
                             donos::chaveNormal(inteiro ? QString::number(qint64(v.toDouble())) : v.toString()));
            }
            linhas << linha;
        }
    }
    tabelas_.insert(t);
    // A write by hand names the table as this read does when it names no alias.
    // (Not a table read without a lock: no write of it goes by such a read.)
    if (alias.isEmpty() && !(d && d->fixa)) ondes_.insert(t, onde.trimmed());
    // What the rule decides is read from here on, with these rows held.
    regra_.reset();
    redeToda_.reset();
    return rs;
}

namespace {
// A table the declaration knows, by its name alone.
const QString& declarada(const QString& tabela) {
    if (!donos::de(tabela) || tabela.trimmed() != tabela || tabela.contains(u' '))
        recusa::interna(QStringLiteral("alcance"), QStringLiteral("Tabela não declarada numa leitura travada: %1").arg(tabela));
    return tabela;
}

QString listaDeColunas(const QStringList& colunas) {
    if (colunas.isEmpty())
        recusa::interna(QStringLiteral("alcance"), QStringLiteral("Leitura travada sem colunas"));
    for (const QString& c : colunas) nomeDeColuna(c);
    return colunas.join(QStringLiteral(", "));
}
}  // namespace

odbc::Recordset Conferencia::travarLinhas(const QStringList& colunas, const QString& tabela, const Onde& onde) {
    const QString lista = listaDeColunas(colunas);
    return lerTravado(lista, declarada(tabela), QString(), onde.texto(database::connection(base_)));
}

odbc::Recordset Conferencia::travarLinhas(const QStringList& colunas, const QString& tabela, const QString& alias,
                                          const Onde& onde, const QStringList& ordem) {
    const QString lista = listaDeColunas(colunas);
    if (!alias.isEmpty() && (alias.contains(u'.') || nomeDeColuna(alias).isEmpty()))
        recusa::interna(QStringLiteral("alcance"), QStringLiteral("Nome de tabela inválido numa leitura travada: %1").arg(alias));
    for (const QString& c : ordem) nomeDeColuna(c);
    return lerTravado(lista, declarada(tabela), alias, onde.texto(database::connection(base_)),
                      ordem.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + ordem.join(QStringLiteral(", ")));
}

QList<Linha> Conferencia::travar(const QString& tabela, const Colunas& c, const Onde& onde) {
    QStringList colunas;
    if (!c.administradora.isEmpty()) colunas << c.administradora;
    if (!c.loja.isEmpty()) colunas << c.loja;
    odbc::Recordset rs = travarLinhas(colunas, tabela, onde);
    QList<Linha> r;
    if (!rs.isOpen() || rs.recordCount() == 0) return r;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        Linha l;
        if (!c.administradora.isEmpty()) l.administradora = rs.text(c.administradora).trimmed();
        if (!c.loja.isEmpty() && !rs.isNull(c.loja)) l.loja = rs.value(c.loja).toInt();
        r << l;
    }
    return r;
}

QList<Linha> Conferencia::travarDono(const QString& tabela, const Onde& onde) {
    return travarDono(declarada(tabela), QString(), onde.texto(database::connection(base_)), 1);
}

QList<Linha> Conferencia::travarDono(const QString& tabela, const QString& alias, const QString& onde, int nivel) {
    const donos::Declaracao* d = &donos::porColunas(tabela);
    QStringList colunas = d->administradoras + d->lojas;
    if (colunas.isEmpty()) colunas << d->pela.first().nossas.first();
    const QString tabelaAqui = alias.isEmpty() ? d->tabela : d->tabela + u' ' + alias;
    odbc::Recordset rs =
        d->soLida ? ler(QStringLiteral("SELECT %1 FROM %2 %3").arg(colunas.join(QStringLiteral(", ")), tabelaAqui, onde))
                  : lerTravado(colunas.join(QStringLiteral(", ")), d->tabela, alias, onde);
    QList<Linha> r;
    if (rs.isOpen() && rs.recordCount() > 0)
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
            for (const QString& c : d->administradoras)
                if (!rs.isNull(c)) r << Linha{rs.text(c).trimmed(), std::nullopt};
            for (const QString& c : d->lojas)
                if (!rs.isNull(c)) r << Linha{QString(), rs.value(c).toInt()};
        }
    // The rows the keys name, selected by the same rows (values never written into the text):
    // held in their turn, with their own owners. The subquery names this table as 'onde' does.
    const QString esta = alias.isEmpty() ? d->tabela : alias, dono = QStringLiteral("dono%1").arg(nivel);
    // The rows 'onde' selects, whatever its ORs: the whole condition in parentheses.
    QString condicao = onde.trimmed();
    if (condicao.startsWith(QLatin1String("WHERE "), Qt::CaseInsensitive)) condicao = condicao.mid(6);
    const QString ondeFilho = condicao.isEmpty() ? QStringLiteral("WHERE 1 = 1") : QStringLiteral("WHERE (") + condicao + u')';
    for (const donos::Pela& p : d->pela) {
        QStringList liga;
        for (int i = 0; i < p.nossas.size(); ++i) liga << esta + u'.' + p.nossas[i] + QStringLiteral(" = ") + dono + u'.' + p.deles[i];
        const QString ligadas = liga.join(QStringLiteral(" AND "));
        const QString ondeDono = QStringLiteral("WHERE EXISTS (SELECT 1 FROM %1 %2 AND %3)").arg(tabelaAqui, ondeFilho, ligadas);
        r += travarDono(p.tabela, dono, ondeDono, nivel + 1);
        // A key that names no row: no owner he holds, as the rule's condition reads it, whenever
        // that condition asks the owner at all (an exported file's flagged rows are every one his,
        // and a file that flagged none is). Asked after the rows are held.
        if (p.todas || semDono_ || donos::clausula(regra(), p.tabela, dono).isEmpty()) continue;
        const odbc::Recordset orfas = ler(
            QStringLiteral("SELECT COUNT(*) FROM %1 %2 AND NOT EXISTS (SELECT 1 FROM %3 %4 WHERE %5)")
                .arg(tabelaAqui, ondeFilho, p.tabela, dono, ligadas));
        if (orfas.isOpen() && orfas.recordCount() > 0 && orfas.valueAt(0, 0).toLongLong() > 0) semDono_ = true;
    }
    return r;
}

void Conferencia::travarLojas(const QList<qint32>& lojas) {
    if (lojas.isEmpty()) return;
    // The routine's own reads: every store they name, held against the rule below, on the
    // write's base (the one its transaction is open on).
    travarLinhas({QStringLiteral("Loj_Numero_Loja")}, QStringLiteral("CNC_Loja"), Onde::em(QStringLiteral("Loj_Numero_Loja"), lojas));
}

void Conferencia::porValor(const QString& tabela, const QList<Linha>& l) {
    if (l.isEmpty()) return;
    porValor_[tabela.trimmed().toLower()] += l;
    linhas(l);
}

void Conferencia::nova(const QString& tabela, const QString& coluna, const QString& valor) {
    novas_[tabela.trimmed().toLower()] << QHash<QString, QString>{{coluna.trimmed().toLower(), donos::chaveNormal(valor)}};
}

bool Conferencia::segurou(const QString& tabela) const {
    const QString t = tabela.trimmed().toLower();
    return tabelas_.contains(t) || porValor_.contains(t);
}

const visibilidade::Regra& Conferencia::regra() {
    if (!regra_) regra_ = visibilidade::Regra::atual().lidaUmaVez();
    return *regra_;
}

bool Conferencia::lojaDele(qint32 loja) {
    const visibilidade::Lojas dele = regra().lojas();
    if (dele.todos()) return true;
    if (!lojaConsolidada(loja)) return dele.contem(loja);
    if (!redeToda_) {
        bool toda = true;
        odbc::Recordset rs = database::run(QStringLiteral("SELECT Loj_Numero_Loja FROM CNC_Loja"), database::Base::Dados,
                                           database::Chave());
        if (rs.isOpen() && rs.recordCount() > 0)
            for (rs.moveFirst(); toda && !rs.isEOF(); rs.moveNext()) {
                const qint32 n = rs.value(QStringLiteral("Loj_Numero_Loja")).toInt();
                toda = lojaConsolidada(n) || dele.contem(n);
            }
        redeToda_ = toda;
    }
    return *redeToda_;
}

bool Conferencia::ve(const QStringList& administradoras, const QList<qint32>& lojas) {
    const visibilidade::Administradoras dele = regra().administradoras();
    for (const QString& a : administradoras) {
        if (!dele.contem(a.trimmed())) return false;
        chavesAdm_.insert(a.trimmed());
    }
    for (qint32 l : lojas) {
        if (!lojaDele(l)) return false;
        chavesLoja_.insert(l);
    }
    return true;
}

void Conferencia::administradora(const QString& codigo) {
    chavesAdm_.insert(codigo.trimmed());
    if (!regra().administradoras().contem(codigo.trimmed())) administradoras_.insert(codigo.trimmed());
}

void Conferencia::loja(qint32 loja) {
    chavesLoja_.insert(loja);
    if (!lojaDele(loja)) lojas_.insert(loja);
}

void Conferencia::linhas(const QList<Linha>& linhas) {
    for (const Linha& l : linhas) {
        if (!l.administradora.isEmpty()) administradora(l.administradora);
        if (l.loja) loja(*l.loja);
    }
}

QString Conferencia::frase(const QString& fim) const {
    // How many, never which: a code or a number not his is itself what he may not see.
    const auto parte = [](const QStringList& itens, const QString& umNome, const QString& nomes) {
        return itens.size() == 1 ? QStringLiteral("de uma ") + umNome + QStringLiteral(" que não é sua")
                                 : QStringLiteral("de %1 ").arg(itens.size()) + nomes + QStringLiteral(" que não são suas");
    };
    QStringList partes;
    if (!administradoras_.isEmpty()) {
        QStringList codigos(administradoras_.begin(), administradoras_.end());
        codigos.sort();
        partes << parte(codigos, QStringLiteral("Administradora"), QStringLiteral("Administradoras"));
    }
    if (!lojas_.isEmpty()) {
        QList<qint32> numeros(lojas_.begin(), lojas_.end());
        std::sort(numeros.begin(), numeros.end());
        QStringList textos;
        for (qint32 n : numeros) textos << QString::number(n);
        partes << parte(textos, QStringLiteral("Loja"), QStringLiteral("Lojas"));
    }
    // Rows whose key names no row: no administrator nor store of his owns them.
    if (semDono_)
        partes << (partes.isEmpty() ? QString() : QStringLiteral("dados ")) +
                      QStringLiteral("sem administradora nem loja conhecida, pois o registro a que pertencem não existe mais");
    QString t = QStringLiteral("Esta operação alcança dados ") + partes.join(QStringLiteral(", e ")) + u'.';
    if (!fim.isEmpty()) t += u' ' + fim;
    return t;
}

namespace {
// A value an INSERT writes as the base reads it: a quoted text (its quotes off), a number, or
// NULL (an empty optional inside); nothing for any other expression.
std::optional<std::optional<QString>> valorEscrito(const QString& escrito) {
    static const QRegularExpression numero(QStringLiteral("\\A-?[0-9]+(\\.[0-9]+)?\\z"));
    if (escrito.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return std::optional<QString>();
    if (numero.match(escrito).hasMatch() ||
        (escrito.size() >= 2 && escrito.startsWith(u'\'') && escrito.endsWith(u'\'') &&
         !escrito.mid(1, escrito.size() - 2).replace(QStringLiteral("''"), QString()).contains(u'\'')))
        return std::optional<QString>(donos::valorDoArgumento(escrito));
    return std::nullopt;
}
}  // namespace

void Prova::conferir(const QString& texto) const {
    const auto recusar = [&texto](const QString& t) { recusa::interna(QStringLiteral("alcance"), t, texto); };
    if (!aberta_) recusar(QStringLiteral("Gravação depois do fim da sua transação"));
    // A locked read is the Conferencia's: what it locks is held there, and the rule read after it.
    if (donos::leituraTravada(texto)) recusar(QStringLiteral("Leitura travada fora da Conferencia da operação"));
    if (sozinho_) return;
    const Conferencia& c = *conferencia_;
    // A statement's write goes only where its run held rows of the table: an UPDATE or DELETE by a
    // condition a locked read held, an INSERT of rows held by value with their owners.
    const QList<donos::Alvo> alvos = donos::alvos(texto);
    // Every owned table the name reader finds written has its write read here: one written in a
    // form this check does not read (TRUNCATE) goes nowhere.
    for (const QString& t : donos::escritas(texto))
        if (const donos::Declaracao* d = donos::de(t);
            d && d->temDono() &&
            std::none_of(alvos.begin(), alvos.end(), [&t](const donos::Alvo& a) { return a.tabela == t; }))
            recusar(QStringLiteral("Gravação em %1 numa forma que a operação não confere").arg(d->tabela));
    for (const donos::Alvo& a : alvos) {
        const donos::Declaracao* d = donos::de(a.tabela);
        if (!d || !d->temDono()) continue;
        if (!c.segurou(d->tabela)) recusar(QStringLiteral("Gravação em %1, cujas linhas a operação não conferiu").arg(d->tabela));
        switch (a.tipo) {
            case donos::Alvo::Tipo::Mescla:
                recusar(QStringLiteral("MERGE em %1, cujas linhas nenhuma condição segurada diz").arg(d->tabela));
                break;
            case donos::Alvo::Tipo::Alteracao:
            case donos::Alvo::Tipo::Exclusao:
                if (!a.lida || !c.ondes_.contains(d->tabela, a.onde))
                    recusar(QStringLiteral("Gravação em %1 fora das linhas que a operação segurou").arg(d->tabela));
                // An owner column set anew: to a value, a key the run held (never an expression,
                // another column or NULL, which would hand the rows to owners nobody checked).
                for (qsizetype i = 0; i < a.colunas.size(); ++i) {
                    const bool adm = d->administradoras.contains(a.colunas[i]);
                    if (!adm && !d->lojas.contains(a.colunas[i])) continue;
                    const std::optional<std::optional<QString>> v = valorEscrito(a.valores.value(0).value(i));
                    const std::optional<qint32> loja = v && *v && !adm ? fmt::plainWhole<qint32>(**v) : std::nullopt;
                    const bool segurada =
                        v && *v && (adm ? c.chavesAdm_.contains((*v)->trimmed()) : loja && c.chavesLoja_.contains(*loja));
                    if (!segurada)
                        recusar(QStringLiteral("Alteração em %1 do dono das linhas para um que a operação não segurou").arg(d->tabela));
                }
                break;
            case donos::Alvo::Tipo::Inclusao: {
                const QList<Linha> seguras = c.porValor_.value(d->tabela);
                if (!a.lida || seguras.isEmpty())
                    recusar(QStringLiteral("Inclusão em %1 de linhas que a operação não segurou por valor").arg(d->tabela));
                // Each owner column's value one of the owners held by value (none: a row held without one).
                const auto dono = [&](const QString& coluna, const std::optional<QString>& valor) {
                    const bool adm = d->administradoras.contains(coluna);
                    for (const Linha& l : seguras) {
                        if (adm ? (valor ? l.administradora == valor->trimmed() : l.administradora.isEmpty())
                                : (valor ? l.loja && fmt::plainWhole<qint32>(*valor) == l.loja : !l.loja))
                            return true;
                    }
                    return false;
                };
                for (const QStringList& linha : a.valores)
                    for (const QString& coluna : d->administradoras + d->lojas) {
                        const qsizetype i = a.colunas.indexOf(coluna);
                        const std::optional<std::optional<QString>> v =
                            i < 0 ? std::optional<std::optional<QString>>(std::optional<QString>()) : valorEscrito(linha[i]);
                        if (!v || !dono(coluna, *v))
                            recusar(QStringLiteral("Inclusão em %1 de um dono que a operação não segurou por valor").arg(d->tabela));
                    }
                break;
            }
        }
    }
    // A call over owned rows: each table it writes held, and the key it takes one the run held.
    for (const QString& nome : donos::chamadasComDono(texto))
        if (const donos::Chamada* ch = donos::chamada(nome)) {
            for (const QString& t : ch->grava)
                if (!c.segurou(t))
                    recusar(QStringLiteral("Chamada de %1, que grava em %2, cujas linhas a operação não conferiu").arg(ch->nome, t));
            if (ch->grava.isEmpty()) continue;
            const donos::Argumentos a = donos::argumentos(texto);
            const auto arg = [&](int i) { return i < a.valores.size() ? donos::valorDoArgumento(a.valores[i]).trimmed() : QString(); };
            // NULL, or an empty text (a name the write found none for), names no row.
            const auto nula = [&](int i) {
                return i < a.valores.size() && (a.valores[i].trimmed().compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0 ||
                                                 arg(i).isEmpty());
            };
            // The rows it writes by a row's key: one the run held, its arguments equal to its columns.
            for (const donos::Chamada::Linha& k : ch->linhas) {
                if (a.nome != ch->nome) recusar(QStringLiteral("Chamada de %1 por uma chave que a operação não segurou").arg(ch->nome));
                if (std::all_of(k.args.begin(), k.args.end(), nula)) continue;
                const auto igual = [&](const QHash<QString, QString>& linha) {
                    for (qsizetype i = 0; i < k.args.size(); ++i) {
                        const auto v = linha.constFind(k.colunas[i]);
                        if (v == linha.cend() || nula(k.args[i]) || *v != donos::chaveNormal(arg(k.args[i]))) return false;
                    }
                    return true;
                };
                const QList<QHash<QString, QString>> lidas = c.lidas_.value(k.tabela) + c.criadas_.value(k.tabela);
                if (std::any_of(lidas.begin(), lidas.end(), igual)) continue;
                const QList<QHash<QString, QString>> novas = k.nova ? c.novas_.value(k.tabela) : QList<QHash<QString, QString>>();
                const auto criada = std::find_if(novas.begin(), novas.end(), igual);
                if (criada == novas.end())
                    recusar(QStringLiteral("Chamada de %1 por uma linha de %2 que a operação não segurou").arg(ch->nome, k.tabela));
                // The row it creates is the run's from here on.
                conferencia_->criadas_[k.tabela] << *criada;
            }
            // An export program's arguments: every store and administrator they name held.
            if (ch->argArgumentos >= 0) {
                const std::optional<donos::DonosDosArgumentos> d = donos::donosDosArgumentos(arg(ch->argArgumentos));
                const bool segurados =
                    d && a.nome == ch->nome &&
                    std::all_of(d->lojas.begin(), d->lojas.end(), [&](qint32 l) { return c.chavesLoja_.contains(l); }) &&
                    std::all_of(d->administradoras.begin(), d->administradoras.end(),
                                [&](const QString& x) { return c.chavesAdm_.contains(x.trimmed()); });
                if (!segurados) recusar(QStringLiteral("Chamada de %1 por uma chave que a operação não segurou").arg(ch->nome));
            }
            if (ch->argAdministradora < 0 && ch->argLoja < 0) continue;
            const std::optional<QString> codigo =
                ch->argAdministradora < 0 ? std::nullopt : std::optional<QString>(arg(ch->argAdministradora));
            const std::optional<qint32> loja = ch->argLoja < 0 ? std::nullopt : fmt::plainWhole<qint32>(arg(ch->argLoja));
            const bool adm = !codigo || c.chavesAdm_.contains(*codigo);
            if (a.nome != ch->nome || !adm || (ch->argLoja >= 0 && (!loja || !c.chavesLoja_.contains(*loja))))
                recusar(QStringLiteral("Chamada de %1 por uma chave que a operação não segurou").arg(ch->nome));
        }
}

void Prova::nova(const QString& tabela, const QString& coluna, const QString& valor) const {
    if (!aberta_) recusa::interna(QStringLiteral("alcance"), QStringLiteral("Gravação depois do fim da sua transação"));
    conferencia_->nova(tabela, coluna, valor);
}

odbc::Recordset Prova::travarLinhas(const QStringList& colunas, const QString& tabela, const Onde& onde,
                                    const QString& alias, const QStringList& ordem) const {
    if (!aberta_)
        recusa::interna(QStringLiteral("alcance"), QStringLiteral("Leitura travada depois do fim da sua transação"));
    return conferencia_->travarLinhas(colunas, tabela, alias, onde, ordem);
}

Transacao::Transacao(database::Base base, QString fim)
    : aberta_(std::make_unique<UnitOfWork>(database::shared(), database::connection(base))),
      conferencia_(base),
      prova_(std::unique_ptr<Prova>(new Prova(&conferencia_, false))),
      fim_(std::move(fim)) {}

Transacao::~Transacao() = default;

void Transacao::commit() {
    prova_->aberta_ = false;
    // Nothing of the run stays unless every row it held is his, by the rule read after its lock.
    if (!conferencia_.dele()) {
        aberta_->rollback();
        throw Recusada{conferencia_.frase(fim_)};
    }
    aberta_->commit();
}

void Transacao::rollback() {
    prova_->aberta_ = false;
    aberta_->rollback();
}

bool gravar(database::Base base, const QString& fim, const Antes& antes, const std::function<bool(const Prova&)>& escrita) {
    if (funcs::fnUsuarioAdmin(globals::gsUsuario)) {
        Conferencia c(base);
        const Prova sozinho(&c, true);
        return escrita(sozinho);
    }
    UnitOfWork tx(database::shared(), database::connection(base));
    Conferencia c(base);
    const Depois depois = antes(c);
    if (!c.dele()) throw Recusada{c.frase(fim)};
    {
        Prova p(&c, false);
        const bool escreveu = escrita(p);
        p.aberta_ = false;
        if (!escreveu) return false;
    }
    if (depois) {
        Conferencia d(base);
        depois(d);
        if (!d.dele()) throw Recusada{d.frase(fim)};
    }
    tx.commit();
    return true;
}

bool gravarOuRecusar(database::Base base, const QString& fim, const Antes& antes,
                     const std::function<bool(const Prova&)>& escrita) {
    try {
        return gravar(base, fim, antes, escrita);
    } catch (const Recusada& r) {
        ui::MsgBox(r.texto, ui::vbExclamation, QStringLiteral("Atenção!"));
        return false;
    }
}

}  // namespace alcance
