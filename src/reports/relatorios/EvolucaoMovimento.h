#pragma once
// The parameters of the movement evolution reports, by store (column 0), by administrator or
// product (1) and by reconciliation reason (2): the movement filters, the measure, and a period
// that must lie in one calendar year. The plan type is set after the status filters.
#include "reports/TabelaRelatorio.h"

namespace EvolucaoMovimento {
const TabelaRelatorio::Familia& parametros();
}
