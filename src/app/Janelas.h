#pragma once
// What start-up prepares before the login: the factory of every window of the menu, each
// registered by the subsystem that builds it, and the report engine's logon. The program and
// the hostile-input trial call the same routine, so a window registered here is tried as well.
//
//   MenuTable::registrar("frmArqExportados", [](QWidget* pai) { return new frmArqExportados(pai); });
void registrarJanelas();
