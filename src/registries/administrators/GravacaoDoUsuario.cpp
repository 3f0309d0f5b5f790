// The writes of a user other than "Admin" in the registries whose rows decide what he sees: the
// registry's own use of the one routine of a write's reach (session/Alcance.h), between the
// registry's check of what the base holds at that moment (the rows read locked) and its check of
// what the write left.
#include "registries/Cadastros.h"
#include "forms_registry/RegistryFields.h"

namespace registries {

Chamada gravacaoDoUsuario(Chamada escrita, Conferencia confere) {
    Chamada c = escrita;
    c.rotina = [escrita, confere](RegistryMaintenance& f) {
        gravarNoAlcance(
            escrita.base, {},
            [&](alcance::Conferencia& c) -> alcance::Depois {
                std::function<void()> depois = confere(f, c);
                // A registry's write that changes only the row it names and held.
                if (!depois) return alcance::Depois::soOQueSegurou();
                return [depois](alcance::Conferencia&) { depois(); };
            },
            [&](const alcance::Prova& p) {
                f.executar(escrita, p);
                return true;
            });
    };
    return c;
}

}  // namespace registries
