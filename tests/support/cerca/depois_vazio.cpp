// A write of the reach whose check of what it left is an empty answer: refused by the compiler,
// the write says by name that it reaches only the rows it held.
#include "session/Alcance.h"

alcance::Antes janela() {
    return [](alcance::Conferencia& c) -> alcance::Depois {
        c.loja(100);
        return {};
    };
}
