// Report 4612: its catalogue entry and its panel; no branch prints it yet.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/framFiltros2.h"

namespace {
const CatalogoRelatorios::Registro<framFiltros2> registro{
    {4612,
     QStringLiteral("Estratificação Movimentações por Tipo"),
     QStringLiteral("Relatório de estratificação movimentações por tipo."),
     602023}};
}  // namespace
