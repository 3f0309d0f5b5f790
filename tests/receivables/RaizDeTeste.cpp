#include "receivables/LigacoesProprias.h"
#include "shell/RaizShell.h"
#include "support/main/RaizDeTeste.h"

// The lists the forecast windows open from the layers below them, as the program has them;
// the reconciliation dialogs above stay unset unless a test stands in for them.
void raizDeTeste() {
    montarShell();
    Ligacao<receivables::Ligacoes>::ligar(receivables::ligacoesProprias());
}
