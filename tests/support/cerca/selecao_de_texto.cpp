// A statement built around a text of the caller's in the restriction's place.
#include "session/Restricao.h"

QString janela() { return visibilidade::Selecao(QStringLiteral("1 = 1"), {"SELECT a FROM cnc_loja t"}).texto(); }
