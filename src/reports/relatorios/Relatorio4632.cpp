// Report 4632: its catalogue entry and its panel; no branch prints it yet.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/FramFiltros16.h"

namespace {
const CatalogoRelatorios::Registro<FramFiltros16> registro{
    {4632,
     QStringLiteral("Relatório por Justificativa"),
     QStringLiteral("Relatório de Conciliações Manuais por Justificativa"),
     602040}};
}  // namespace
