// Report 4617: its catalogue entry and its panel; no branch prints it yet.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/framFiltros6.h"

namespace {
const CatalogoRelatorios::Registro<framFiltros6> registro{
    {4617,
     QStringLiteral("Conciliações Efetuadas Visão Administradoras"),
     QStringLiteral("Relatório de conciliação efetuadas visão administradoras."),
     602028}};
}  // namespace
