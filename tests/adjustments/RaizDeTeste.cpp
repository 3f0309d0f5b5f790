#include "shell/RaizShell.h"
#include "support/main/RaizDeTeste.h"

void raizDeTeste() { montarShell(); }
