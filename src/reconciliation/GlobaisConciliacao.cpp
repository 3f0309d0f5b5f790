// The reconciliation's part of the session's state: the batch last chosen (ChaveTransacao.h)
// and the inquiry's multiple choices (frmConcilCons.h).
#include "reconciliation/GlobaisConciliacao.h"
#include "reconciliation/ChaveTransacao.h"
#include "reconciliation/frmConcilCons.h"

namespace globals {
QString gsLoteData;
QString gsLoteTipoCaptura;
QString gsListaAdmins;
QString gsListaLojas;

void resetConciliacao() {
    gsLoteData.clear();
    gsLoteTipoCaptura.clear();
    gsListaAdmins.clear();
    gsListaLojas.clear();
}
}  // namespace globals
