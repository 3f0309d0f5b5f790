#pragma once
// The rules a test fixes by their lists, which the program makes only inside the session:
// "Admin"'s (every row) and a user's from lists a test gives.
#include "session/Visibilidade.h"

namespace visibilidade {

struct ListasDeTeste {
    static Regra todas(Regra::LerHierarquia hierarquia = {}) { return Regra::todas(std::move(hierarquia)); }
    static Regra deListas(Regra::LerAdministradoras administradoras, Regra::LerLojas lojas,
                          Regra::LerHierarquia hierarquia = {}, const QString& juncao = {}) {
        return Regra::deListas(std::move(administradoras), std::move(lojas), std::move(hierarquia), juncao);
    }
};

}  // namespace visibilidade
