#include "data_access/globals.h"
#include "session/globals.h"
#include "support/main/RaizDeTeste.h"

// The session's part of the session's reset, as the roots of the tests that link the shell add it.
void raizDeTeste() { globals::addSessionReset(&globals::resetSessao); }
