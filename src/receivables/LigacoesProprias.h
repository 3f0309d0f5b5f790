#pragma once
// The hooks of receivables::Ligacoes that this library answers with its own windows (the adjustment
// list and the shared transaction list), for the program's root and the tests; the others are left
// empty. Apart from Ligacoes.h, which the windows that use the hooks include, as some of them
// answer the hooks too.
#include "receivables/Ligacoes.h"

namespace receivables {
Ligacoes ligacoesProprias();
}
