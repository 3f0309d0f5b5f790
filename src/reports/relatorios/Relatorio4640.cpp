// Report 4640: its catalogue entry and its panel; no branch prints it yet.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/FramFiltros19.h"

namespace {
const CatalogoRelatorios::Registro<FramFiltros19> registro{
    {4640,
     QStringLiteral("Relatório de Chargeback"),
     QStringLiteral("Relatório de Chargeback"),
     0}};
}  // namespace
