#pragma once
// What a user may see of the rows that carry an administrator and a store: every one ("Admin",
// in any letter case) or those of his administrators and of his stores' hierarchies.
//
// One routine writes it for every statement and every report: Regra::clausula (a condition of a
// WHERE) and Regra::formula (a report's selection formula), over the columns the caller names,
// with the window's own choice narrowed to what the user sees. It is closed: a rule nobody
// filled in sees nothing, and "nothing" has one meaning everywhere, a condition that keeps no
// row ("1 = 0", "{…} IN []"), never an error and never every row.
//
//     const auto v = visibilidade::Regra::atual();
//     sql += " WHERE " + v.clausula({"grid.Adm_Codigo_Admin", "grid.Loj_Numero_Loja"});   // or ""
//     selecao << v.formula({"{VW_X.Adm_Codigo_Admin}", "{VW_X.Loj_Numero_Loja}"}, {admin, loja});
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace visibilidade {

// Whether a list of codes holds nothing ("", blanks, "NULL").
bool vazia(const QString& lista);
// The list as it goes between the parentheses: "NULL" when it holds nothing.
QString lista(const QString& itens);
// "<column> IN (<list>)", the list "NULL" when it holds nothing.
QString emLista(const QString& coluna, const QString& itens);

// The columns a statement restricts, qualified as the statement names them (in a formula the
// braces too: "{VW_X.Loj_Numero_Loja}"). A side left empty is not restricted by the rule.
struct Colunas {
    QString administradora;
    QString loja;
};

// What the window chose: an administrator code and a store number as their lists bind them
// (empty when none), and whether the store stands for its whole hierarchy. A choice narrows
// the rule, never widens it: a code the user does not see keeps no row.
struct Escolha {
    QString administradora;
    QString loja;
    bool hierarquia = false;
};

// A user's rule. Built by default it sees nothing: no row is every row's, and each list is
// "NULL". The logged-in user's is atual(); a test sets the fields.
struct Regra {
    bool todos = false;
    std::function<QString()> administradoras = [] { return QStringLiteral("NULL"); };   // quoted codes by ","
    std::function<QString()> lojas = [] { return QStringLiteral("NULL"); };             // store numbers by ","
    std::function<QString(qint32 loja)> hierarquia = [](qint32) { return QStringLiteral("NULL"); };   // the store and those below it
    // Set when the statements' base holds the user links (one base): the administrators are
    // then restricted against CNC_Usuario_Admin inside the statement itself, for this user.
    QString usuarioJuncao;

    // The logged-in user's, read when each list is asked for: FC_Lista_Administradoras_Usuario,
    // FC_Lista_Loja_Usuario and FC_Hierarquia_Loja; the join on one base (FC_Base_Unica).
    static Regra atual();
    // Every row: the rule of "Admin" (a chosen store's hierarchy read by FC_Hierarquia_Loja).
    static Regra todas();

    // The same rule with each list read once, when first asked for, and kept: the statements
    // written from it agree, and the base is asked no more than once.
    Regra lidaUmaVez() const;

    // The lists as the base gave them, checked: the administrator codes (unquoted) and the store
    // numbers without repeats. Empty for "Admin" (see todos) and for a user who sees nothing.
    QStringList codigosAdministradoras() const;
    QList<qint32> numerosLojas() const;
    // Whether he sees this administrator's row of this store.
    bool ve(const QString& administradora, qint32 loja) const;

    // The condition of a WHERE, without a leading AND: "" when nothing restricts (Admin without a
    // choice); "1 = 0" when he may see nothing of it; otherwise his lists,
    // "<adm> IN ('01','02') AND <loja> IN (101,105)" (with one base, the administrators as
    // "EXISTS (SELECT … CNC_Usuario_Admin …)"), a chosen one as "<adm> = '01'", a chosen
    // store's hierarchy as the list of those of its stores he sees.
    QString clausula(const Colunas& c, const Escolha& e = {}) const;
    // The same for a report's selection formula: "{…Adm…} IN ['01', '02'] and {…Loj…} IN [101, 105]",
    // "{…Adm…} = '01'" for a choice, "" when nothing restricts, "<column> IN []" when he may see
    // nothing (a formula joins nothing: the administrators always go as a list).
    QString formula(const Colunas& c, const Escolha& e = {}) const;
};

}  // namespace visibilidade
