#pragma once
// The session's reset of a test of the whole program: the data access's own state, then the
// session's and the reconciliation's parts. The program's root does not add them, as the
// program never sets a session back (logging off ends it).
#include "data_access/globals.h"
#include "reconciliation/GlobaisConciliacao.h"
#include "session/globals.h"

inline void ligarResetDoPrograma() {
    globals::addSessionReset(&globals::resetSessao);
    globals::addSessionReset(&globals::resetConciliacao);
}
