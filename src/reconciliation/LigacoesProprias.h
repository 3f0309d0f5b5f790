#pragma once
// The hooks of conciliacao::Ligacoes that this library answers with its own windows (the manual
// dialog, the mass list and the correspondences), for the program's root and the tests; the others
// are left empty. Apart from Ligacoes.h, which the windows that use the hooks include, as some of
// them answer the hooks too.
#include "reconciliation/Ligacoes.h"

namespace conciliacao {
Ligacoes ligacoesProprias();
}
