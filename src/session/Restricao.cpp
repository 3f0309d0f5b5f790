/*
 * Builds SQL statements around the visibility rule's condition and refuses text that could loosen
 * it. A Regra turns columns and choices into a condition, which Restricao carries privately and
 * Selecao writes first in the WHERE, ahead of the caller's own conditions. Caller text passes
 * through one scanner, conferir, when it is handed over, so texto() only joins pieces already
 * checked. Nested statements stay objects until texto() writes them recursively, so each is
 * checked under its own rules. A refusal is logged and thrown through recusa::interna, so no
 * statement comes out of a failed check.
 */
#include "session/Restricao.h"
#include "session/Recusa.h"

#include "platform/core/AppError.h"
#include "platform/core/ErrorNumbers.h"
#include "session/Donos.h"

namespace visibilidade {

namespace {

// Does not return: recusa::interna throws. The scanner counts on this, since it goes on after each
// check as if the check had passed.
[[noreturn]] void recusar(const QString& porque, const QString& texto) {
    recusa::interna(QStringLiteral("visibilidade.Selecao"), porque, texto);
}

// Words that would end the WHERE the builder owns, or add rows beside it.
const QStringList kDeConjunto = {QStringLiteral("UNION"), QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"),
                                 QStringLiteral("MINUS")};
const QStringList kDeClausula = {QStringLiteral("WHERE"), QStringLiteral("GROUP"), QStringLiteral("ORDER"),
                                 QStringLiteral("HAVING")};

// A caller's text, checked to hold no comment, no ';', quotes closed, parentheses and CASE … END
// balanced, none of 'proibidas' as a word of its own level (outside quotes and parentheses), and,
// with 'semSubconsulta', no SELECT inside parentheses (a subquery reads rows the restriction does
// not: a derived table comes as a Selecao of its own). Its words of its own level, in order.
QStringList conferir(const QString& texto, const QStringList& proibidas, bool semSubconsulta = false) {
    // nivel counts open parentheses and casos open CASEs; aspas holds the quote character that is
    // open, or null outside quotes.
    int nivel = 0, casos = 0;
    QChar aspas;
    QStringList palavras;
    for (qsizetype i = 0, n = texto.size(); i < n; ++i) {
        const QChar c = texto[i];
        // Inside quotes only the same quote character matters. A doubled quote, as in 'a''b',
        // closes and reopens at once, so the text after it is still read as quoted.
        if (!aspas.isNull()) {
            if (c == aspas) aspas = QChar();
            continue;
        }
        const QChar prox = i + 1 < n ? texto[i + 1] : QChar();
        if (c == u'\'' || c == u'"') aspas = c;
        else if ((c == u'-' && prox == u'-') || (c == u'/' && prox == u'*') || (c == u'*' && prox == u'/'))
            recusar(QStringLiteral("Comentário no texto de uma consulta restrita"), texto);
        else if (c == u';') recusar(QStringLiteral("Mais de uma instrução no texto de uma consulta restrita"), texto);
        else if (c == u'(') ++nivel;
        else if (c == u')' && --nivel < 0) recusar(QStringLiteral("Parêntese sem par no texto de uma consulta restrita"), texto);
        else if ((c.isLetter() || c == u'_') && (i == 0 || !(texto[i - 1].isLetterOrNumber() || texto[i - 1] == u'_' || texto[i - 1] == u'.'))) {
            // A word starts only where the character before it is not part of a name or a dot, so
            // the column in a.Order is not taken for the clause word ORDER.
            qsizetype j = i;
            while (j < n && (texto[j].isLetterOrNumber() || texto[j] == u'_')) ++j;
            const QString palavra = texto.mid(i, j - i).toUpper();
            if (palavra == QLatin1String("CASE")) ++casos;
            else if (palavra == QLatin1String("END") && --casos < 0)
                recusar(QStringLiteral("CASE sem par no texto de uma consulta restrita"), texto);
            // A SELECT at level 0 is the statement's own; deeper than that it opens a subquery.
            if (semSubconsulta && nivel > 0 && palavra == QLatin1String("SELECT"))
                recusar(QStringLiteral("Subconsulta no texto de uma consulta restrita"), texto);
            if (nivel == 0) {
                if (proibidas.contains(palavra))
                    recusar(QStringLiteral("Cláusula fora do lugar no texto de uma consulta restrita (") + palavra + u')', texto);
                // Only words of level 0 are returned, in upper case: "a IN (b, c)" gives A, IN.
                palavras << palavra;
            }
            // The loop's own ++i then lands on the first character after the word.
            i = j - 1;
        }
    }
    // What is still open at the end would swallow the text the builder writes next, so all three
    // counts must be closed here.
    if (!aspas.isNull()) recusar(QStringLiteral("Aspas sem par no texto de uma consulta restrita"), texto);
    if (nivel != 0) recusar(QStringLiteral("Parêntese sem par no texto de uma consulta restrita"), texto);
    if (casos != 0) recusar(QStringLiteral("CASE sem par no texto de uma consulta restrita"), texto);
    return palavras;
}

const QStringList& proibidasNaCabeca() {
    static const QStringList p = kDeConjunto + kDeClausula;
    return p;
}

}  // namespace

// Checks a piece without building a statement, from the loosest kind to the strictest: a head, a
// condition, then an operand, whose forbidden words include all of a condition's.
void conferirPeca(const QString& texto, Peca peca) {
    if (texto.trimmed().isEmpty()) recusar(QStringLiteral("Texto vazio numa consulta restrita"), texto);
    if (peca == Peca::Cabeca) {
        conferir(texto, proibidasNaCabeca(), true);
        return;
    }
    // A condition is one operand of the WHERE's AND: no OR of its own level, no subquery at all,
    // nothing left open at either end for the next clause to complete.
    static const QStringList kDaCondicao = proibidasNaCabeca() + QStringList{QStringLiteral("OR"), QStringLiteral("SELECT")};
    // With these words forbidden at level 0, an operand cannot bring in a second comparison or
    // join another condition to the one it belongs to.
    static const QStringList kDoOperando = kDaCondicao + QStringList{QStringLiteral("AND"), QStringLiteral("NOT"),
        QStringLiteral("IS"), QStringLiteral("IN"), QStringLiteral("LIKE"), QStringLiteral("BETWEEN"), QStringLiteral("EXISTS")};
    const QStringList palavras = conferir(texto, peca == Peca::Operando ? kDoOperando : kDaCondicao, true);
    if (peca == Peca::Operando) return;
    static const QStringList kAbertas = {QStringLiteral("AND"), QStringLiteral("NOT"), QStringLiteral("IS"), QStringLiteral("IN"),
                                         QStringLiteral("LIKE"), QStringLiteral("BETWEEN"), QStringLiteral("ESCAPE")};
    // The word list alone cannot tell whether a text is open at its ends, because quotes, digits
    // and parentheses leave no words. "a IN (1,2)" has IN as its last word but ends in ")", so it
    // passes; "a IN" ends in the word itself and is refused, as is "a =" by its last character.
    const QString t = texto.trimmed();
    const bool abreCom = !palavras.isEmpty() && palavras.first() == QLatin1String("AND") && t.startsWith(palavras.first(), Qt::CaseInsensitive);
    const bool fechaCom = !palavras.isEmpty() && kAbertas.contains(palavras.last()) && t.endsWith(palavras.last(), Qt::CaseInsensitive);
    if (abreCom || fechaCom || QStringLiteral("=<>+-*/,").contains(t.back()))
        recusar(QStringLiteral("Condição aberta numa consulta restrita"), texto);
}

Restricao Restricao::da(const Regra& regra, const Colunas& colunas, const Escolha& escolha) {
    return deUmaDas(regra, colunas, {escolha});
}

// The rule joins several choices with OR inside parentheses, so the text can be put beside another
// condition with AND as it stands.
Restricao Restricao::deUmaDas(const Regra& regra, const Colunas& colunas, const QList<Escolha>& escolhas) {
    const Regra::Condicao c = regra.condicao(colunas, escolhas);
    return Restricao(c.texto, c.nada);
}

Restricao Restricao::daEscolha(const Colunas& colunas, const Escolha& escolha) {
    return da(Regra::todas(), colunas, escolha);
}

// Starts from a rule that sees everything and narrows it to these stores; the administrator column
// stays empty, so only the store column is restricted.
Restricao Restricao::dasLojas(const QString& coluna, const Lojas& lojas) {
    return da(Regra::todas().soLojas(lojas), {QString(), coluna});
}

// A free side adds nothing and the other is returned whole, which avoids a dangling AND. Otherwise
// one side that keeps no row is enough for the pair to keep none.
Restricao Restricao::e(const Restricao& outra) const {
    if (livre()) return outra;
    if (outra.livre()) return *this;
    return Restricao(texto_ + QStringLiteral(" AND ") + outra.texto_, nada_ || outra.nada_);
}

namespace {
Colunas daColuna(bool loja, const QString& coluna) { return loja ? Colunas{QString(), coluna} : Colunas{coluna, QString()}; }
}  // namespace

// The rule is copied with its lists cached, so what nada() and livre() answer here and the texts
// written later come from the same reading, even if the user's lists change in between.
RestricaoDeColuna::RestricaoDeColuna(const Regra& regra, bool loja, const QString& coluna, const QList<Escolha>& escolhas)
    : regra_(regra.lidaUmaVez()), loja_(loja), escolhas_(escolhas) {
    const Regra::Condicao c = regra_.condicao(daColuna(loja_, coluna), escolhas_);
    nada_ = c.nada;
    livre_ = c.texto.isEmpty();
}

// Writes the condition again for the column name each statement uses; only the name differs from
// one call to the next.
QString RestricaoDeColuna::texto(const QString& coluna, bool semTabela) const {
    Colunas cs = daColuna(loja_, coluna);
    cs.semTabela = semTabela;
    return regra_.condicao(cs, escolhas_).texto;
}

Selecao::Selecao(const Restricao& restricao, std::initializer_list<Parte> cabeca)
    : cabeca_(cabeca), restricao_(restricao.texto_) {
    QString proprio;
    // A nested statement counts as a plain 0 in the check: "SELECT x FROM (" + inner + ") d" is
    // scanned as "SELECT x FROM ( 0 ) d". Its real text would be refused for the SELECT inside
    // parentheses, and it was already checked when it was built.
    for (const Parte& p : cabeca_) proprio += p.interna_ ? QStringLiteral(" 0 ") : p.texto_;
    if (proprio.trimmed().isEmpty()) recusar(QStringLiteral("Consulta restrita sem cabeça"), proprio);
    // A subquery of the head would read rows beside the restriction.
    conferir(proprio, proibidasNaCabeca(), true);
}

Selecao Selecao::sobre(std::initializer_list<Parte> cabeca) {
    Selecao s;
    s.cabeca_ = cabeca;
    s.restrita_ = false;
    QString proprio;
    bool interna = false;
    for (const Parte& p : s.cabeca_) {
        proprio += p.interna_ ? QStringLiteral(" 0 ") : p.texto_;
        interna = interna || p.interna_;
    }
    // Without a nested statement there is nothing here that could carry a restriction.
    if (!interna) recusar(QStringLiteral("Consulta sobre tabelas derivadas sem nenhuma"), proprio);
    conferir(proprio, proibidasNaCabeca(), true);
    // Its own text reads no owned rows: those it reads come through the derived tables.
    if (const QStringList donas = donos::nomeadas(proprio); !donas.isEmpty())
        recusar(QStringLiteral("Consulta sem a restrição da regra sobre linhas que têm dono"), donas.join(QStringLiteral(", ")));
    return s;
}

Selecao Selecao::continuando(const Restricao& restricao, std::initializer_list<Parte> cabeca) {
    Selecao s(restricao, cabeca);
    s.continua_ = true;
    QString proprio;
    // The constructor has already checked the head; this second pass looks only for an OR at level
    // 0, which an ordinary head is not tested for.
    for (const Parte& p : s.cabeca_) proprio += p.interna_ ? QStringLiteral(" 0 ") : p.texto_;
    // AND binds before OR: "<head> OR x AND <restriction>" would keep x's rows whole.
    conferir(proprio, {QStringLiteral("OR")});
    return s;
}

Selecao& Selecao::e(const QString& condicao) {
    if (condicao.trimmed().isEmpty()) recusar(QStringLiteral("Condição vazia numa consulta restrita"), condicao);
    // Looser than conferirPeca: OR and subqueries are let through, because texto() puts these
    // conditions in parentheses beside the restriction.
    conferir(condicao, proibidasNaCabeca());
    condicoes_ << condicao.trimmed();
    return *this;
}

namespace {
// GROUP BY's and ORDER BY's columns, each checked as a caller's condition is.
void acrescentarColunas(QStringList& lista, const QStringList& colunas) {
    for (const QString& c : colunas) {
        if (c.trimmed().isEmpty()) recusar(QStringLiteral("Coluna vazia numa consulta restrita"), c);
        conferir(c, proibidasNaCabeca());
        lista << c.trimmed();
    }
}
}  // namespace

Selecao& Selecao::agrupar(const QStringList& colunas) {
    acrescentarColunas(grupo_, colunas);
    return *this;
}

Selecao& Selecao::ordenar(const QStringList& colunas) {
    acrescentarColunas(ordem_, colunas);
    return *this;
}

QString Selecao::texto() const {
    QString t;
    for (const Parte& p : cabeca_) t += p.interna_ ? p.interna_->texto() : p.texto_;
    while (t.endsWith(u' ')) t.chop(1);
    QStringList onde;
    if (!restricao_.isEmpty()) onde << restricao_;
    if (!condicoes_.isEmpty()) {
        const QString proprias = condicoes_.join(QStringLiteral(" AND "));
        // The parentheses keep a caller's OR from reaching the restriction: "x = 1 OR y = 2"
        // becomes "a.Loja IN (1,2) AND (x = 1 OR y = 2)". They are left out only when the
        // conditions are the whole WHERE.
        onde << (restricao_.isEmpty() && !continua_ ? proprias : u'(' + proprias + u')');
    }
    // After a continued head the statement already has its WHERE, so the clauses go on with AND;
    // with neither restriction nor conditions nothing is added.
    if (!onde.isEmpty()) t += (continua_ ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + onde.join(QStringLiteral(" AND "));
    if (!grupo_.isEmpty()) t += QStringLiteral(" GROUP BY ") + grupo_.join(QStringLiteral(", "));
    if (!ordem_.isEmpty()) t += QStringLiteral(" ORDER BY ") + ordem_.join(QStringLiteral(", "));
    return t;
}

}  // namespace visibilidade
