// A window that reads the rule's condition for several choices as a text of its own: only the
// statement builder, a send's kind and the declaration's condition of a table write it.
#include "session/Visibilidade.h"

bool janela(const visibilidade::Regra& regra) {
    return regra.condicao({QStringLiteral("g.Adm_Codigo_Admin"), QString()}, {}).nada;
}
