#pragma once
// A visibility rule with fixed lists, for the texts of the statements and formulas it writes:
// a user other than "Admin" with these administrators and stores, or "Admin". A store's
// hierarchy is the store, one below it and a store of another tree.
#include "session/Visibilidade.h"

namespace regra_de_teste {

inline visibilidade::Regra restrita(const QString& admins, const QString& lojas, const QString& juncao = {}) {
    visibilidade::Regra r;
    r.administradoras = [admins] { return admins; };
    r.lojas = [lojas] { return lojas; };
    r.hierarquia = [](qint32 loja) { return QString::number(loja) + "," + QString::number(loja * 10 + 1) + ",999"; };
    r.usuarioJuncao = juncao;
    return r;
}

inline visibilidade::Regra admin() {
    visibilidade::Regra r = restrita("", "");
    r.todos = true;
    return r;
}

}  // namespace regra_de_teste
