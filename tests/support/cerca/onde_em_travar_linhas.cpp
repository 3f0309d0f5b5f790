// A window's text as the condition of the reach's locked read of rows: it has no such parameter.
#include "session/Alcance.h"

odbc::Recordset janela(alcance::Conferencia& c) {
    return c.travarLinhas({QStringLiteral("Loj_Numero_Loja")}, QStringLiteral("CNC_Loja"), QStringLiteral("WHERE 1 = 1"));
}
