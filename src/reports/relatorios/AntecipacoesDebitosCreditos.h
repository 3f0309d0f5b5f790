#pragma once
// The parameters of the anticipations (column 0) and of the administrators' debits and
// credits (column 1): store, administrator, period and report type; set in order of each
// member's positions (the anticipations leave 4, 5 and 7 to 11 empty).
#include "reports/TabelaRelatorio.h"

namespace AntecipacoesDebitosCreditos {
const TabelaRelatorio::Familia& parametros();
}
