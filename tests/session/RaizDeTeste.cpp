#include "data_access/globals.h"
#include "session/globals.h"
#include "support/main/RaizDeTeste.h"

// The session's part of the session's reset, as the program's root adds it.
void raizDeTeste() { globals::addSessionReset(&globals::resetSessao); }
