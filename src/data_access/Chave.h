#pragma once
// The right to send a bare text to a base. A window holds none: it sends a database::Envio
// (session/Envio.h), which says how its text keeps to the rows the user sees, so that a
// statement over rows that carry an administrator or a store cannot forget the rule and still
// compile. The kit's own senders below hold one, each named here: this list is every path by
// which a text reaches a base without a kind.
class cConexaoSQL;
namespace alcance {
class Conferencia;
}
namespace seguranca {
class EnvioDaSeguranca;
}

namespace database {

class Envio;
struct ChaveDosTestes;

class Chave {
    Chave() = default;
    // Its own statements: a transaction's calls, the counters, the command log.
    friend class ::cConexaoSQL;
    // The typed send, which sends every window's text by its kind.
    friend class Envio;
    // The reach's locked reads of the rows a write will change, before the write.
    friend class ::alcance::Conferencia;
    // The security layer (users, profiles, menus and passwords of the access-control base, which
    // carry no administrator or store), below the session and its rule, on a connection of its own.
    friend class ::seguranca::EnvioDaSeguranca;
    // The tests of the kit and of the stand-in's procedures (tests/support/ChaveDosTestes.h).
    friend struct ChaveDosTestes;
};

}  // namespace database
