// A window's text as the condition of the reach's locked read of a declared table's owners.
#include "session/Alcance.h"

QList<alcance::Linha> janela(alcance::Conferencia& c) {
    return c.travarDono(QStringLiteral("CNC_FILA_PROCESSAMENTO"), QStringLiteral("WHERE 1 = 1"));
}
