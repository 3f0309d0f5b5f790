#pragma once
// A test program's own composition root, run once before the tests: the wiring of the program
// (app/Programa.h) for the programs that link every library, the part of it that its libraries
// have for the others. Each folder's RaizDeTeste.cpp defines it; a folder without one gets none.
void raizDeTeste();
