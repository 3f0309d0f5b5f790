#include "session/Alcance.h"

#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "session/funcs.h"

#include <algorithm>

namespace alcance {

bool lojaConsolidada(qint32 loja) { return loja == 9997 || loja == 9998 || loja == 9999; }

Conferencia::Conferencia(database::Base base) : base_(base) {}

// A locked read asks the login for the right to change the table (PostgreSQL's FOR UPDATE, SQL
// Server's UPDLOCK): a table the login only reads is read without this, and its rows checked
// again once written.
odbc::Recordset Conferencia::travarLinhas(const QString& colunas, const QString& tabela, const QString& onde) {
    odbc::Recordset rs =
        database::run(FuncSQL::fnSQLLeituraBloqueada(database::connection(base_), colunas, tabela, onde), base_,
                      database::Chave());
    // What the rule decides is read from here on, with these rows held.
    regra_.reset();
    redeToda_.reset();
    return rs;
}

QList<Linha> Conferencia::travar(const QString& tabela, const Colunas& c, const QString& onde) {
    QStringList colunas;
    if (!c.administradora.isEmpty()) colunas << c.administradora;
    if (!c.loja.isEmpty()) colunas << c.loja;
    odbc::Recordset rs = travarLinhas(colunas.join(QStringLiteral(", ")), tabela, onde);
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

void Conferencia::travarLojas(const QList<qint32>& lojas) {
    if (lojas.isEmpty()) return;
    QStringList numeros;
    for (qint32 l : lojas) numeros << QString::number(l);
    // The routine's own reads: every store they name, held against the rule below.
    database::run(FuncSQL::fnSQLLeituraBloqueada(database::connection(), QStringLiteral("Loj_Numero_Loja"),
                                                 QStringLiteral("CNC_Loja"),
                                                 QStringLiteral("WHERE Loj_Numero_Loja IN (") + numeros.join(u',') + u')'),
                  database::Base::Dados, database::Chave());
    regra_.reset();
    redeToda_.reset();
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
    for (const QString& a : administradoras)
        if (!dele.contem(a.trimmed())) return false;
    for (qint32 l : lojas)
        if (!lojaDele(l)) return false;
    return true;
}

void Conferencia::administradora(const QString& codigo) {
    if (!regra().administradoras().contem(codigo.trimmed())) administradoras_.insert(codigo.trimmed());
}

void Conferencia::loja(qint32 loja) {
    if (!lojaDele(loja)) lojas_.insert(loja);
}

void Conferencia::linhas(const QList<Linha>& linhas) {
    for (const Linha& l : linhas) {
        if (!l.administradora.isEmpty()) administradora(l.administradora);
        if (l.loja) loja(*l.loja);
    }
}

QString Conferencia::frase(const QString& fim) const {
    const auto parte = [](const QStringList& itens, const QString& umNome, const QString& nomes) {
        return itens.size() == 1 ? QStringLiteral("da ") + umNome + u' ' + itens.first() + QStringLiteral(", que não é sua")
                                 : QStringLiteral("das ") + nomes + u' ' + itens.join(QStringLiteral(", ")) +
                                       QStringLiteral(", que não são suas");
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
    QString t = QStringLiteral("Esta operação alcança dados ") + partes.join(QStringLiteral(", e ")) + u'.';
    if (!fim.isEmpty()) t += u' ' + fim;
    return t;
}

namespace {
// The writes running, for database::Envio::noAlcance.
thread_local int tGravando = 0;
}  // namespace

Gravacao::Gravacao() { ++tGravando; }
Gravacao::~Gravacao() { --tGravando; }

bool emGravacao() { return tGravando > 0; }

bool gravar(database::Base base, const QString& fim, const Antes& antes, const std::function<bool()>& escrita) {
    Gravacao gravando;
    if (funcs::fnUsuarioAdmin(globals::gsUsuario)) return escrita();
    UnitOfWork tx(database::shared(), database::connection(base));
    Conferencia c(base);
    const Depois depois = antes ? antes(c) : Depois();
    if (!c.dele()) throw Recusada{c.frase(fim)};
    if (!escrita()) return false;
    if (depois) {
        Conferencia d(base);
        depois(d);
        if (!d.dele()) throw Recusada{d.frase(fim)};
    }
    tx.commit();
    return true;
}

}  // namespace alcance
