// Report 4611: its catalogue entry and its panel; no branch prints it yet.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/framFiltros1.h"

namespace {
const CatalogoRelatorios::Registro<framFiltros1> registro{
    {4611,
     QStringLiteral("Relatório de Sintético de Transações"),
     QStringLiteral("Possuí informações sintéticas de transações por produtos, agrupados por loja e forma de "
                    "pagamento. Todas as informações são baseadas em transações conciliadas."),
     602022}};
}  // namespace
