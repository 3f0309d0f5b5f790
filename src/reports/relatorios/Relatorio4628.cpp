// Report 4628: its catalogue entry and its panel; no branch prints it yet.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/FramFiltros15.h"

namespace {
const CatalogoRelatorios::Registro<FramFiltros15> registro{
    {4628,
     QStringLiteral("Relatório de Atraso no Pagamento pela Administradora"),
     QStringLiteral("Relatório de Atraso do Pagamento pela Administradora até uma data estabelecida."),
     602039}};
}  // namespace
