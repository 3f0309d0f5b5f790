/*
 * Builds the conditions of a locked read as a list of parts, each a function that gives its SQL
 * text once the connection is known. The factories check every name they are handed and have
 * values written as literals by database::Arg, or dates by FuncSQL, before either enters the text;
 * a bad name is refused on the spot. Parts are added up by e(), then condicao() writes them joined
 * by AND and texto() puts WHERE in front. No part at all means every row, so "no row" has to be a
 * part of its own.
 */
#include "session/Onde.h"
#include "session/Recusa.h"

#include "data_access/CallText.h"
#include "data_access/FuncSQL.h"
#include "platform/core/AppError.h"
#include "platform/core/NoRow.h"
#include "session/Donos.h"

#include <QRegularExpression>

namespace alcance {

namespace {

// Callers carry on after this call as if the name had passed, so it must never return.
[[noreturn]] void recusar(const QString& porque) { recusa::interna(QStringLiteral("alcance"), porque); }

// A name of the base: letters, digits and '_', not starting with a digit. Anchored at the very end
// ("$" would let a line break after the name through).
bool nomeSimples(const QString& nome) {
    static const QRegularExpression e(QStringLiteral("\\A[A-Za-z_][A-Za-z0-9_]*\\z"));
    return e.match(nome).hasMatch();
}

// A text that no value changes: written as it stands whatever the base.
std::function<QString(const QString&)> fixa(const QString& texto) {
    return [texto](const QString&) { return texto; };
}

// A table's alias in the read, a plain name.
const QString& nomeDeAlias(const QString& alias) {
    if (!nomeSimples(alias)) recusar(QStringLiteral("Nome de tabela inválido numa leitura travada: %1").arg(alias));
    return alias;
}

}  // namespace

// Takes one qualifier at most: "a.loja" passes, "x.a.loja" is refused. It returns the very
// reference it was given, so it can sit inside the concatenation that uses the name.
const QString& nomeDeColuna(const QString& nome) {
    static const QRegularExpression e(QStringLiteral("\\A(?:[A-Za-z_][A-Za-z0-9_]*\\.)?[A-Za-z_][A-Za-z0-9_]*\\z"));
    if (!e.match(nome).hasMatch()) recusar(QStringLiteral("Nome de coluna inválido numa leitura travada: %1").arg(nome));
    return nome;
}

Onde Onde::todas() { return Onde(); }

Onde Onde::nenhuma() { return Onde(fixa(sql::noRow())); }

Onde Onde::igual(const QString& coluna, const QString& texto) {
    return Onde(fixa(nomeDeColuna(coluna) + QStringLiteral(" = ") + database::Arg::text(texto).written()));
}

Onde Onde::igual(const QString& coluna, qint64 numero) {
    return Onde(fixa(nomeDeColuna(coluna) + QStringLiteral(" = ") + database::Arg::number(numero).written()));
}

Onde Onde::em(const QString& coluna, const QList<qint64>& numeros) {
    QStringList escritos;
    for (qint64 n : numeros) escritos << database::Arg::number(n).written();
    return emEscritos(coluna, escritos);
}

Onde Onde::em(const QString& coluna, const QList<qint32>& numeros) {
    return em(coluna, QList<qint64>(numeros.cbegin(), numeros.cend()));
}

Onde Onde::em(const QString& coluna, const QStringList& textos) {
    QStringList escritos;
    for (const QString& t : textos) escritos << database::Arg::text(t).written();
    return emEscritos(coluna, escritos);
}

// Expects items already written as SQL literals, as the em() overloads pass them.
Onde Onde::emEscritos(const QString& coluna, const QStringList& escritos) {
    // Checked ahead of the empty list, so a bad name is refused even when there is nothing to look
    // for.
    nomeDeColuna(coluna);
    // "IN ()" is not valid SQL, and dropping the condition would let every row in: an empty list
    // must match none.
    if (escritos.isEmpty()) return nenhuma();
    return Onde(fixa(coluna + QStringLiteral(" IN (") + escritos.join(QStringLiteral(", ")) + u')'));
}

Onde Onde::mesmoNome(const QString& coluna, const QString& nome) {
    // The blanks at the end of the name count for neither side.
    qsizetype fim = nome.size();
    while (fim > 0 && nome[fim - 1] == u' ') --fim;
    // Only spaces at the end go: "Ana  " is compared as UPPER('Ana'), while a space in front still
    // counts.
    return Onde(fixa(QStringLiteral("UPPER(RTRIM(") + nomeDeColuna(coluna) + QStringLiteral(")) = UPPER(") +
                     database::Arg::text(nome.left(fim)).written() + u')'));
}

// Unlike mesmoNome, letter case counts here, and the base trims both sides.
Onde Onde::igualAparado(const QString& coluna, const QString& texto) {
    return Onde(fixa(QStringLiteral("RTRIM(") + nomeDeColuna(coluna) + QStringLiteral(") = RTRIM(") +
                     database::Arg::text(texto).written() + u')'));
}

Onde Onde::data(const QString& coluna, const QDateTime& quando, bool comHora) {
    nomeDeColuna(coluna);
    if (!quando.isValid()) recusar(QStringLiteral("Data inválida numa leitura travada: %1").arg(coluna));
    // The comparison's text depends on the connection, so it is put off until then; the captures
    // are copies, since the caller's arguments may be gone by that time.
    return Onde([coluna, quando, comHora](const QString& conn) {
        return FuncSQL::fnSQLCompararData(conn, coluna, quando, QStringLiteral("="), comHora);
    });
}

Onde Onde::data(const QString& coluna, const QString& senao, const QDateTime& quando, bool comHora) {
    nomeDeColuna(coluna);
    nomeDeColuna(senao);
    if (!quando.isValid()) recusar(QStringLiteral("Data inválida numa leitura travada: %1").arg(coluna));
    return Onde([coluna, senao, quando, comHora](const QString& conn) {
        return FuncSQL::fnSQLCompararData(conn, FuncSQL::fnSQLNulo(conn, coluna, senao), quando, QStringLiteral("="), comHora);
    });
}

Onde Onde::vistas(const visibilidade::Regra& regra, const QString& tabela, const QString& alias) {
    // The parentheses keep an OR inside the clause from mixing with the parts joined to it by AND.
    const QString c = donos::clausula(regra, tabela, nomeDeAlias(alias));
    // Nothing restricts: every row, no text at all.
    return c.isEmpty() ? todas() : Onde(fixa(u'(' + c + u')'));
}

Onde Onde::naoVistas(const visibilidade::Regra& regra, const QString& tabela, const QString& alias) {
    const QString c = donos::clausula(regra, tabela, nomeDeAlias(alias));
    // The mirror of vistas: where nothing restricts, no row is out of sight, so an empty clause
    // gives no row instead of all.
    return c.isEmpty() ? nenhuma() : Onde(fixa(QStringLiteral("NOT (") + c + u')'));
}

Onde Onde::existe(const QString& tabela, const QString& alias, const QList<Liga>& liga, const Onde& condicao) {
    return existeOuNao("EXISTS", tabela, alias, liga, condicao);
}

Onde Onde::naoExiste(const QString& tabela, const QString& alias, const QList<Liga>& liga, const Onde& condicao) {
    return existeOuNao("NOT EXISTS", tabela, alias, liga, condicao);
}

Onde Onde::existeOuNao(const char* antes, const QString& tabela, const QString& alias, const QList<Liga>& liga,
                       const Onde& condicao) {
    if (!nomeSimples(tabela) || !donos::de(tabela))
        recusar(QStringLiteral("Tabela não declarada numa leitura travada: %1").arg(tabela));
    nomeDeAlias(alias);
    // Without a link the subquery would not depend on the outer row, and would answer the same for
    // every one.
    if (liga.isEmpty()) recusar(QStringLiteral("Leitura travada sem as colunas que ligam %1").arg(tabela));
    QStringList pares;
    for (const Liga& l : liga) {
        // A bare name is required because the alias is put in front here; l.nossa belongs to the
        // outer read and may bring its own qualifier.
        if (!nomeSimples(l.dela)) recusar(QStringLiteral("Nome de coluna inválido numa leitura travada: %1").arg(l.dela));
        pares << alias + u'.' + l.dela + QStringLiteral(" = ") + nomeDeColuna(l.nossa);
    }
    const QString cabeca = QString::fromLatin1(antes) + QStringLiteral(" (SELECT 1 FROM ") + tabela + u' ' + alias + QStringLiteral(" WHERE ");
    const QString junta = pares.join(QStringLiteral(" AND "));
    return Onde([cabeca, junta, condicao](const QString& conn) {
        const QString dela = condicao.condicao(conn);
        // With alias "p", a link of loja to "l.loja" and a free condition, this ends as "WHERE
        // p.loja = l.loja)"; the free condition must not leave a stray AND.
        return cabeca + (dela.isEmpty() ? junta : dela + QStringLiteral(" AND ") + junta) + u')';
    });
}

// Leaves both operands as they were. Adding todas() changes nothing; adding nenhuma() empties the
// result.
Onde Onde::e(const Onde& outra) const {
    Onde r = *this;
    r.partes_ += outra.partes_;
    return r;
}

// Parts are joined without parentheses, so one holding an OR must bring its own. The result is
// empty when there are no parts, which the caller has to handle before adding an AND.
QString Onde::condicao(const QString& conn) const {
    QStringList t;
    for (const Parte& p : partes_) t << p(conn);
    return t.join(QStringLiteral(" AND "));
}

QString Onde::texto(const QString& conn) const { return livre() ? QString() : QStringLiteral("WHERE ") + condicao(conn); }

}  // namespace alcance
