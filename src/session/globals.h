#pragma once
// The state of the logged-in user and of the run, shared by every window.
#include "data_access/globals.h"
#include "platform/odbc/Recordset.h"
#include <QDate>
#include <QDateTime>
#include <QString>

namespace globals {
extern QString gsSenhaUsuario;          // the stored password, decoded and trimmed
extern bool gbSenhaMaiuscula;           // Oracle "WE8ISO8859P1": typed passwords upper-cased
extern qint16 giDiasInatividade;        // entry 18: days without access that disable the user
extern qint16 giMaxTentativas;          // entry 16: failed attempts that disable the user
extern qint16 giDiasValidadeSenha;      // entry 15: days a password is valid
extern qint16 giDiasAvisoSenha;         // entry 19: days before expiry from which the login warns
extern bool gbBloqueiaExportados;       // manual reconciliation rights set by the main window
extern bool gbAlteraConcilAutomatica;

// The session library's part of resetSession(): the user's state, the menu-option table the login
// loads and the configuration values read since. A test program's root that links this library
// adds it there; the program never sets a session back (logging off ends it).
void resetSessao();
}  // namespace globals
