#pragma once
// The tests' keys to a bare text (data_access/Chave.h and platform/odbc/ConnectionKey.h name
// them): the kit's own tests and the tests of the stand-in's procedures send their texts as
// the kit does, and the platform's tests and the fixtures open sessions of their own.
#include "data_access/Chave.h"
#include "platform/odbc/ConnectionKey.h"

namespace database {
struct ChaveDosTestes {
    static Chave chave() {
        Chave c;
        c.dosTestes_ = true;
        return c;
    }
    static odbc::ConnectionKey conexao() { return odbc::ConnectionKey(); }
};
}  // namespace database
