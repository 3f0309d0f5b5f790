// Report 4618: its catalogue entry and its panel; no branch prints it yet.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/framFiltros6.h"

namespace {
const CatalogoRelatorios::Registro<framFiltros6> registro{
    {4618,
     QStringLiteral("Conciliações Efetuadas Visão Motivo"),
     QStringLiteral("Conciliação efetuadas visão motivo."),
     602029}};
}  // namespace
