#pragma once
// The parameters of the reports over the movement filters (store, administrator, product,
// period, plan type, the statuses of the three movements, the export filter): the
// stratification (column 0), the payment differences (1) and the reconciliations performed by
// store, administrator and reason (2, 3, 4). The plan type is set after the status filters.
#include "reports/TabelaRelatorio.h"

namespace FiltrosMovimento {
const TabelaRelatorio::Familia& parametros();
}
