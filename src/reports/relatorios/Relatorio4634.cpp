// Report 4634: its catalogue entry and its panel; no branch prints it yet.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/FramFiltros18.h"

namespace {
const CatalogoRelatorios::Registro<FramFiltros18> registro{
    {4634,
     QStringLiteral("Relatório de Saldo da Administradora"),
     QStringLiteral("Relatório de Saldo da Administradora"),
     602042}};
}  // namespace
