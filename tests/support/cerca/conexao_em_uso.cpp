// A window that sends on the connection a report is lent: lent, it sends nothing.
#include "data_access/Database.h"

odbc::Recordset janela() {
    return database::shared().conexaoEmUso()->execute(QStringLiteral("DELETE FROM CNC_Loja"));
}
