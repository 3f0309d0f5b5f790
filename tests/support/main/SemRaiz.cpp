#include "support/main/RaizDeTeste.h"

// The libraries of this test program ask nothing of a layer above them.
void raizDeTeste() {}
