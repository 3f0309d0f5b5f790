#pragma once
// The program's composition root: what every layer offers the ones below it, handed over in
// one place. main() calls it once before the login; the tests that open the windows of the
// menu build the program through it too.
#include <QStringList>

namespace programa {

// Registers every window of the menu and every report and hands each lower layer the hooks it
// asks of the layers above (the Ligacoes of forms, processing, reconciliation and the report
// engine). Throws std::logic_error naming any hook left unset.
void montar();

// The hooks of every layer that nothing set, as "<layer>::<hook>"; empty once montar() ran.
QStringList ligacoesFaltando();
// Throws std::logic_error naming every hook left unset.
void verificar();

}  // namespace programa
