#include "reports/MenuWindows.h"
#include "shell/RaizShell.h"
#include "support/main/RaizDeTeste.h"

// The report window and its catalogue, as the program registers them.
void raizDeTeste() {
    montarShell();
    reports::addMenuWindows();
}
