// What a window writes: its text sent by a kind. Builds (the two beside it must not).
#include "session/Envio.h"

odbc::Recordset janela() {
    return database::onData(database::Envio::semLoja(QStringLiteral("SELECT Feriado FROM CNC_Feriados")));
}
