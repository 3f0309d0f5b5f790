#pragma once
// The right to open a session on a base. A session (an odbc::Connection, or the driver under
// one) runs any text it is given, so only the classes named here make one; every other text
// goes through the kit's senders (data_access/Chave.h), and a connection reaches anything
// else only as a LentConnection, which it cannot send on.
class cConexaoSQL;
namespace report {
class ReportEngine;
}
namespace database {
struct ChaveDosTestes;
}

namespace odbc {

class Connection;

class ConnectionKey {
    ConnectionKey() = default;
    // Its own driver, made when it opens.
    friend class Connection;
    // The kit's connection object, the one sender of the program's texts.
    friend class ::cConexaoSQL;
    // The report engine's logon and the connection a form lends it (rows read by a template).
    friend class ::report::ReportEngine;
    // The tests of the platform, of the kit and of the stand-in (tests/support/ChaveDosTestes.h).
    friend struct ::database::ChaveDosTestes;
};

}  // namespace odbc
