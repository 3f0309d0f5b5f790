// Report 4639: its catalogue entry and its panel; no branch prints it yet.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/FramFiltros22.h"

namespace {
const CatalogoRelatorios::Registro<FramFiltros22> registro{
    {4639,
     QStringLiteral("Relatório Sintético Transações por Período"),
     QStringLiteral("Relatório Sintético Transações por Período"),
     602049}};
}  // namespace
