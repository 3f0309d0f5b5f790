#pragma once
// The shell's part of the program's wiring, for test programs that link the shell but not the
// whole program: the kit's services and the shell's own windows.
#include "forms/Ligacoes.h"
#include "shell/MenuWindows.h"
#include "shell/ServicosDoKit.h"

inline void montarShell() {
    Ligacao<forms::Ligacoes>::ligar(shell::servicosDoKit());
    shell::addMenuWindows();
}
