#pragma once
// The right to send a bare text to a base. A window holds none: it sends a database::Envio
// (session/Envio.h), which says how its text keeps to the rows the user sees, so that a
// statement over rows that carry an administrator or a store cannot forget the rule and still
// compile. The kit's own senders below hold one, each named here: this list is every path by
// which a text reaches a base without a kind.
#include <QtGlobal>

class cConexaoSQL;
class QString;
namespace odbc {
class Recordset;
}
void sbGravaLogAtividade(const QString& usuario, qint32 codOpcao, const QString& texto, const odbc::Recordset* registro,
                         const QString& alias, const QString& versao);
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
public:
    // A test's own probe (its fixture's reads and writes, not the program's text): the last reading
    // before a text goes (database::lerAoEnviar) is the program's alone.
    bool dosTestes() const { return dosTestes_; }

private:
    Chave() = default;
    bool dosTestes_ = false;
    // Its own statements: a transaction's calls, the counters, the command log.
    friend class ::cConexaoSQL;
    // The typed send, which sends every window's text by its kind.
    friend class Envio;
    // The reach's locked reads of the rows a write will change, before the write.
    friend class ::alcance::Conferencia;
    // The security layer (users, profiles, menus and passwords of the access-control base, which
    // carry no administrator or store), below the session and its rule, on a connection of its own.
    friend class ::seguranca::EnvioDaSeguranca;
    // The activity log's writer, its one row a statement of its own.
    friend void ::sbGravaLogAtividade(const QString&, qint32, const QString&, const odbc::Recordset*, const QString&,
                                      const QString&);
    // The tests of the kit and of the stand-in's procedures (tests/support/ChaveDosTestes.h).
    friend struct ChaveDosTestes;
};

}  // namespace database
