// Report 4620: its catalogue entry and its panel; no branch prints it yet.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/framFiltros10.h"

namespace {
const CatalogoRelatorios::Registro<framFiltros10> registro{
    {4620,
     QStringLiteral("Evolução Movimentações por Loja"),
     QStringLiteral("Relatório de evolução de movimentações por loja."),
     602031},
    [](framFiltros10& p) { p.escolher(false); }};
}  // namespace
