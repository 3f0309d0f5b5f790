#pragma once
// A statement whose top-level condition holds the rule's restriction in a place the statement's
// builder owns, so that no caller can place the restriction anywhere else, negate it, hide it in
// a comment or leave rows beside it.
//
// The restriction (Restricao) is made by the rule alone (Restricao::da) and its text is read by
// the builder alone: a caller never holds it as text. The builder (Selecao) takes the head
// ("SELECT … FROM … joins", with no condition of the rule), the caller's own conditions, and the
// columns of GROUP BY and ORDER BY, and writes
//
//     <head> WHERE <restriction> AND (<condition> AND <condition> …) GROUP BY … ORDER BY …
//
// A derived table that needs the restriction is itself a Selecao, put into its outer head as a
// piece; an outer statement over derived tables alone (Selecao::sobre) names no owned table in its
// own text. A statement template whose own WHERE ends its text (a per-user read, its arguments
// given) takes the restriction after it, joined by AND (Selecao::continuando). Every text a
// caller gives is refused (AppError) when it could move the restriction: a comment, an unbalanced
// parenthesis or quote, a ';', and at the top level a set operator (UNION, INTERSECT, EXCEPT,
// MINUS) or a clause word of its own (WHERE in the head; GROUP, ORDER, HAVING anywhere).
//
//     const auto r = visibilidade::Restricao::da(regra, {"a.Adm_Codigo_Admin", "a.Loj_Numero_Loja"});
//     visibilidade::Selecao s(r, {"SELECT a.x, SUM(a.v) v FROM VW_X a"});
//     s.e("a.Data > " + data).agrupar({"a.x"}).ordenar({"a.x"});
//     database::onData(database::Envio::daSelecao(s));
#include "session/Visibilidade.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>

namespace inquiry {
class InquiryStatement;
}

namespace visibilidade {

class Selecao;

// The rule's condition on a statement's columns; "nothing restricts" for a rule that sees every
// row and no choice, a condition no row meets for a rule that sees none of it.
class Restricao {
public:
    // The rule's condition on these columns for this choice.
    static Restricao da(const Regra& regra, const Colunas& colunas, const Escolha& escolha = {});
    // For any of these choices (a multiple choice): their conditions joined by OR, those that keep
    // no row left out; none, or none he sees, keeps no row.
    static Restricao deUmaDas(const Regra& regra, const Colunas& colunas, const QList<Escolha>& escolhas);
    // The window's own choice alone, beside the user's rule (e): an administrator or a store, or
    // these stores.
    static Restricao daEscolha(const Colunas& colunas, const Escolha& escolha);
    static Restricao dasLojas(const QString& coluna, const Lojas& lojas);
    // A row must meet both.
    Restricao e(const Restricao& outra) const;
    // Nothing restricts.
    bool livre() const { return texto_.isEmpty(); }
    // It keeps no row: the statement need not be sent.
    bool nada() const { return nada_; }

private:
    friend class Selecao;
    Restricao(QString texto, bool nada) : texto_(std::move(texto)), nada_(nada) {}
    QString texto_;
    bool nada_ = false;
};

// The rule's condition over one column of an inquiry (an administrator's or a store's), for any of
// a window's choices: made by the inquiry statement alone from the rule it is given, and written
// by it over the column as each statement names it (inquiry::Clausula::regra).
class RestricaoDeColuna {
public:
    // It keeps no row; nothing restricts.
    bool nada() const { return nada_; }
    bool livre() const { return livre_; }

private:
    friend class inquiry::InquiryStatement;
    // Its lists read once, whatever statements are written from it; 'coluna' the statement's own,
    // for what it keeps.
    RestricaoDeColuna(const Regra& regra, bool loja, const QString& coluna, const QList<Escolha>& escolhas);
    // Over 'coluna' (with its table or alias); 'semTabela': the alias left out where that keeps
    // the condition's meaning (Colunas::semTabela).
    QString texto(const QString& coluna, bool semTabela) const;
    Regra regra_;
    bool loja_ = false;
    QList<Escolha> escolhas_;
    bool nada_ = false;
    bool livre_ = true;
};

// A text a caller gives for a piece of a statement, checked to stand where it goes (AppError
// otherwise): a head (as a Selecao's, no subquery), one condition of a WHERE's AND (no OR, clause
// word or set operator of its own level, no subquery, nothing open at either end), one operand
// of a comparison (no condition word or comparison of its own level either).
enum class Peca { Cabeca, Condicao, Operando };
void conferirPeca(const QString& texto, Peca peca);

// A statement built around a restriction (see above).
class Selecao {
public:
    // One piece of a head: text of the caller's, or a statement of its own (a derived table),
    // written in parentheses by the caller's text around it.
    class Parte {
    public:
        Parte(const QString& texto) : texto_(texto) {}
        Parte(const char* texto) : texto_(QString::fromUtf8(texto)) {}
        Parte(const Selecao& interna) : interna_(std::make_shared<Selecao>(interna)) {}

    private:
        friend class Selecao;
        QString texto_;
        std::shared_ptr<const Selecao> interna_;
    };

    // The head and the restriction that the builder writes first in the WHERE.
    Selecao(const Restricao& restricao, std::initializer_list<Parte> cabeca);
    // A statement over derived tables, each a Selecao: its own text names no owned table or view
    // (session/Donos.h), and it takes no WHERE of the rule.
    static Selecao sobre(std::initializer_list<Parte> cabeca);
    // A head whose statement template ends in a WHERE of its own ("ALIAS 'arg', 'user'"): the
    // restriction, then the caller's conditions, follow it joined by AND. Its text holds no OR
    // of its own level, which would leave rows beside the restriction.
    static Selecao continuando(const Restricao& restricao, std::initializer_list<Parte> cabeca);

    // A condition of the caller's, joined with AND to the others, all of them after the restriction.
    Selecao& e(const QString& condicao);
    // GROUP BY and ORDER BY, each a list of columns or expressions.
    Selecao& agrupar(const QStringList& colunas);
    Selecao& ordenar(const QStringList& colunas);

    // The statement's text.
    QString texto() const;

private:
    Selecao() = default;
    QList<Parte> cabeca_;
    bool restrita_ = true;
    bool continua_ = false;
    QString restricao_;
    QStringList condicoes_, grupo_, ordem_;
};

}  // namespace visibilidade
