#include "app/Programa.h"
#include "support/main/RaizDeTeste.h"

// The whole program, through the program's own root.
void raizDeTeste() { programa::montar(); }
