#pragma once
// The reconciliation library's part of globals::resetSession(): the batch last chosen
// (gsLoteData, gsLoteTipoCaptura) emptied. A test program's root that links this library adds it
// there.

namespace globals {
void resetConciliacao();
}  // namespace globals
