// Report 4638: its catalogue entry and its panel; no branch prints it yet.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/framFiltros1.h"

namespace {
const CatalogoRelatorios::Registro<framFiltros1> registro{
    {4638,
     QStringLiteral("Relatório Sintético de Transações - PBM"),
     QStringLiteral("Relatório Sintético de Transações - PBM"),
     602049}};
}  // namespace
