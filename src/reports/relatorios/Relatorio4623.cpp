// Report 4623: its catalogue entry and its panel; no branch prints it yet.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/framFiltros11.h"

namespace {
const CatalogoRelatorios::Registro<framFiltros11> registro{
    {4623,
     QStringLiteral("Diário Auxiliar de Liquidações das Administradoras"),
     QStringLiteral("Diário Auxiliar de Liquidação das Administradora"),
     602034}};
}  // namespace
