// The reconciliation's part of the session's state: the batch last chosen (ChaveTransacao.h).
#include "reconciliation/GlobaisConciliacao.h"
#include "reconciliation/ChaveTransacao.h"

namespace globals {
QString gsLoteData;
QString gsLoteTipoCaptura;

void resetConciliacao() {
    gsLoteData.clear();
    gsLoteTipoCaptura.clear();
}
}  // namespace globals
