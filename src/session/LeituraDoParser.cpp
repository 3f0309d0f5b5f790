#include "session/LeituraDoParser.h"

#include "data_access/DatabaseKind.h"
#include "platform/core/AppError.h"
#include "session/Recusa.h"
#include "session/Donos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <pg_query.h>

namespace parser {

namespace {

// A name of the base's own schema bare, the catalogue's none, another's "schema.name".
QString qualificado(const QString& esquema, const QString& nome, bool* doSistema) {
    const QString e = esquema.toLower();
    *doSistema = e == QLatin1String("pg_catalog") || e == QLatin1String("information_schema");
    if (e.isEmpty() || e == QLatin1String("public") || e == QLatin1String("dbo")) return nome.toLower();
    return e + u'.' + nome.toLower();
}

struct Caminhada {
    struct Relacao {
        QString esquema, nome;
    };
    QList<Relacao> relacoes, escritas;
    QSet<QString> funcoes;
    QSet<QString> comuns;   // the text's own WITH names

    void relacao(const QJsonObject& rv, QList<Relacao>& em) {
        em << Relacao{rv.value(QLatin1String("schemaname")).toString(), rv.value(QLatin1String("relname")).toString()};
    }
    // A statement's target is a RangeVar of its own field, a list's are nodes ({"RangeVar": …}).
    void escrita(const QJsonValue& v) {
        const QJsonObject o = v.toObject();
        const QJsonObject rv = o.contains(QLatin1String("RangeVar")) ? o.value(QLatin1String("RangeVar")).toObject() : o;
        if (!rv.isEmpty()) relacao(rv, escritas);
    }

    void andar(const QJsonValue& v) {
        if (v.isArray()) {
            for (const QJsonValue& x : v.toArray()) andar(x);
            return;
        }
        if (!v.isObject()) return;
        const QJsonObject o = v.toObject();
        // A RangeVar where a field holds one (a statement's target, SELECT INTO's table).
        if (o.contains(QLatin1String("relname"))) relacao(o, relacoes);
        for (auto it = o.begin(); it != o.end(); ++it) {
            const QString& k = it.key();
            const QJsonObject no = it.value().toObject();
            if (k == QLatin1String("RangeVar")) {
                relacao(no, relacoes);
            } else if (k == QLatin1String("FuncCall")) {
                const QJsonArray partes = no.value(QLatin1String("funcname")).toArray();
                QStringList nomes;
                for (const QJsonValue& p : partes) nomes << p.toObject().value(QLatin1String("String")).toObject().value(QLatin1String("sval")).toString();
                bool sistema = false;
                const QString f = qualificado(nomes.size() > 1 ? nomes[nomes.size() - 2] : QString(), nomes.value(nomes.size() - 1), &sistema);
                if (!sistema) funcoes.insert(f);
            } else if (k == QLatin1String("CommonTableExpr")) {
                comuns.insert(no.value(QLatin1String("ctename")).toString().toLower());
            } else if (k == QLatin1String("InsertStmt") || k == QLatin1String("UpdateStmt") || k == QLatin1String("DeleteStmt") ||
                       k == QLatin1String("MergeStmt")) {
                escrita(no.value(QLatin1String("relation")));
            } else if (k == QLatin1String("TruncateStmt")) {
                for (const QJsonValue& r : no.value(QLatin1String("relations")).toArray()) escrita(r);
            } else if (k == QLatin1String("LockingClause")) {
                // FOR UPDATE OF a: the names are the statement's aliases, no relation of their own.
                continue;
            }
            andar(it.value());
        }
    }

    QSet<QString> nomes(const QList<Relacao>& rs) const {
        QSet<QString> r;
        for (const Relacao& x : rs) {
            if (x.esquema.isEmpty() && comuns.contains(x.nome.toLower())) continue;
            bool sistema = false;
            const QString n = qualificado(x.esquema, x.nome, &sistema);
            if (!sistema) r.insert(n);
        }
        return r;
    }
};

bool declarado(const QString& n) { return donos::de(n) || donos::chamada(n); }
bool comDono(const QString& n) {
    const donos::Declaracao* d = donos::de(n);
    const donos::Chamada* c = donos::chamada(n);
    return (d && d->temDono()) || (c && c->temDono());
}
QStringList ordenados(const QSet<QString>& s) {
    QStringList r(s.cbegin(), s.cend());
    r.sort();
    return r;
}

}  // namespace

Lido ler(const QString& texto) {
    Lido l;
    const QByteArray t = texto.toUtf8();
    PgQueryParseResult r = pg_query_parse(t.constData());
    if (r.error) {
        l.erro = QString::fromUtf8(r.error->message);
        pg_query_free_parse_result(r);
        return l;
    }
    const QJsonDocument arvore = QJsonDocument::fromJson(QByteArray(r.parse_tree));
    pg_query_free_parse_result(r);
    // The statements the reader reads: queries, writes, TRUNCATE, LOCK and CALL.
    static const QSet<QString> lidas = {QStringLiteral("SelectStmt"),   QStringLiteral("InsertStmt"), QStringLiteral("UpdateStmt"),
                                        QStringLiteral("DeleteStmt"),   QStringLiteral("MergeStmt"),  QStringLiteral("TruncateStmt"),
                                        QStringLiteral("LockStmt"),     QStringLiteral("CallStmt")};
    const QJsonArray instrucoes = arvore.object().value(QLatin1String("stmts")).toArray();
    l.instrucoes = int(instrucoes.size());
    for (const QJsonValue& i : instrucoes)
        for (const QString& tipo : i.toObject().value(QLatin1String("stmt")).toObject().keys())
            if (!lidas.contains(tipo) && !l.outras.contains(tipo)) l.outras << tipo;
    Caminhada c;
    c.andar(instrucoes);
    l.relacoes = c.nomes(c.relacoes);
    l.escritas = c.nomes(c.escritas);
    l.funcoes = c.funcoes;
    return l;
}

Confronto confrontar(const QString& texto) {
    Confronto c;
    QSet<QString> objetos, escritas;
    try {
        const QStringList o = donos::objetos(texto);
        const QStringList e = donos::escritas(texto);
        objetos = QSet<QString>(o.cbegin(), o.cend());
        escritas = QSet<QString>(e.cbegin(), e.cend());
    } catch (const AppError& e) {
        c.leitorRecusou = true;
        c.recusaDoLeitor = e.description;
    }
    const Lido p = ler(texto);
    c.erroDoParser = p.erro;
    if (!p.erro.isEmpty()) {
        // The base refused it too: what the reader read in it is told, and an owned name fails.
        for (const QString& n : ordenados(objetos + escritas))
            if (comDono(n)) c.falhas << QStringLiteral("a base recusa o texto e o leitor lê nele %1").arg(n);
        return c;
    }
    if (c.leitorRecusou) return c;
    // Several statements in one text: every check made of the first would miss the others.
    if (p.instrucoes > 1) c.falhas << QStringLiteral("o leitor lê como uma só um texto de %1 instruções").arg(p.instrucoes);
    if (!p.outras.isEmpty()) {
        // No statement the reader reads (a test's own CREATE, a SET): its first word goes as a
        // call's name, which no declaration knows, and every send refuses it.
        if (donos::desconhecidos(texto).isEmpty())
            c.falhas << QStringLiteral("o leitor lê como instrução sua um texto de %1").arg(p.outras.join(QStringLiteral(", ")));
        else
            c.achados << QStringLiteral("instrução que o leitor não lê, recusada pelo nome desconhecido: %1").arg(p.outras.join(QStringLiteral(", ")));
        return c;
    }
    for (const QString& n : ordenados(p.relacoes - objetos)) {
        if (!declarado(n) && donos::doCatalogo(n)) c.achados << QStringLiteral("catálogo de outra base deixado de fora: %1").arg(n);
        else c.falhas << QStringLiteral("não lê a relação %1").arg(n);
    }
    for (const QString& n : ordenados(p.funcoes - objetos - p.relacoes)) {
        if (declarado(n)) c.falhas << QStringLiteral("não lê a chamada %1").arg(n);
        else if (donos::daLinguagem(n)) c.achados << QStringLiteral("função da linguagem deixada de fora: %1").arg(n);
        // A function the base runs that the reader did not see: whatever it reads goes unchecked.
        else c.falhas << QStringLiteral("não lê a função %1").arg(n);
    }
    for (const QString& n : ordenados(objetos - p.relacoes - p.funcoes)) {
        if (declarado(n)) c.falhas << QStringLiteral("lê %1, que a base não lê").arg(n);
        else c.achados << QStringLiteral("nome não declarado que a base não lê: %1").arg(n);
    }
    for (const QString& n : ordenados(p.escritas - escritas)) c.falhas << QStringLiteral("não vê a escrita de %1").arg(n);
    for (const QString& n : ordenados(escritas - p.escritas)) {
        if (declarado(n)) c.falhas << QStringLiteral("vê uma escrita de %1, que a base não escreve").arg(n);
        else c.achados << QStringLiteral("escrita não declarada que a base não escreve: %1").arg(n);
    }
    return c;
}

QString comoOParserLe(const QString& texto) {
    QString t = texto.trimmed();
    if (t.startsWith(QLatin1String("{CALL "), Qt::CaseInsensitive) && t.endsWith(u'}'))
        t = QStringLiteral("SELECT * FROM ") + t.mid(6, t.size() - 7).trimmed();
    QString lido;
    lido.reserve(t.size());
    QChar aspa;
    for (const QChar c : t) {
        if (!aspa.isNull()) {
            if (c == aspa) aspa = QChar();
        } else if (c == u'\'' || c == u'"') {
            aspa = c;
        } else if (c == u'?') {
            lido += QStringLiteral("NULL");
            continue;
        }
        lido += c;
    }
    return lido;
}

namespace {
// Refuses the text, naming what refused it, when 'nomes' holds anything.
void recusarSe(const QStringList& nomes, const QString& porque, const QString& texto, const QString& separador = QStringLiteral(", ")) {
    if (!nomes.isEmpty()) recusa::interna(QStringLiteral("parser"), porque + nomes.join(separador), texto);
}
// Those of 'nomes' that 'permitidos' does not hold (any letter case).
QStringList alem(const QStringList& nomes, const QStringList& permitidos) {
    QStringList r;
    for (const QString& n : nomes)
        if (!permitidos.contains(n, Qt::CaseInsensitive)) r << n;
    return r;
}
// PostgreSQL's parser and the name reader over 'lido' (the text as the parser reads it): refused
// when the reader cannot read it for sure or the two read it otherwise.
void comoOPostgresLe(const QString& lido, const QString& oQue, const QString& texto) {
    const Confronto c = confrontar(lido);
    if (c.leitorRecusou) recusarSe({c.recusaDoLeitor}, oQue + QStringLiteral(" que o leitor de nomes não lê com certeza: "), texto);
    recusarSe(c.falhas, oQue + QStringLiteral(" que o PostgreSQL lê de outro modo que o leitor de nomes: "), texto,
              QStringLiteral("; "));
}
}  // namespace

void conferirAoEnviar(const database::TextoAEnviar& t) {
    if (!t.doModelo.isEmpty()) {
        const QString modelo = comoOParserLe(t.doModelo);
        recusarSe(donos::desconhecidos(modelo),
                  QStringLiteral("Modelo de instrução com um nome que a declaração de donos não conhece: "), t.doModelo);
        recusarSe(alem(donos::nomeadas(modelo), donos::nomeadas(t.doPrograma)),
                  QStringLiteral("Modelo de instrução que alcança linhas com dono além da chamada: "), t.doModelo);
        // It writes only what the program's text writes, or the call declares it writes.
        recusarSe(alem(donos::escritas(modelo), donos::gravadas(t.doPrograma)),
                  QStringLiteral("Modelo de instrução que grava o que a chamada não grava: "), t.doModelo);
    }
    if (DatabaseKind::of(t.conexao).dialect != DatabaseKind::kPostgreSQL) return;
    comoOPostgresLe(comoOParserLe(t.enviado), QStringLiteral("Texto"), t.enviado);
}

void conferirConsultaDeRelatorio(const QString& sql, const QString& dialeto) {
    const QString texto = comoOParserLe(sql);
    QStringList fora;
    try {
        fora = donos::desconhecidos(texto);
    } catch (const AppError& e) {
        recusarSe({e.description}, QStringLiteral("Consulta de relatório que o leitor de nomes não lê com certeza: "), sql);
    }
    recusarSe(fora, QStringLiteral("Consulta de relatório com um nome que a declaração de donos não conhece: "), sql);
    if (dialeto == QLatin1String("PG")) comoOPostgresLe(texto, QStringLiteral("Consulta de relatório"), sql);
}

}  // namespace parser
