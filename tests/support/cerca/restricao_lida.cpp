// A caller that reads the rule's restriction to write it where it likes: its text is the builder's.
#include "session/Restricao.h"

QString janela(const visibilidade::Restricao& r) { return QStringLiteral("SELECT 1 WHERE NOT (") + r.texto_ + u')'; }
