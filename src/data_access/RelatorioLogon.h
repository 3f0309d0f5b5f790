#pragma once
// The logon of the report engine (the program's root hands it over) over the systems of dbconfig.cfg. The forms hand the engine
// the report connect texts ("DSN=<system>;UID=..;PWD=..;DBQ=<catalogue>" or
// "DSN=<data source>;UID=..;PWD=..;DSQ=<catalogue>;"), written for an ODBC data source of the
// workstation; here they become the connection string of the system they name:
// - a DSN that is the name of a system gives that system's data connection;
// - otherwise the system whose "Data Source" (and "Initial Catalog", when the text gives a
//   DBQ or DSQ) match, the current system first;
// user and password come from the connect text. Anything else goes to the ODBC driver
// manager unchanged.
#include <QString>

namespace RelatorioLogon {

// The connection string a connect text stands for: the system's own with the text's user and
// password, or the text itself when it names no system. The engine opens it; a failure there
// is the driver's error, which the engine reports without the password.
QString fnConexaoDoConnect(const QString& sConnect);

}  // namespace RelatorioLogon

