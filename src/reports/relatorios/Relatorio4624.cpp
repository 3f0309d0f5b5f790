// Report 4624: its catalogue entry and its panel; no branch prints it yet.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/framFiltros11.h"

namespace {
const CatalogoRelatorios::Registro<framFiltros11> registro{
    {4624,
     QStringLiteral("Diário Auxiliar de Recebimentos TEF"),
     QStringLiteral("Diário Auxiliar de Recebimentos TEF"),
     602035}};
}  // namespace
