// Report 4626: its catalogue entry and its panel; no branch prints it yet.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/FramFiltros13.h"

namespace {
const CatalogoRelatorios::Registro<FramFiltros13> registro{
    {4626,
     QStringLiteral("Carta de Circularização"),
     QStringLiteral("Emissão da Carta de Circularização de acordo com a necessidade dos Auditores."),
     602037}};
}  // namespace
