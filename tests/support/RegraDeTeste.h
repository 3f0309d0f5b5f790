#pragma once
// A visibility rule with fixed lists, for the texts of the statements and formulas it writes:
// a user other than "Admin" with these administrators and stores, as the base writes them
// ("'01','02'", "101,105"; blank: none), or "Admin". A store's hierarchy is the store, one below
// it and a store of another tree.
#include "session/Visibilidade.h"

namespace regra_de_teste {

inline visibilidade::Lojas hierarquia(qint32 loja) { return visibilidade::Lojas::estes({loja, loja * 10 + 1, 999}); }

inline visibilidade::Regra restrita(const QString& admins, const QString& lojas, const QString& juncao = {}) {
    return visibilidade::Regra::deListas([admins] { return visibilidade::administradorasDoTexto(admins); },
                                         [lojas] { return visibilidade::lojasDoTexto(lojas); }, hierarquia, juncao);
}

inline visibilidade::Regra admin() { return visibilidade::Regra::todas(hierarquia); }

}  // namespace regra_de_teste
