#pragma once
// The shell's part of the program's wiring, for test programs that link the shell but not the
// whole program: the kit's hook, the session's part of its reset and the shell's own windows.
#include "data_access/globals.h"
#include "forms/Ligacoes.h"
#include "session/globals.h"
#include "shell/MenuWindows.h"
#include "shell/ServicosDoKit.h"

inline void montarShell() {
    Ligacao<forms::Ligacoes>::ligar(shell::servicosDoKit());
    globals::addSessionReset(&globals::resetSessao);
    shell::addMenuWindows();
}
