/*
 * Builds the text of a query from a checked frame and a list of clauses, and runs it. The filter
 * methods turn their input into clauses that pass through acrescentar(), while clausula() takes a
 * ready one; nothing is joined until trechos() writes frame and clauses as pieces. montar()
 * concatenates those pieces, and condicoes() and outra() reuse them under another head. A
 * statement whose rule restricts must have had that rule applied first, or trechos() refuses to
 * write it. Pieces that fail their check are refused, not repaired.
 */
#include "forms/InquiryStatement.h"
#include "session/Envio.h"
#include "data_access/Database.h"

#include "data_access/FuncSQL.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "forms/DataCombo.h"
#include "forms/FuncsControles.h"

#include "platform/core/AppError.h"
#include "platform/core/ErrorNumbers.h"
#include "platform/core/LeadingNumber.h"
#include "session/Recusa.h"
#include "session/funcs.h"

#include <QComboBox>
#include <QRegularExpression>
#include <algorithm>
#include <QHash>
#include <QSet>
#include <memory>
#include <optional>

namespace inquiry {

namespace {

// A piece of the statement the program built wrong, refused as the selection's pieces are
// (visibilidade::conferirPeca): the user reads what he can do, the error file what was refused.
[[noreturn]] void recusar(const QString& porque, const QString& texto) {
    // This must not return: the callers go on as if the text had passed its check.
    recusa::interna(QStringLiteral("inquiry.InquiryStatement"), porque, texto);
}

bool soBrancos(const QString& t) {
    // An empty text counts as blank; a tab or a line break does not.
    return std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c == u' '; });
}

// "AND" (any letter case) within blanks, or blanks alone.
bool ehLiga(const QString& t) {
    // So "" and " AND " pass, while " OR " and " AND x" do not.
    static const QRegularExpression liga(QStringLiteral("^ *(and *)?$"), QRegularExpression::CaseInsensitiveOption);
    return liga.match(t).hasMatch();
}

// Relies on a text that ehLiga() has passed, where whatever is not blank is the one AND.
bool temE(const QString& liga) { return !soBrancos(liga); }

const QString& textoDoOperador(Operador op) {
    // The enumerator's value is the index, so these texts must stand in the order of Operador.
    static const QString textos[] = {QStringLiteral(" = "),  QStringLiteral(" <> "),   QStringLiteral(" > "),
                                     QStringLiteral(" >= "), QStringLiteral(" < "),    QStringLiteral(" <= "),
                                     QStringLiteral(" LIKE "), QStringLiteral(" IN "), QStringLiteral(" NOT IN ")};
    return textos[int(op)];
}

// A frame's text in another statement's words: only its names may change, each into another
// name; its signs, values, blanks' places and the language's words stay as they were. A rename
// that would add a condition, a connective or another statement is refused.
QString renomeado(const QString& antes, const QString& depois) {
    // The text as words: a name (a qualified one whole), or anything else as it stands.
    const auto palavras = [](const QString& t) {
        struct Palavra {
            QString texto;
            bool nome;
        };
        QList<Palavra> r;
        const auto letra = [](QChar c) { return c.isLetter() || c == u'_'; };
        // A dot continues a name, so "a.loja" is one word, while ">=" becomes the two words ">"
        // and "=".
        const auto resto = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.'; };
        for (qsizetype i = 0; i < t.size();) {
            if (t[i].isSpace()) {
                ++i;
                continue;
            }
            qsizetype f = i + 1;
            const bool nome = letra(t[i]);
            if (nome) while (f < t.size() && resto(t[f])) ++f;
            r.append({t.mid(i, f - i), nome});
            i = f;
        }
        return r;
    };
    // A word of this list on either side must face the same word, in any letter case, so a name
    // cannot turn into a keyword nor a keyword into a name.
    static const QSet<QString> daLinguagem = {
        QStringLiteral("select"), QStringLiteral("from"),   QStringLiteral("where"),  QStringLiteral("and"),
        QStringLiteral("or"),     QStringLiteral("not"),    QStringLiteral("union"),  QStringLiteral("all"),
        QStringLiteral("except"), QStringLiteral("intersect"), QStringLiteral("minus"), QStringLiteral("order"),
        QStringLiteral("group"),  QStringLiteral("by"),     QStringLiteral("having"), QStringLiteral("join"),
        QStringLiteral("on"),     QStringLiteral("as"),     QStringLiteral("in"),     QStringLiteral("exists"),
        QStringLiteral("distinct"), QStringLiteral("top"),  QStringLiteral("limit"),  QStringLiteral("offset"),
        QStringLiteral("fetch"),  QStringLiteral("case"),   QStringLiteral("when"),   QStringLiteral("then"),
        QStringLiteral("else"),   QStringLiteral("end"),    QStringLiteral("is"),     QStringLiteral("null"),
        QStringLiteral("like"),   QStringLiteral("between"), QStringLiteral("asc"),   QStringLiteral("desc"),
        QStringLiteral("inner"),  QStringLiteral("left"),   QStringLiteral("right"),  QStringLiteral("outer"),
        QStringLiteral("cross"),  QStringLiteral("with"),   QStringLiteral("into"),   QStringLiteral("values"),
        QStringLiteral("true"),   QStringLiteral("false"),  QStringLiteral("for"),    QStringLiteral("update")};
    const auto a = palavras(antes);
    const auto d = palavras(depois);
    // The words are compared in pairs. From "a.loja = 1", the text "b.cod = 1" passes, as only the
    // name changed; "a.loja = 2" fails on the 2, which is no name, and "a.loja = 1 OR b" fails on
    // the number of words.
    bool igual = a.size() == d.size();
    for (qsizetype i = 0; igual && i < a.size(); ++i) {
        if (a[i].nome != d[i].nome) igual = false;
        else if (!a[i].nome) igual = a[i].texto == d[i].texto;
        else if (daLinguagem.contains(a[i].texto.toLower()) || daLinguagem.contains(d[i].texto.toLower()))
            igual = a[i].texto.compare(d[i].texto, Qt::CaseInsensitive) == 0;
    }
    if (!igual) recusar(QStringLiteral("Texto da moldura renomeado além dos seus nomes"), antes + QStringLiteral(" -> ") + depois);
    return depois;
}

// A column name with its blanks, an alias before it allowed: what a rule's condition is written over.
QString nomeDeColuna(const QString& coluna) {
    // One alias at most: "a.loja" passes, "a.b.loja" and "MAX(loja)" do not.
    static const QRegularExpression nome(QStringLiteral("^ *[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)? *$"));
    if (!nome.match(coluna).hasMatch()) recusar(QStringLiteral("Coluna inválida numa consulta"), coluna);
    return coluna;
}

}  // namespace

Liga::Liga(const char* texto) : Liga(QString::fromUtf8(texto)) {}
Liga::Liga(const QString& texto) : texto_(texto) {
    if (!ehLiga(texto_)) recusar(QStringLiteral("Conectivo inválido numa consulta"), texto_);
}

Fim::Fim(const char* texto) : texto_(QString::fromUtf8(texto)) {
    // This text follows a condition's value, so allowing blanks alone keeps it from adding to the
    // condition.
    if (!soBrancos(texto_)) recusar(QStringLiteral("Fim de cláusula inválido numa consulta"), texto_);
}

Coluna::Coluna(const char* texto) : Coluna(QString::fromUtf8(texto)) {}
Coluna::Coluna(const QString& texto) : texto_(texto) { visibilidade::conferirPeca(texto_, visibilidade::Peca::Operando); }

Valores Valores::texto(const QString& t) { return Valores(modDralo::fnAspas(t)); }

Valores Valores::textos(const QStringList& ts) {
    QStringList r;
    for (const QString& t : ts) r << modDralo::fnAspas(t);
    return Valores(u'(' + r.join(QStringLiteral(", ")) + u')');
}

Valores Valores::numero(qint64 n) { return Valores(QString::number(n)); }

Valores Valores::numeros(const QList<qint64>& ns) {
    QStringList r;
    for (qint64 n : ns) r << QString::number(n);
    // The parentheses belong to the value, as IN and NOT IN write none: 3 and 7 give "(3,7)".
    return Valores(u'(' + r.join(u',') + u')');
}

Valores Valores::decimal(const QString& d) {
    // "-12.50" passes; "1,5", ".5" and "+3" do not. The digits go out as they came, with no
    // conversion that could round them.
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    if (!numero.match(d).hasMatch()) recusar(QStringLiteral("Número inválido numa consulta"), d);
    return Valores(d);
}

Moldura::Moldura(const QString& cabeca, Conectivo conectivo, const QString& intro)
    : cabeca_(cabeca), intro_(intro), conectivo_(conectivo) {
    visibilidade::conferirPeca(cabeca_, visibilidade::Peca::Cabeca);
    // trimmed() would also take tabs and line breaks, so the second test lets only spaces stand
    // around the word.
    if (intro_.trimmed() != QLatin1String("WHERE") || !soBrancos(QString(intro_).remove(QStringLiteral("WHERE"))))
        recusar(QStringLiteral("Filtro de consulta fora do WHERE"), intro_);
}

Moldura& Moldura::comFiltro(const QString& cabeca) {
    // Its WHERE ends it: the filter follows that and nothing else.
    static const QRegularExpression onde(QStringLiteral("^(.*\\S)\\s+WHERE\\s*$"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = onde.match(cabeca);
    if (!m.hasMatch()) recusar(QStringLiteral("Cabeça de consulta com filtro sem WHERE no fim"), cabeca);
    // Only the part before the closing WHERE is checked as a head; the whole text is what is kept.
    visibilidade::conferirPeca(m.captured(1), visibilidade::Peca::Cabeca);
    cabecaComFiltro_ = cabeca;
    // This head brings its own WHERE, so the intro would write a second one.
    intro_.clear();
    return *this;
}

namespace {
QString colunasDaOrdem(const QStringList& colunas) {
    // "a.nome DESC" passes; "UPPER(nome)" and the position "2" do not.
    static const QRegularExpression coluna(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?( (ASC|DESC))?$"),
        QRegularExpression::CaseInsensitiveOption);
    if (colunas.isEmpty()) recusar(QStringLiteral("Ordem sem colunas"), QString());
    for (const QString& c : colunas)
        if (!coluna.match(c).hasMatch()) recusar(QStringLiteral("Coluna inválida na ordem de uma consulta"), c);
    return colunas.join(QStringLiteral(", "));
}
}  // namespace

Moldura& Moldura::ordenar(const QStringList& colunas, const QString& antes, const QString& depois) {
    if (!soBrancos(antes) || !soBrancos(depois)) recusar(QStringLiteral("Ordem inválida numa consulta"), antes + depois);
    // ordem_ grows in the order of the calls, so agrupar() comes before ordenar(), and primeira()
    // last, for the SQL clauses to stand in their places.
    ordem_ += antes + QStringLiteral("ORDER BY ") + colunasDaOrdem(colunas) + depois;
    return *this;
}

Moldura& Moldura::agrupar(const QStringList& colunas) {
    ordem_ += QStringLiteral(" GROUP BY ") + colunasDaOrdem(colunas);
    return *this;
}

Moldura& Moldura::primeira(const QString& conn) {
    const int tipo = FuncSQL::fnTipoBanco(conn);
    if (tipo == FuncSQL::kSqlServer) {
        // Only kept here; trechos() inserts it after the SELECT of whichever head it writes.
        topo_ = FuncSQL::fnSQLTop(conn, 1);
    } else if (tipo == FuncSQL::kOracle) {
        // Oracle's limit wraps the ordered query.
        prefixo_ = QStringLiteral("SELECT * FROM (");
        // The parenthesis closes the one opened in prefixo_, so both must be written together and
        // the ordering must already be in ordem_.
        ordem_ += QStringLiteral(") WHERE") + FuncSQL::fnSQLTop(conn, 1);
    } else {
        ordem_ += FuncSQL::fnSQLTop(conn, 1);
    }
    return *this;
}

// Under Nenhum the first clause may bring an AND and the later ones must; under the other
// connectives a clause must bring none, or the AND would be doubled. A refused clause is not
// added.
void InquiryStatement::acrescentar(Clausula c) {
    // A clause after the first carries its own AND where the frame's connective writes none.
    if (moldura_.conectivo_ == Conectivo::Nenhum ? !temE(c.antes_) && !clausulas_.isEmpty() : temE(c.antes_))
        recusar(QStringLiteral("Conectivo fora do lugar numa consulta"), c.antes_ + c.coluna_);
    clausulas_.append(std::move(c));
}

void InquiryStatement::visivel(const QString& chave, const visibilidade::Regra& regra, bool loja, const QString& coluna,
                               const QList<visibilidade::Escolha>& escolhas, const QVariant& valor, const Liga& antes,
                               const Fim& depois) {
    daMesmaRegra(regra, chave);
    // Set even when the rule leaves the column free and no clause follows; exigeRegra() would
    // otherwise take the rule as never applied.
    regraAplicada_ = true;
    if (std::optional<Clausula> c = clausulaVisivel(chave, regra, loja, coluna, escolhas, valor)) {
        c->antes_ = antes.texto();
        c->condicao_ = depois.texto();
        acrescentar(*c);
    }
}

std::optional<Clausula> InquiryStatement::clausulaVisivel(const QString& chave, const visibilidade::Regra& regra, bool loja,
                                                          const QString& coluna,
                                                          const QList<visibilidade::Escolha>& escolhas,
                                                          const QVariant& valor) {
    visibilidade::RestricaoDeColuna restricao(regra, loja, nomeDeColuna(coluna), escolhas);
    if (restricao.livre()) return std::nullopt;
    Clausula c;
    c.chave_ = chave;
    c.antes_ = QStringLiteral(" ");
    c.coluna_ = coluna;
    // A valid valor wins; otherwise the first choice is kept, its store or its administradora
    // according to loja. This is what temAdministradora() later reads, not what is written in the
    // query.
    if (valor.isValid())
        c.valor_ = valor;
    else if (!escolhas.isEmpty())
        c.valor_ = loja ? escolhas.first().loja : escolhas.first().administradora;
    // Read before the move below, which hands the restriction over to the clause.
    c.vazia_ = restricao.nada();
    // A blank after it: a connective may follow, and "0AND" is no number to PostgreSQL.
    c.condicao_ = QStringLiteral(" ");
    c.regra_ = std::move(restricao);
    return c;
}

bool InquiryStatement::filtroAdministradora(const QComboBox& dcAdmin, const QString& coluna, const QString& chave) {
    return funcs::fnProtegido(QStringLiteral("FC_Filtro_Administradora"), [&] {
        visivel(chave, regra_, false, coluna, {{DataCombo::valor(dcAdmin), QString()}});
        return true;
    });
}

bool InquiryStatement::filtroLoja(const QComboBox& dcLoja, const QString& coluna, const QString& chave) {
    return funcs::fnProtegido(QStringLiteral("FC_Filtro_Loja"), [&] {
        const QString loja = DataCombo::valor(dcLoja);
        // A typed store that is no number is refused, as a choice the user can correct.
        if (!loja.isEmpty() && !fmt::isWholeNumber(loja))
            throw AppError(errnum::kTypeMismatch, QStringLiteral("funcs.FC_Filtro_Loja"), QStringLiteral("Type mismatch"));
        visivel(chave, regra_, true, coluna, {{QString(), loja}});
        return true;
    });
}

void InquiryStatement::comparar(const QString& chave, const Coluna& coluna, Operador op, const Valores& valores,
                                const QVariant& valor, const Liga& antes, const Fim& depois) {
    Clausula c;
    c.chave_ = chave;
    c.antes_ = antes.texto();
    // The column is kept apart from the condition so that it can be renamed or lose its alias
    // later: "a.loja" and " = 12" can become "loja = 12".
    c.coluna_ = coluna.texto();
    c.condicao_ = textoDoOperador(op) + valores.texto() + depois.texto();
    c.valor_ = valor;
    acrescentar(std::move(c));
}

// For "ab" the condition is LIKE 'ab%', while the clause's value stays "ab", without the added
// sign.
void InquiryStatement::comecaCom(const QString& chave, const Coluna& coluna, const QString& texto, const Liga& antes,
                                 const Fim& depois) {
    // Typed as it stands (blanks and wildcards included); only the apostrophes are doubled.
    comparar(chave, coluna, Operador::Como, Valores::texto(texto + u'%'), texto, antes, depois);
}

void InquiryStatement::igualTexto(const QString& chave, const Coluna& coluna, const QString& texto, const Liga& antes,
                                  const Fim& depois) {
    comparar(chave, coluna, Operador::Igual, Valores::texto(texto), texto, antes, depois);
}

void InquiryStatement::periodo(const QString& chave, const Coluna& coluna, const QDate& de, const QDate& ate,
                               bool comHora, const Liga& antes, bool conta) {
    Clausula c;
    // Only the dates are stored, because the text depends on the dialect of the connection, which
    // is known when the query is written.
    c.tipo_ = Clausula::Tipo::Periodo;
    c.chave_ = chave;
    c.antes_ = antes.texto();
    c.coluna_ = coluna.texto();
    c.valor_ = de;
    c.ate_ = ate;
    c.comHora_ = comHora;
    c.conta_ = conta;
    acrescentar(std::move(c));
}

void InquiryStatement::dialeto(const QString& chave, const QString& condicao, const QVariant& valor, const Liga& antes) {
    visibilidade::conferirPeca(condicao, visibilidade::Peca::Condicao);
    Clausula c;
    c.chave_ = chave;
    c.antes_ = antes.texto();
    // Without a column of its own the condition is written as given: neither the renaming nor the
    // removal of an alias touches it.
    c.condicao_ = condicao;
    c.valor_ = valor;
    acrescentar(std::move(c));
}

void InquiryStatement::situacao(const QString& chave, const QString& coluna, const QString& codigo,
                                const QString& conn, bool nuloComBrancos) {
    const FuncSQL::FiltroStatus f =
        FuncSQL::fnSQLStatus(conn, coluna, codigo,
                             nuloComBrancos ? FuncSQL::LeituraStatus::AparadaNuloBrancos : FuncSQL::LeituraStatus::Aparada);
    dialeto(chave, f.texto(), codigo);
}

// The first clause with the key wins. The pointer leads into clausulas_, so adding a clause can
// invalidate it.
const Clausula* InquiryStatement::clausula(const QString& chave) const {
    for (const Clausula& c : clausulas_)
        if (c.chave_ == chave) return &c;
    return nullptr;
}

// One clause that admits nothing is enough, since the clauses are joined by AND.
bool InquiryStatement::vazia() const {
    for (const Clausula& c : clausulas_)
        if (c.vazia_) return true;
    return false;
}

bool InquiryStatement::temAdministradora() const {
    const Clausula* c = clausula(QStringLiteral("admin"));
    return c && !c->valor_.toString().isEmpty();
}

// Writes one clause alone over the column the caller names, without the frame's connective and
// without blanking its own AND as trechosDoFiltro() does for the first.
QString InquiryStatement::texto(const Clausula& c, const QString& conn, const QString& coluna) {
    if (c.regra_) return c.antes_ + c.regra_->texto(nomeDeColuna(coluna), false) + c.condicao_;
    if (c.tipo_ == Clausula::Tipo::Periodo)
        return c.antes_ + FuncSQL::fnSQLPeriodo(conn, coluna, c.valor_.toDate(), c.ate_.toDate(), c.comHora_) + c.condicao_;
    return c.antes_ + (c.coluna_.isEmpty() ? QString() : Coluna(coluna).texto()) + c.condicao_;
}

QList<InquiryStatement::Trecho> InquiryStatement::trechosDoFiltro(const QString& conn, const QString& semPrefixo,
                                                                  const Renomear& nomes) const {
    QList<Trecho> r;
    QString feito;   // the filter text so far, for the separator connective
    for (const Clausula& c : clausulas_) {
        QString con;
        // Separador brings its own blanks: " a = 1" and then " AND b = 2". E writes a bare AND, so
        // the blanks around it must come from the end of one clause and the start of the next.
        if (moldura_.conectivo_ == Conectivo::Separador)
            con = feito.trimmed().isEmpty() ? QStringLiteral(" ") : QStringLiteral(" AND ");
        else if (moldura_.conectivo_ == Conectivo::E && !feito.isEmpty())
            con = QStringLiteral("AND");
        QString coluna = c.coluna_;
        if (!semPrefixo.isEmpty()) coluna.remove(semPrefixo);
        // An AND that would open the filter is turned into blanks below: " AND " has 5 characters,
        // 3 fall away and 2 blanks stay.
        QString antes = c.antes_;
        // The first clause written has no AND before it (the one before it wrote nothing).
        if (feito.isEmpty() && temE(antes)) antes = QString(antes.size() - 3, u' ');
        antes = con + antes;
        if (nomes) {
            // The new text goes through renomeado() and then through Liga again, so it is held to
            // the same rules as the first one. A null clause tells the callback that the text is
            // no clause's column.
            antes = Liga(renomeado(antes, nomes(antes, nullptr))).texto();
            if (!coluna.isEmpty()) coluna = Coluna(renomeado(coluna, nomes(coluna, &c))).texto();
        }
        // The rule is given its column named as a statement names it; it leaves the alias out
        // itself, where that keeps the condition's meaning.
        bool semTabela = false;
        // After the prefix "a." is removed, "a.loja" is "loja": the rule gets "a.loja" back with
        // semTabela true. A column renamed to "b.loja" has a dot and is used as it is.
        if (c.regra_ && !coluna.contains(u'.') && coluna != c.coluna_) {
            coluna = c.coluna_;
            semTabela = true;
        }
        // The flag marks the text in which condicoes() may look for WHERE; conditions can carry
        // typed values, so theirs is false.
        const Trecho partes[] = {
            {antes, true},
            // A period's dialect text is made of the column and the dates only.
            c.tipo_ == Clausula::Tipo::Periodo
                ? Trecho{FuncSQL::fnSQLPeriodo(conn, coluna, c.valor_.toDate(), c.ate_.toDate(), c.comHora_), true}
            : c.regra_ ? Trecho{c.regra_->texto(coluna, semTabela), false}
                       : Trecho{coluna, true},
            {c.condicao_, false},
        };
        for (const Trecho& t : partes) {
            r.append(t);
            feito += t.texto;
        }
    }
    return r;
}

QString InquiryStatement::filtro(const QString& conn) const {
    QString f;
    for (const Trecho& t : trechosDoFiltro(conn, QString())) f += t.texto;
    return f;
}

// One clause that counts brings in the whole filter, the uncounted ones included.
bool InquiryStatement::contaFiltro() const {
    for (const Clausula& c : clausulas_)
        if (c.conta_) return true;
    return false;
}

void InquiryStatement::daMesmaRegra(const visibilidade::Regra& regra, const QString& chave) const {
    // A statement that restricts takes only a condition of its own rule (narrowed to a choice, it
    // may be): another's, Admin's or the whole company's, would see what its user may not.
    if (regra_.todos() || !regra_.motivoDaEmpresa().isEmpty()) return;
    if (regra.todos() || !regra.motivoDaEmpresa().isEmpty() ||
        (!regra_.usuario().isEmpty() && !regra.usuario().isEmpty() &&
         regra.usuario().compare(regra_.usuario(), Qt::CaseInsensitive) != 0))
        recusa::interna(QStringLiteral("inquiry.InquiryStatement"),
                        QStringLiteral("Condição de visibilidade de outra regra que a da consulta: ") + chave);
}

// Takes a clause built elsewhere, as by clausulaVisivel(). Its connective is not compared with the
// frame here, so it must already suit it.
void InquiryStatement::clausula(const Clausula& c) {
    if (c.regra_) daMesmaRegra(c.regra_->regra_, c.chave_);
    clausulas_.append(c);
}

void InquiryStatement::exigeRegra() const {
    // Admin's rule and a named rule of the whole company restrict nothing.
    if (regra_.todos() || !regra_.motivoDaEmpresa().isEmpty() || regraAplicada_) return;
    // clausula() does not set regraAplicada_, so the rule of a clause it added is found here.
    for (const Clausula& c : clausulas_)
        if (c.regra_) return;
    recusa::interna(QStringLiteral("inquiry.InquiryStatement"), QStringLiteral("Consulta sem a regra de visibilidade do usuário"));
}

QList<InquiryStatement::Trecho> InquiryStatement::trechos(const QString& conn, const QString& semPrefixo,
                                                          const Renomear& nomes) const {
    // Checked before any text exists, so montar(), condicoes() and outra() are covered by it.
    exigeRegra();
    const QList<Trecho> filtro = trechosDoFiltro(conn, semPrefixo, nomes);
    QString f;
    for (const Trecho& t : filtro) f += t.texto;
    // Clauses that do not count (a default range) go with the WHERE they would have needed.
    const bool temFiltro = contaFiltro() && !f.trimmed().isEmpty();
    QList<Trecho> r;
    const auto fixo = [&](QString t) {
        if (!semPrefixo.isEmpty()) t.remove(semPrefixo);
        r.append({nomes ? renomeado(t, nomes(t, nullptr)) : t, true});
    };
    const bool comOutra = temFiltro && !moldura_.cabecaComFiltro_.isEmpty();
    QString cabeca = comOutra ? moldura_.cabecaComFiltro_ : moldura_.cabeca_;
    // The position is counted from the start of the head, so the head must begin with SELECT: 6 is
    // right after the word, 7 is past the blank that follows.
    if (!moldura_.topo_.isEmpty()) cabeca.insert(QStringLiteral("SELECT").size() + (comOutra ? 1 : 0), moldura_.topo_);
    fixo(moldura_.prefixo_ + cabeca);
    if (temFiltro) {
        fixo(moldura_.intro_);
        r += filtro;
    }
    // Added even when empty, as the last piece; condicoes() counts on that place.
    fixo(moldura_.ordem_);
    return r;
}

QString InquiryStatement::montar(const QString& conn) const {
    QString s;
    for (const Trecho& t : trechos(conn, QString())) s += t.texto;
    return s;
}

QString InquiryStatement::condicoes(const QString& conn, const QString& alias) const {
    const Condicoes c = condicoes(conn, alias, {});
    return c.filtro + c.ordem;
}

InquiryStatement::Condicoes InquiryStatement::condicoes(const QString& conn, const QString& alias,
                                                        const Renomear& nomes) const {
    QList<Trecho> partes = trechos(conn, alias + u'.', nomes);
    // The ordering is the frame's last text.
    QString ordem;
    // Taken off first, so that the search below ends in the filter and not in the ordering's text.
    if (!moldura_.ordem_.isEmpty() && !partes.isEmpty()) ordem = partes.takeLast().texto;
    // The WHERE is looked for in the frame only: a typed value may hold the word.
    static const QString kWhere = QStringLiteral("WHERE");
    // When a filter is written, the first WHERE met from the back is the one that opens it, even
    // if the head has another in a subquery. All that follows it, typed values included, is copied
    // whole.
    for (qsizetype i = partes.size() - 1; i >= 0; --i) {
        if (!partes[i].fixo) continue;
        const qsizetype p = partes[i].texto.lastIndexOf(kWhere);
        if (p < 0) continue;
        QString s = partes[i].texto.mid(p);
        for (qsizetype j = i + 1; j < partes.size(); ++j) s += partes[j].texto;
        return {s, ordem};
    }
    return {};
}

QString InquiryStatement::outra(const QString& cabeca, const QString& conn, const QString& alias,
                                const Renomear& nomes) const {
    visibilidade::conferirPeca(cabeca, visibilidade::Peca::Cabeca);
    // This path runs trechos() too, so the visibility rule is demanded for the other head as well.
    const Condicoes c = condicoes(conn, alias, nomes);
    return cabeca + c.filtro + c.ordem;
}

database::Envio InquiryStatement::envioDeOutra(const QString& cabeca, const QString& conn, const QString& alias,
                                               const Renomear& nomes) const {
    return database::Envio::daConsulta(outra(cabeca, conn, alias, nomes));
}

odbc::Recordset InquiryStatement::executar(const QString& conn) const {
    if (vazia()) return odbc::Recordset(QList<odbc::Field>{});
    const QString texto = montar(conn);
    // The statement holds its rule's conditions (montar refuses one that does not) and goes to
    // the base the caller names, the data base or the access-control one.
    return database::naConexao(conn, database::Envio::daConsulta(texto));
}

// The frame writes the AND, so the clauses are added without one: two of them give "WHERE  a = 1
// AND b = 2".
Moldura molduraDaGrade(const QString& cabeca) { return Moldura(cabeca, Conectivo::Separador, QStringLiteral("    WHERE ")); }

Moldura molduraDeUsuario(const QString& cabeca, const QStringList& ordem) {
    Moldura m(cabeca, Conectivo::E);
    // The blanks around the ordering keep it apart from the last clause, which may end without
    // one.
    if (!ordem.isEmpty()) m.ordenar(ordem, QStringLiteral(" "), QStringLiteral(" "));
    return m;
}

}  // namespace inquiry
