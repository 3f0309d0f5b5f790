#pragma once
// The shell's answer to what the window mechanisms ask (forms/Ligacoes.h: the export dialog):
// the program's root hands it to the kit at start-up, and so do the test roots that link the shell.
#include "forms/Ligacoes.h"

namespace shell {
forms::Ligacoes servicosDoKit();
}
