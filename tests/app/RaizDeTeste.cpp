#include "app/Programa.h"
#include "support/ResetDoPrograma.h"
#include "support/main/RaizDeTeste.h"

// The whole program, through the program's own root, and the session's reset the tests begin from.
void raizDeTeste() {
    programa::montar();
    ligarResetDoPrograma();
}
