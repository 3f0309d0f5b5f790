#pragma once
// What a user may see of the rows that carry an administrator and a store: every one ("Admin",
// in any letter case) or those of his administrators and of his stores' hierarchies. Every
// inquiry, report and export that restricts to them writes its "IN (…)" here, so that a list
// that holds nothing selects no row instead of failing or selecting every one.
#include <QString>
#include <functional>

namespace visibilidade {

// Whether a list of codes holds nothing ("", blanks, "NULL").
bool vazia(const QString& lista);
// The list as it goes between the parentheses: "NULL" when it holds nothing.
QString lista(const QString& itens);
// "<column> IN (<list>)", the list "NULL" when it holds nothing.
QString emLista(const QString& coluna, const QString& itens);

// A user's rule. Built by default it sees nothing: no row is every row's, and each list is
// "NULL". The logged-in user's is atual(); a test sets the fields.
struct Regra {
    bool todos = false;
    std::function<QString()> administradoras = [] { return QStringLiteral("NULL"); };   // quoted codes by ","
    std::function<QString()> lojas = [] { return QStringLiteral("NULL"); };             // store numbers by ","
    std::function<QString(qint32 loja)> hierarquia = [](qint32) { return QStringLiteral("NULL"); };   // the store and those below it

    // The logged-in user's, read when each list is asked for: FC_Lista_Administradoras_Usuario,
    // FC_Lista_Loja_Usuario and FC_Hierarquia_Loja.
    static Regra atual();
};

}  // namespace visibilidade
