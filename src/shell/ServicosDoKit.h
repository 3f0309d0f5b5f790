#pragma once
// The shell's answers to what the window mechanisms ask (forms/Ligacoes.h): the program's
// root hands them to the kit at start-up, and so do the tests of the kit and of the shell.
#include "forms/Ligacoes.h"

namespace shell {
forms::Ligacoes servicosDoKit();
}
