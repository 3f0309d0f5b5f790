// Report 4622: its catalogue entry and its panel; no branch prints it yet.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/framFiltros10.h"

namespace {
const CatalogoRelatorios::Registro<framFiltros10> registro{
    {4622,
     QStringLiteral("Evolução Movimentações por Motivo Concil."),
     QStringLiteral("Evolução movimentações por motivo conciliação."),
     602033},
    [](framFiltros10& p) { p.escolher(false); }};
}  // namespace
