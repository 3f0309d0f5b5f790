// Report 4625: its catalogue entry and its panel; no branch prints it yet.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/FramFiltros12.h"

namespace {
const CatalogoRelatorios::Registro<FramFiltros12> registro{
    {4625,
     QStringLiteral("Vendas Parceladas"),
     QStringLiteral("Vendas Parceladas. O Número de Parcelas no caso de ser omitido (0), indicará a seleção de um "
                    "relatório geral, independente do número de parcelas."),
     602036}};
}  // namespace
