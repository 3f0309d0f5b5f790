// Report 4610: its catalogue entry and its panel; no branch prints it yet.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/framFiltros0.h"

namespace {
const CatalogoRelatorios::Registro<framFiltros0> registro{
    {4610,
     QStringLiteral("Relatório de Faixa de Valores"),
     QStringLiteral("Possuí informações gerenciais/estatísticas, por valor das transações efetuadas em um determinado "
                    "período. Todas as informações são baseadas em transações conciliadas."),
     602021}};
}  // namespace
