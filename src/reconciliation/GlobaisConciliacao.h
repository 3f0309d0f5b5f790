#pragma once
// The reconciliation library's part of globals::resetSession(): the batch last chosen
// (gsLoteData, gsLoteTipoCaptura) emptied. The program's root adds it there.

namespace globals {
void resetConciliacao();
}  // namespace globals
