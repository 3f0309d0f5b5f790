#pragma once
// The reconciliation library's part of globals::resetSession(): the batch last chosen
// (gsLoteData, gsLoteTipoCaptura) and the inquiry's multiple choices (gsListaAdmins,
// gsListaLojas) emptied. The program's root adds it there.

namespace globals {
void resetConciliacao();
}  // namespace globals
