#pragma once
// The ROs of one receipt, as the receipt detail finds them and hands them to its list and to
// the mass reconciliation below it: the reconciliation's struct.
#include "reconciliation/ROsDoRecebimento.h"

namespace receivables {
using ROsRecebimento = conciliacao::ROsDoRecebimento;
}  // namespace receivables
