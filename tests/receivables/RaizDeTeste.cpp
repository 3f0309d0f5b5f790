#include "receivables/Janelas.h"
#include "reconciliation/SemJanelas.h"
#include "shell/RaizShell.h"
#include "support/main/RaizDeTeste.h"

// The lists the forecast windows open from the layers below them, as the program has them;
// the reconciliation dialogs stay out unless a test stands in for them.
void raizDeTeste() {
    montarShell();
    montarConciliacaoSemJanelas();
    trocarLigacao(&receivables::Janelas::conciliar, nullptr);
    trocarLigacao(&receivables::Janelas::conciliarRecebimento, nullptr);
    trocarLigacao(&receivables::Janelas::conciliarRecebimentoEmMassa, nullptr);
}
