// A window that makes itself the kit's key to send a bare text: refused by the compiler.
#include "data_access/Database.h"

odbc::Recordset janela() {
    return database::run(QStringLiteral("SELECT * FROM CNC_Loja"), database::Base::Dados, database::Chave());
}
