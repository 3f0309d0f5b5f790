#pragma once
// The parameters of the payment means report and of the PBM synthetic transactions: the same
// texts at the same positions from the synthetic-transactions panel, its plan type unread.
#include "reports/TabelaRelatorio.h"

namespace MeiosPagamentoPBM {
const TabelaRelatorio::Familia& parametros();
}
