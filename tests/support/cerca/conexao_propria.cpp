// A window that opens a connection of its own to send a bare text: it cannot make the key.
#include "data_access/Database.h"

odbc::Recordset janela() {
    odbc::Connection propria{odbc::ConnectionKey()};
    propria.open(database::connection());
    return propria.execute(QStringLiteral("DELETE FROM CNC_Loja"));
}
