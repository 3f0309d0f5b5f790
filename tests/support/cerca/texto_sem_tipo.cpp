// A window that sends a bare text through the shared connection object: refused by the compiler.
#include "data_access/Database.h"

odbc::Recordset janela() {
    return database::shared().ExecutarQuerySQL(QStringLiteral("SELECT * FROM CNC_Loja"), database::connection());
}
