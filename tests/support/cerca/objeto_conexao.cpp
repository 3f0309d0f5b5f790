// A window that takes the connection object's own connection to send on it: it has none to give.
#include "data_access/Database.h"

odbc::Recordset janela() {
    return database::shared().connection().execute(QStringLiteral("DELETE FROM CNC_Loja"));
}
