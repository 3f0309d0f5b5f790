#pragma once
// The tests' key to a bare text (data_access/Chave.h names them): the kit's own tests and the
// tests of the stand-in's procedures send their texts as the kit does.
#include "data_access/Chave.h"

namespace database {
struct ChaveDosTestes {
    static Chave chave() { return Chave(); }
};
}  // namespace database
