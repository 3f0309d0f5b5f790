// A window that opens a driver's session of its own, under any connection: it cannot make the key.
#include "data_access/Database.h"
#include "platform/odbc/ConnectionString.h"

odbc::Recordset janela() {
    const auto sessao = odbc::createDriver(database::connection(), odbc::ConnectionKey());
    sessao->open(odbc::toOdbcConnectionString(database::connection()), 15);
    return sessao->execute(QStringLiteral("DELETE FROM CNC_Loja")).recordset;
}
