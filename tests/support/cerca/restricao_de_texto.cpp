// A restriction made of a caller's text rather than by the rule: it has no such constructor.
#include "session/Restricao.h"

visibilidade::Restricao janela() { return visibilidade::Restricao(QStringLiteral("1 = 1"), false); }
