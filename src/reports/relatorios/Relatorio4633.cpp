// Report 4633: its catalogue entry and its panel; no branch prints it yet.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/FramFiltros17.h"

namespace {
const CatalogoRelatorios::Registro<FramFiltros17> registro{
    {4633,
     QStringLiteral("Relatório de Previsão Contábil"),
     QStringLiteral("Relatório de Previsão Contábil"),
     602041}};
}  // namespace
