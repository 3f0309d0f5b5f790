/*
 * Prepares the test program: the shell first, then the reconciliation without its windows.
 */
#include "reconciliation/SemJanelas.h"
#include "shell/RaizShell.h"
#include "support/main/RaizDeTeste.h"

void raizDeTeste() {
    montarShell();
    montarConciliacaoSemJanelas();
}
