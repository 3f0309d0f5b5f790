// Report 4627: its catalogue entry and its panel; no branch prints it yet.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/FramFiltros14.h"

namespace {
const CatalogoRelatorios::Registro<FramFiltros14> registro{
    {4627,
     QStringLiteral("Relatório de Aging em Aberto"),
     QStringLiteral("Relatório de Aging em Aberto (A Vencer ou Vencido)."),
     602038}};
}  // namespace
