// Report 4616: its catalogue entry and its panel; no branch prints it yet.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/framFiltros6.h"

namespace {
const CatalogoRelatorios::Registro<framFiltros6> registro{
    {4616,
     QStringLiteral("Conciliações Efetuadas Visão Lojas"),
     QStringLiteral("Relatório de conciliações efetuadas visão lojas."),
     602027}};
}  // namespace
