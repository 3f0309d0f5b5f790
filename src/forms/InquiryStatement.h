#pragma once
// The SELECT of an inquiry window, built from a table of clauses and the window's frame.
//
// The clauses stay as data after the search: a second statement (a complete export, a
// report's SQL text or selection formula) is composed from the same filters with its own
// column names, never by editing a composed text. A clause's text is the statement's alone,
// made from typed values (a column, an operator, quoted values, a period, the rule's condition)
// or a dialect fragment checked to be one operand of the WHERE's AND; the frame's head is checked
// as a Selecao's head, and its ordering is a list of the window's columns.
//
// A statement is built with the rule of what its user sees (visibilidade::Regra::atual(), or a
// named rule of the whole company, Regra::daEmpresa); one whose rule restricts and that holds
// no condition of it is refused before its text is written (AppError), so a window cannot
// forget the rule. Built empty, it is a place to assign one to and refuses every text.
//
//   InquiryStatement q(moldura, visibilidade::Regra::atual());
//   if (!q.filtroAdministradora(*dcAdmin, "grid.Adm_Codigo_Admin")) return;
//   q.comecaCom("ro", "grid.PRec_Numero_RO", txtRO->text());
//   q.periodo("mov", " PRec_Data_RO", ini, fim, false);
//   Recordset rs = q.executar(conn);   // empty, without a statement, when the user sees nothing
#include "platform/odbc/Recordset.h"
#include "session/Restricao.h"
#include "session/Visibilidade.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class QComboBox;

namespace database {
class Envio;
}

namespace inquiry {

// How clauses are joined in the filter text.
enum class Conectivo {
    Separador,   // " " while the filter text, trimmed, is empty, else " AND "
    E,           // nothing before the first, "AND" before the others (clauses carry their blanks)
    Nenhum       // each clause after the first carries its own "AND" (Liga)
};

// The blanks, and at most one "AND" (any letter case), a window writes before a clause; the
// blanks it writes after one (Fim). Anything else is refused (AppError): a clause is always a
// whole operand of the WHERE's AND, never a negation or a parenthesis around another.
class Liga {
public:
    Liga() = default;
    Liga(const char* texto);
    Liga(const QString& texto);
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};
class Fim {
public:
    Fim() = default;
    Fim(const char* texto);
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

// A column, or an expression over columns that the dialect functions wrote (FuncSQL), as a clause
// compares it: checked as one operand (no comment, ';', subquery, unclosed quote or parenthesis,
// nor a word that joins conditions or ends the WHERE at its own level), its blanks kept.
class Coluna {
public:
    Coluna(const char* texto);
    Coluna(const QString& texto);
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

// How a clause compares its column with its values.
enum class Operador { Igual, Diferente, Maior, MaiorOuIgual, Menor, MenorOuIgual, Como, Em, ForaDe };

// What a clause compares its column with: texts quoted by the convention, whole numbers, a
// decimal checked as one; a list goes in parentheses.
class Valores {
public:
    static Valores texto(const QString& t);
    static Valores textos(const QStringList& ts);   // ('a', 'b')
    static Valores numero(qint64 n);
    static Valores numeros(const QList<qint64>& ns);   // (101,105)
    static Valores decimal(const QString& d);       // "0.01"; anything else refused
    const QString& texto() const { return texto_; }

private:
    explicit Valores(QString t) : texto_(std::move(t)) {}
    QString texto_;
};

// The head of an inquiry and what follows the filter, made of checked pieces only: the head is
// checked as a Selecao's head (no condition, clause word or set operator of its own level, no
// subquery); the filter follows "WHERE" alone; the ordering is the window's columns.
class Moldura {
public:
    Moldura() = default;
    // 'cabeca' alone when there is no filter; 'intro' before the filter: blanks around "WHERE".
    explicit Moldura(const QString& cabeca, Conectivo conectivo = Conectivo::Separador,
                     const QString& intro = QStringLiteral(" WHERE "));
    // Another head in 'cabeca''s place when a filter follows, its own "WHERE" at its end
    // (the filter then follows it directly).
    Moldura& comFiltro(const QString& cabeca);
    // ORDER BY these columns (a name, "DESC" after it allowed), 'antes' and 'depois' blanks.
    Moldura& ordenar(const QStringList& colunas, const QString& antes = QStringLiteral(" "),
                     const QString& depois = QString());
    // GROUP BY these columns.
    Moldura& agrupar(const QStringList& colunas);
    // The first row only, as the base 'conn' writes it (after the ordering).
    Moldura& primeira(const QString& conn);

    Conectivo conectivo() const { return conectivo_; }

private:
    friend class InquiryStatement;
    QString cabeca_;
    QString cabecaComFiltro_;
    QString intro_;
    Conectivo conectivo_ = Conectivo::Separador;
    QString ordem_;
    QString prefixo_;   // before the head (Oracle's first row wraps the ordered query)
    QString topo_;      // after the head's SELECT (SQL Server's first row)
};

// One clause of an inquiry: made by the statement alone, from typed values; a window reads what
// was chosen through it.
class Clausula {
public:
    enum class Tipo { Texto, Periodo };
    Tipo tipo() const { return tipo_; }
    const QString& chave() const { return chave_; }   // the filter's name in its window
    const QString& coluna() const { return coluna_; }  // as this statement writes it
    const QVariant& valor() const { return valor_; }   // what was chosen or typed (a period's first date)
    const QVariant& ate() const { return ate_; }       // a period's last date
    bool vazia() const { return vazia_; }              // a visibility list with nothing in it: no row can match
    bool daRegra() const { return regra_.has_value(); }

private:
    friend class InquiryStatement;
    Clausula() = default;
    Tipo tipo_ = Tipo::Texto;
    QString chave_;
    QString antes_;       // blanks and a connective
    QString coluna_;
    QString condicao_;    // written by the statement: operator and quoted values, or a checked fragment
    QVariant valor_;
    QVariant ate_;
    bool comHora_ = false;
    bool vazia_ = false;
    bool conta_ = true;   // false: the clause alone does not make a WHERE (a default range)
    // A visibility condition: the user's rule writes it whole over the column it is given (this
    // statement's or another's, always with its table or alias), or without the alias where
    // that keeps its meaning.
    std::optional<visibilidade::RestricaoDeColuna> regra_;
};

class InquiryStatement {
public:
    InquiryStatement() = default;
    InquiryStatement(Moldura moldura, visibilidade::Regra regra)
        : moldura_(std::move(moldura)), regra_(std::move(regra)) {}

    // The rule the statement was built with.
    const visibilidade::Regra& regra() const { return regra_; }

    // ---- the statement's rule with the combo's choice (a store as itself, not its
    //      hierarchy). False when reading it failed or a typed store is no number (the system
    //      error box has told the user): the search ends.
    bool filtroAdministradora(const QComboBox& dcAdmin, const QString& coluna, const QString& chave = QStringLiteral("admin"));
    bool filtroLoja(const QComboBox& dcLoja, const QString& coluna, const QString& chave = QStringLiteral("loja"));
    // A rule's condition over one column, the administrator's or the store's ('loja'), with the
    // window's choice (several, any of them: a multiple choice; none: a clause that keeps no
    // row): no clause when nothing restricts (Admin without a choice); a clause that keeps no
    // row, and sends nothing, when he may see nothing of it. The rule's lists are read once for
    // the clause, whatever statements are then written from it. 'valor' is what the window
    // chose, the first choice's code when not given. The column is a name (an alias before it).
    void visivel(const QString& chave, const visibilidade::Regra& regra, bool loja, const QString& coluna,
                 const QList<visibilidade::Escolha>& escolhas = {visibilidade::Escolha{}}, const QVariant& valor = {},
                 const Liga& antes = " ", const Fim& depois = " ");
    // That clause alone, for a statement written elsewhere (texto); none when nothing restricts.
    static std::optional<Clausula> clausulaVisivel(const QString& chave, const visibilidade::Regra& regra, bool loja,
                                                   const QString& coluna, const QList<visibilidade::Escolha>& escolhas,
                                                   const QVariant& valor = {});

    // ---- clauses by their kind; each quotes its value by the convention
    void comecaCom(const QString& chave, const Coluna& coluna, const QString& texto, const Liga& antes = {},
                   const Fim& depois = {});   // LIKE 'texto%'
    void igualTexto(const QString& chave, const Coluna& coluna, const QString& texto, const Liga& antes = {},
                    const Fim& depois = {});
    // <column> <operator> <values>
    void comparar(const QString& chave, const Coluna& coluna, Operador op, const Valores& valores,
                  const QVariant& valor = {}, const Liga& antes = {}, const Fim& depois = {});
    void periodo(const QString& chave, const Coluna& coluna, const QDate& de, const QDate& ate, bool comHora,
                 const Liga& antes = {}, bool conta = true);
    // The status rule: a code of blanks (pending) matches that code or a null column, "CO"
    // matches "CM" or "00", any other code the right-trimmed column. With 'nuloComBrancos' the
    // pending test compares the column with its nulls replaced by two blanks instead.
    void situacao(const QString& chave, const QString& coluna, const QString& codigo, const QString& conn,
                  bool nuloComBrancos = false);
    // A condition the dialect functions wrote from typed values (FuncSQL: a status, a bit test, a
    // range of months), or a fixed one of the window's: checked to be one operand of the WHERE's
    // AND (AppError otherwise: no OR, clause word or set operator of its own level, no subquery,
    // comment, ';', unclosed quote or parenthesis, nor an operator left open at either end).
    void dialeto(const QString& chave, const QString& condicao, const QVariant& valor = {}, const Liga& antes = {});
    // A clause another statement made (the same filter over another frame).
    // A visibility clause only of the statement's own rule (refused otherwise).
    void clausula(const Clausula& c);

    const QList<Clausula>& clausulas() const { return clausulas_; }
    const Clausula* clausula(const QString& chave) const;
    bool vazia() const;              // some visibility list is empty: nothing to send
    bool temAdministradora() const;  // an administrator was chosen

    // ---- texts
    QString filtro(const QString& conn) const;   // the clauses joined by the connective
    QString montar(const QString& conn) const;   // the whole statement
    // The conditions of the statement: its text from the last WHERE of the frame to the end,
    // with the alias's prefix ("aj.") left out of the frame and of the column names only, so
    // that typed values stay as typed. Empty when the statement has no WHERE.
    QString condicoes(const QString& conn, const QString& alias) const;
    // condicoes() in another statement's words: 'nomes' rewrites each text of the frame (with
    // a null clause) and each clause's column name (with that clause), never a value typed
    // or chosen; the ordering comes apart, so that a caller may add conditions before it.
    using Renomear = std::function<QString(const QString& texto, const Clausula* coluna)>;
    struct Condicoes {
        QString filtro;   // from the last WHERE of the frame to the ordering
        QString ordem;    // the frame's ordering; empty when there is no WHERE
    };
    Condicoes condicoes(const QString& conn, const QString& alias, const Renomear& nomes) const;
    // Another statement over another view ('cabeca', checked as a frame's head) with this one's
    // conditions in its words (condicoes): its text, and the send of it, written by the statement
    // alone and refused as montar refuses.
    QString outra(const QString& cabeca, const QString& conn, const QString& alias, const Renomear& nomes) const;
    database::Envio envioDeOutra(const QString& cabeca, const QString& conn, const QString& alias,
                                 const Renomear& nomes) const;
    // One clause in another statement's words (its own column name).
    static QString texto(const Clausula& c, const QString& conn, const QString& coluna);

    // Runs the statement on 'conn'; an empty visibility sends nothing and answers an open,
    // empty result.
    odbc::Recordset executar(const QString& conn) const;

private:
    // A clause of its own, its antes checked against the connective.
    void acrescentar(Clausula c);
    // A piece of the statement: frame and column names, or text that may hold values.
    struct Trecho {
        QString texto;
        bool fixo;
    };
    bool contaFiltro() const;
    // Refuses a statement whose rule restricts and that holds no condition of it.
    void exigeRegra() const;
    // Refuses a visibility condition of a rule other than the statement's (another user's,
    // Admin's, the whole company's) when the statement's restricts.
    void daMesmaRegra(const visibilidade::Regra& regra, const QString& chave) const;
    QList<Trecho> trechosDoFiltro(const QString& conn, const QString& semPrefixo, const Renomear& nomes = {}) const;
    // The statement in pieces; 'semPrefixo' is left out of the frame and the column names,
    // which 'nomes' then rewrites.
    QList<Trecho> trechos(const QString& conn, const QString& semPrefixo, const Renomear& nomes = {}) const;
    Moldura moldura_;
    visibilidade::Regra regra_;
    bool regraAplicada_ = false;   // visivel() ran (Admin's writes no clause)
    QList<Clausula> clausulas_;
};

// The frame of the inquiries over a "grid" view: "    WHERE " before the filter.
Moldura molduraDaGrade(const QString& cabeca);

// The frame of the inquiries whose clauses are joined by "AND": " WHERE " before the filter, the
// ordering by these columns with a blank after it.
Moldura molduraDeUsuario(const QString& cabeca, const QStringList& ordem);

}  // namespace inquiry
