// Report 4613: its catalogue entry and its panel; no branch prints it yet.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/framFiltros3.h"

namespace {
const CatalogoRelatorios::Registro<framFiltros3> registro{
    {4613,
     QStringLiteral("Identificação das Diferenças de Pagamentos"),
     QStringLiteral("Identificação das diferenças de pagamentos."),
     602024}};
}  // namespace
