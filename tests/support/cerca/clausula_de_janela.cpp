// A window that writes the rule's condition into a text of its own, where it could negate it or
// leave rows beside it: only the statement builder and a send's kind write it.
#include "session/Visibilidade.h"

QString janela(const visibilidade::Regra& regra) {
    return QStringLiteral("SELECT * FROM cnc_loja g WHERE NOT (") +
           regra.clausula({QStringLiteral("g.Adm_Codigo_Admin"), QStringLiteral("g.Loj_Numero_Loja")}) + u')';
}
