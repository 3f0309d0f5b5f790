// A window's text as the condition of the reach's locked read of owners' columns.
#include "session/Alcance.h"

QList<alcance::Linha> janela(alcance::Conferencia& c) {
    return c.travar(QStringLiteral("CNC_Loja"), {QString(), QStringLiteral("Loj_Numero_Loja")}, QStringLiteral("WHERE 1 = 1"));
}
