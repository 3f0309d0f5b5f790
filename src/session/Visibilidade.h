#pragma once
// What a user may see of the rows that carry an administrator and a store: every one ("Admin",
// in any letter case, funcs::fnUsuarioAdmin) or those of his administrators and of his stores'
// hierarchies.
//
// Every statement, print, combo and in-memory filter takes it from here: the condition of a
// WHERE, written only by the statement builder (session/Restricao.h) and the kinds of a send that
// write it (database::Envio), Regra::formula (a report's selection formula), Regra::filtro (the
// filter on the rows a list already holds), Regra::ve (one row), or the typed lists themselves
// (Regra::administradoras, Regra::lojas). "Every one" and "none" are states of those lists, never
// texts: a rule nobody filled in sees nothing, and "nothing" is a condition that keeps no row
// ("1 = 0", "{…} IN []"), never an error and never every row.
//
//     const auto v = visibilidade::Regra::atual();
//     visibilidade::Selecao s(visibilidade::Restricao::da(v, {"grid.Adm_Codigo_Admin", "grid.Loj_Numero_Loja"}),
//                             {"SELECT * FROM VW_X grid"});
//     selecao << v.formula({"{VW_X.Adm_Codigo_Admin}", "{VW_X.Loj_Numero_Loja}"}, {admin, loja});
#include "platform/odbc/Recordset.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

namespace database {
class Envio;
}

namespace visibilidade {
class Regra;
}
namespace donos {
QString clausula(const visibilidade::Regra& regra, const QString& tabela, const QString& alias);
}

namespace visibilidade {

class Restricao;

// What of one kind a user sees: every one ("Admin"), none, or these (each once).
template <class T>
class Vistos {
public:
    static Vistos tudo() {
        Vistos v;
        v.todos_ = true;
        return v;
    }
    static Vistos nada() { return {}; }
    static Vistos estes(const QList<T>& itens) {
        Vistos v;
        for (const T& i : itens)
            if (!v.itens_.contains(i)) v.itens_ << i;
        return v;
    }
    bool todos() const { return todos_; }
    bool nenhum() const { return !todos_ && itens_.isEmpty(); }
    // The items of a list; empty for every one and for none (ask todos()).
    QList<T> itens() const { return itens_; }
    bool contem(const T& item) const { return todos_ || itens_.contains(item); }
    // Those of 'escolhidos' seen here, in their order.
    Vistos apenas(const QList<T>& escolhidos) const {
        QList<T> r;
        for (const T& i : escolhidos)
            if (contem(i)) r << i;
        return estes(r);
    }
    bool operator==(const Vistos&) const = default;

private:
    bool todos_ = false;
    QList<T> itens_;
};

// Administrator codes, unquoted; store numbers.
using Administradoras = Vistos<QString>;
using Lojas = Vistos<qint32>;

// The lists as the base writes them, checked: quoted codes between commas ("'01','0''2'") and
// whole numbers between commas ("101,105"). Blank: none. Anything else is refused (AppError)
// before it can reach a statement.
Administradoras administradorasDoTexto(const QString& texto);
Lojas lojasDoTexto(const QString& texto);
// The numbers of a list of stores joined by "," ("101,105"), for a call's "IN(...)"; the list of
// none is empty (the caller does not send the call), every one is refused (AppError).
QString textoDeLojas(const Lojas& lojas);
// Each number of a list of stores as its own text ("101,105" -> "101", "105"), checked as
// lojasDoTexto checks it, for a choice made of each.
QStringList numerosDaLista(const QString& texto);

// The columns a statement restricts, qualified as the statement names them (in a formula the
// braces too: "{VW_X.Loj_Numero_Loja}"). The administrator column must carry its table or alias,
// and a bare one is refused: on one base it is compared inside an EXISTS on the user's links,
// where a bare name would be the link table's own. A side left empty is not restricted; both
// left empty restrict nothing and are refused (AppError), never read as every row.
struct Colunas {
    QString administradora;
    QString loja;
    // Written without their table (conditions handed to a statement over the same view that
    // names no alias), except where the rule joins the links: there the table stays.
    bool semTabela = false;
};

// What the window chose: an administrator code and a store number as their lists bind them
// (empty when none), and whether the store stands for its whole hierarchy. A choice narrows
// the rule, never widens it: a code the user does not see keeps no row.
struct Escolha {
    QString administradora;
    QString loja;
    bool hierarquia = false;
};

// The user whose links a statement joins: set by the rule alone, from the connection (one base);
// read through Regra::juncao().
class UsuarioJuncao {
public:
    bool isEmpty() const { return usuario_.isEmpty(); }
    const QString& usuario() const { return usuario_; }

private:
    friend class Regra;
    QString usuario_;
};

// A user's rule. Built by default it sees nothing. The logged-in user's is atual().
class Regra {
public:
    using LerAdministradoras = std::function<Administradoras()>;
    using LerLojas = std::function<Lojas()>;
    using LerHierarquia = std::function<Lojas(qint32 loja)>;

    Regra() = default;
    // The logged-in user's, each list read from the base when first asked for
    // (funcs::administradorasDoUsuario, funcs::lojasDoUsuario, FC_Hierarquia_Loja).
    static Regra atual();
    // Every row for every user, for a purpose of the whole company the caller names
    // ("audit of every user"): the one way a window leaves the user's rule out, found by its name.
    static Regra daEmpresa(const char* motivo);

    // On one base the administrators are restricted against CNC_Usuario_Admin inside the
    // statement itself, for this user; empty on two bases and for "Admin".
    const UsuarioJuncao& juncao() const { return usuarioJuncao_; }
    // Why every user sees every row (daEmpresa); empty for a user's rule and for "Admin"'s.
    const QString& motivoDaEmpresa() const { return motivo_; }
    // The user whose rule this is (doUsuario, atual), for a procedure that restricts by his links
    // in the base; empty for "Admin"'s and for a rule built from lists.
    const QString& usuario() const { return usuario_; }

    // The same rule with each list read once, when first asked for, and kept: the statements
    // written from it agree, and the base is asked no more than once.
    Regra lidaUmaVez() const;

    // The same rule with its stores narrowed to these (a window's own choice of several stores).
    Regra soLojas(const Lojas& escolhidas) const;

    // Every row ("Admin", not narrowed): no list is read.
    bool todos() const { return todos_ && !lojas_; }
    // What he sees, each read when asked (every one for "Admin"; none for a user without any).
    Administradoras administradoras() const;
    Lojas lojas() const;
    // The store and those below it, every one of them (not narrowed to his).
    Lojas hierarquia(qint32 loja) const;
    // Whether he sees this administrator's row of this store.
    bool ve(const QString& administradora, qint32 loja) const;
    // The rows of a result that carries "Adm_Codigo_Admin" and "Loj_Numero_Loja" he sees, in
    // their order, as a result of their own (the result itself for "Admin"); whether he sees
    // every one. Lists read once for all the rows; a result without those columns is refused.
    odbc::Recordset linhasVisiveis(const odbc::Recordset& rs) const;
    bool veTodas(const odbc::Recordset& rs) const;

    // A report's selection formula: "{…Adm…} IN ['01', '02'] and {…Loj…} IN [101, 105]",
    // "{…Adm…} = '01'" for a choice, "" when nothing restricts, "<column> IN []" when he may see
    // nothing (a formula joins nothing: the administrators always go as a list).
    QString formula(const Colunas& c, const Escolha& e = {}) const;
    // The same for the filter on the rows a list already holds, in the criteria
    // odbc::Recordset::setFilter reads, on an administrator column: "" when he sees every one,
    // one equality per code joined by OR, and for none a criterion no row meets. The filter's
    // language has no constant condition, so "nothing" is the column equal to the empty text and
    // different from it at once (a Null meets neither).
    QString filtro(const QString& colunaAdministradora) const;

private:
    // Every row: the rule of "Admin" (a chosen store's hierarchy read by FC_Hierarquia_Loja,
    // unless another reader is given); and a user's rule from what reads his lists ('juncao'
    // names him when his administrators are joined against his links, one base). The session's
    // own (atual, doUsuario, daEmpresa, Restricao's choices), and the tests' fixed rules.
    static Regra todas(LerHierarquia hierarquia = {});
    // A user's as the base holds it, by his name ("Admin"'s: every row): the logged-in user's
    // alone (atual), never a way from a typed name to every row.
    static Regra doUsuario(const QString& usuario);
    static Regra deListas(LerAdministradoras administradoras, LerLojas lojas, LerHierarquia hierarquia = {},
                          const QString& juncao = {});
    friend struct ListasDeTeste;

    // The condition of a WHERE, without a leading AND, for any of the choices (several in a
    // multiple choice; none keeps no row: their own conditions joined by OR, those that keep no
    // row left out): "" when nothing restricts (Admin without a choice); "1 = 0" and 'nada' when
    // he may see nothing of it; otherwise his lists, "<adm> IN ('01','02') AND <loja> IN
    // (101,105)" (with one base, the administrators as "EXISTS (SELECT … CNC_Usuario_Admin …)"),
    // a chosen one as "<adm> = '01'", a chosen store's hierarchy as the list of those of its
    // stores he sees. Written into a statement by those alone that own where it goes: the
    // builder's restrictions, a send's kind, the declaration's condition of a table.
    friend class Restricao;
    friend class RestricaoDeColuna;
    friend class database::Envio;
    friend QString donos::clausula(const Regra& regra, const QString& tabela, const QString& alias);
    struct Condicao {
        QString texto;
        bool nada = false;   // it keeps no row: the statement need not be sent
    };
    Condicao condicao(const Colunas& c, const QList<Escolha>& escolhas = {Escolha{}}) const;
    QString clausula(const Colunas& c, const Escolha& e = {}) const { return condicao(c, {e}).texto; }

    bool todos_ = false;
    QString motivo_;
    QString usuario_;
    UsuarioJuncao usuarioJuncao_;
    LerAdministradoras administradoras_;
    LerLojas lojas_;
    LerHierarquia hierarquia_;
};

// A rule's lists read once and held for looking up the rows of a result one at a time: a row's
// administrator and store are found in them as the row holds them, with no text made for each
// row and the lists never read again (Regra::linhasVisiveis and veTodas, the sends' checks of an
// answer).
class ListasLidas {
public:
    explicit ListasLidas(const Regra& regra);
    bool administradora(QStringView codigo) const;   // the blanks around it aside
    bool loja(qint32 numero) const { return todasLojas_ || lojas_.contains(numero); }
    bool ve(QStringView administradora, qint32 loja) const { return this->administradora(administradora) && this->loja(loja); }

private:
    Administradoras administradoras_;
    bool todasLojas_ = false;
    QSet<qint32> lojas_;
};

// A cell of a result as those checks read it: its text, the blanks around it aside ("" for Null),
// as the cell holds it ('guarda' keeps the text made for a cell of another type); its whole
// number as QVariant::toInt reads the value (0 for Null).
QStringView textoDe(const odbc::HeldCell& celula, QString& guarda);
qint32 inteiroDe(const odbc::HeldCell& celula);

}  // namespace visibilidade
