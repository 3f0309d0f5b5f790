#pragma once
// The hooks of processing::Ligacoes that this library answers with its own windows (the discard
// log's list and its filter), for the program's root and the tests; the others are left empty.
// Apart from Ligacoes.h, which the windows that use the hooks include, as some of them answer the
// hooks too.
#include "processing/Ligacoes.h"

namespace processing {
Ligacoes ligacoesProprias();
}
