#pragma once
// The SELECT of an inquiry window, built from a table of clauses and the window's frame.
//
// The clauses stay as data after the search: a second statement (a complete export, a
// report's SQL text or selection formula) is composed from the same filters with its own
// column names, never by editing a composed text. Values reach a statement only quoted by
// the system's convention (apostrophes doubled) or as parsed numbers.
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
#include <QVariant>
#include <functional>
#include <optional>

namespace database {
class Envio;
}

class QComboBox;

namespace inquiry {

// How clauses are joined in the filter text.
enum class Conectivo {
    Separador,   // " " while the filter text, trimmed, is empty, else " AND "
    E,           // nothing before the first, "AND" before the others (clauses carry their blanks)
    Nenhum       // each clause carries its own connective in 'antes'
};

// The fixed texts around the clauses, as each window writes them (blanks included).
struct Moldura {
    QString cabeca;            // SELECT ... FROM ... alias, used when there is no filter
    QString cabecaComFiltro;   // in its place when a filter follows; empty: cabeca
    QString introFiltro;       // before the filter (" WHERE ", "    WHERE ")

    Conectivo conectivo = Conectivo::Separador;
    QString ordem;             // " ORDER BY ..." or empty
};

struct Clausula {
    enum class Tipo { Texto, Periodo };
    Tipo tipo = Tipo::Texto;
    QString chave;        // the filter's name in its window ("admin", "loja", "ro", "periodoMov")
    QString antes;        // text before the column
    QString coluna;       // as this statement writes it
    QString condicao;     // the text after the column, values already quoted
    QVariant valor;       // what was chosen or typed (the first date of a period)
    QVariant ate;         // the last date of a period
    bool comHora = false;
    bool vazia = false;   // a visibility list with nothing in it: no row can match
    bool conta = true;    // false: the clause alone does not make a WHERE (a default range)
    // A visibility condition (made by clausulaVisivel only): the user's rule writes it whole over
    // the column it is given (this statement's or another's, always with its table or alias), or
    // without the alias where that keeps its meaning; 'condicao' is what follows it.
    std::optional<visibilidade::RestricaoDeColuna> regra;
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
    // chose, the first choice's code when not given.
    void visivel(const QString& chave, const visibilidade::Regra& regra, bool loja, const QString& coluna,
                 const QList<visibilidade::Escolha>& escolhas = {visibilidade::Escolha{}}, const QVariant& valor = {});
    // That clause, for a window that places it itself (its own 'antes'); none when nothing restricts.
    // It ends in a blank ('condicao'), for the connectives that carry none.
    static std::optional<Clausula> clausulaVisivel(const QString& chave, const visibilidade::Regra& regra, bool loja,
                                                   const QString& coluna, const QList<visibilidade::Escolha>& escolhas,
                                                   const QVariant& valor = {});

    // ---- clauses by their kind; each quotes its value by the convention
    void comecaCom(const QString& chave, const QString& coluna, const QString& texto);   // LIKE 'texto%'
    void igualTexto(const QString& chave, const QString& coluna, const QString& texto,
                    const QString& antes = QString(), const QString& depois = QString());
    void periodo(const QString& chave, const QString& coluna, const QDate& de, const QDate& ate, bool comHora);
    // The status rule: a code of blanks (pending) matches that code or a null column, "CO"
    // matches "CM" or "00", any other code the right-trimmed column. With 'nuloComBrancos' the
    // pending test compares the column with its nulls replaced by two blanks instead.
    void situacao(const QString& chave, const QString& coluna, const QString& codigo, const QString& conn,
                  bool nuloComBrancos = false);
    // A clause written by the window itself (a fixed condition, a dialect fragment).
    void clausula(Clausula c) { clausulas_.append(std::move(c)); }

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
    // One clause in another statement's words (its own column name).
    static QString texto(const Clausula& c, const QString& conn, const QString& coluna);

    // Runs the statement on 'conn'; an empty visibility sends nothing and answers an open,
    // empty result.
    odbc::Recordset executar(const QString& conn) const;
    // Another statement written with this one's conditions (condicoes in its words), as the typed
    // send takes it: the statement answers for the rule's conditions, refusing (AppError) as
    // montar does when its rule restricts and it holds none of them.
    database::Envio envio(const QString& texto) const;

private:
    // A piece of the statement: frame and column names, or text that may hold values.
    struct Trecho {
        QString texto;
        bool fixo;
    };
    bool contaFiltro() const;
    // Refuses a statement whose rule restricts and that holds no condition of it.
    void exigeRegra() const;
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

// The frame of the inquiries whose clauses are joined by "AND": " WHERE " before the filter.
Moldura molduraDeUsuario(const QString& cabeca, const QString& ordem);

}  // namespace inquiry
