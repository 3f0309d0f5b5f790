#include "adjustments/Janelas.h"
#include "reconciliation/SemJanelas.h"
#include "shell/RaizShell.h"
#include "support/main/RaizDeTeste.h"

// The reconciliation dialogs the adjustment windows open stay out unless a test stands in for them.
void raizDeTeste() {
    montarShell();
    montarConciliacaoSemJanelas();
    trocarLigacao(&adjustments::Janelas::conciliacaoManual, nullptr);
    trocarLigacao(&adjustments::Janelas::conciliacaoMassa, nullptr);
    trocarLigacao(&adjustments::Janelas::dialogoManual, nullptr);
}
