#pragma once
// Application-wide state the data access layer reads. The session's globals.h adds the rest of
// the logged-in user's state to this same namespace.
#include <QString>

class cConexaoSQL;

namespace globals {
extern QString gsUsuario;         // the login name, then the stored user name
extern QString gsSistema;         // the current system name
extern qint32 glOpcaoMenuAtual;   // option code under which statements are logged; 0 = none
extern bool gbLogAtivo;           // activity log switched on
extern cConexaoSQL* goConexaoSQL; // the shared connection object, created at start-up
extern qint16 giFormsAbertos;     // open working windows; the change of system needs 0

// Sets the session back to its start: no user, no system, no configuration read, the logs off,
// and the same for the state every other layer of the program keeps (each adds its own part).
// The shared connection object belongs to the program, not to the session, and stays.
void resetSession();
// Adds the part of a layer above to resetSession() (once, however often it is added): a test
// program's root adds the parts of the layers it links. The program adds none, as it never calls
// resetSession() (logging off ends it).
void addSessionReset(void (*reset)());
}  // namespace globals
