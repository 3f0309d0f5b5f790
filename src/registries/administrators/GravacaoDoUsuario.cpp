// The writes of a user other than "Admin" in the registries whose rows decide what he sees: each
// in one transaction on its base, between the registry's check of what the base holds at that
// moment (the rows read locked) and its check of what the write left.
#include "registries/Cadastros.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/Database.h"
#include "data_access/globals.h"
#include "session/funcs.h"

namespace registries {

Chamada gravacaoDoUsuario(Chamada escrita, Conferencia confere) {
    Chamada c = escrita;
    c.rotina = [escrita, confere](RegistryMaintenance& f) {
        if (funcs::fnUsuarioAdmin(globals::gsUsuario)) {
            f.executar(escrita);
            return;
        }
        cConexaoSQL& cx = database::shared();
        UnitOfWork tx(cx, database::connection(escrita.base));
        const std::function<void()> depois = confere(f);
        f.executar(escrita);
        if (depois) depois();
        tx.commit();
    };
    return c;
}

}  // namespace registries
