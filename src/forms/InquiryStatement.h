#pragma once
// The SELECT of an inquiry window, built from a table of clauses and the window's frame.
//
// The clauses stay as data after the search: a second statement (a complete export, a
// report's SQL text or selection formula) is composed from the same filters with its own
// column names, never by editing a composed text. Values reach a statement only quoted by
// the system's convention (apostrophes doubled) or as parsed numbers.
//
//   InquiryStatement q(moldura);
//   if (!q.filtroAdministradora(*dcAdmin, "grid.Adm_Codigo_Admin")) return;
//   q.comecaCom("ro", "grid.PRec_Numero_RO", txtRO->text());
//   q.periodo("mov", " PRec_Data_RO", ini, fim, false);
//   Recordset rs = q.executar(conn);   // empty, without a statement, when the user sees nothing
#include "platform/odbc/Recordset.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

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
    QString introFiltro;       // before the filter without the user join (" WHERE ", "    WHERE ")

    // The join on CNC_Usuario_Admin, for a user other than "Admin" on a single base.
    bool juncao = false;
    bool juncaoSoSemAdministradora = false;   // not when an administrator was chosen
    QString juncaoAntes;       // "        , CNC_Usuario_Admin usu"
    bool juncaoNoLock = false; // the dialect's lock hint after the user table
    QString juncaoUsuario;     // "    WHERE UPPER(usu.usu_nome_usuario) = UPPER("; the quoted user follows
    QString juncaoDepois;      // ")      and grid.Adm_Codigo_Admin = usu.Adm_Codigo_Admin "
    QString introComJuncao = QStringLiteral(" AND ");   // before a filter after the join
    QString introComJuncaoVazio;                        // after the join when there is no filter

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
};

class InquiryStatement {
public:
    explicit InquiryStatement(Moldura moldura = {}) : moldura_(std::move(moldura)) {}

    // ---- the user's visibility, through the shared filter helpers. False when the helper
    //      refused (it has told the user): the search ends.
    bool filtroAdministradora(const QComboBox& dcAdmin, const QString& coluna, const QString& chave = QStringLiteral("admin"));
    bool filtroLoja(const QComboBox& dcLoja, const QString& coluna, const QString& chave = QStringLiteral("loja"));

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

private:
    // A piece of the statement: frame and column names, or text that may hold values.
    struct Trecho {
        QString texto;
        bool fixo;
    };
    bool filtroCompartilhado(bool loja, const QComboBox& combo, const QString& coluna, const QString& chave);
    bool usaJuncao() const;
    bool contaFiltro() const;
    QList<Trecho> trechosDoFiltro(const QString& conn, const QString& semPrefixo, const Renomear& nomes = {}) const;
    // The statement in pieces; 'semPrefixo' is left out of the frame and the column names,
    // which 'nomes' then rewrites.
    QList<Trecho> trechos(const QString& conn, const QString& semPrefixo, const Renomear& nomes = {}) const;
    Moldura moldura_;
    QList<Clausula> clausulas_;
};

// The frame of the inquiries over a "grid" view: "    WHERE " before the filter, and for a
// user other than "Admin" on a single base the join on CNC_Usuario_Admin with its blanks
// ("        , CNC_Usuario_Admin usu", the lock hint when asked, "    WHERE UPPER(...").
Moldura molduraDaGrade(const QString& cabeca, bool noLock);

// The frame of the inquiries that join the user only when no administrator was chosen: " WHERE "
// before the filter, clauses joined by "AND"; the join ", CNC_Usuario_Admin usu " with the lock
// hint, " WHERE UPPER(usu.usu_nome_usuario) = UPPER(" the user ") AND " + 'juncaoAdmin' + " ".
Moldura molduraDeUsuario(const QString& cabeca, const QString& juncaoAdmin, const QString& ordem);

}  // namespace inquiry
