// Report 4637: its catalogue entry and its panel; no branch prints it yet.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/framFiltros1.h"

namespace {
const CatalogoRelatorios::Registro<framFiltros1> registro{
    {4637,
     QStringLiteral("Relatório de Meios de Pagamento - PBM"),
     QStringLiteral("Relatório de Meios de Pagamento - PBM"),
     602048}};
}  // namespace
