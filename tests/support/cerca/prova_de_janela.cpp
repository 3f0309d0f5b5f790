// A window that makes itself a write's proof to send outside a run of the reach: refused by the
// compiler.
#include "session/Alcance.h"
#include "session/Envio.h"

database::Envio janela() {
    const alcance::Prova prova(nullptr, false);
    return database::Envio::noAlcance(prova, QStringLiteral("DELETE FROM CNC_Loja"));
}
