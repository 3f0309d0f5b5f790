// Report 4621: its catalogue entry and its panel; no branch prints it yet.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/framFiltros10.h"

namespace {
const CatalogoRelatorios::Registro<framFiltros10> registro{
    {4621,
     QStringLiteral("Evolução Movimentações por Admin/Produto"),
     QStringLiteral("Relatório de evolução movimentações por administradora ou produto."),
     602032},
    [](framFiltros10& p) { p.escolher(true); }};
}  // namespace
