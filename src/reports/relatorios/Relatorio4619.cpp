// Report 4619: its catalogue entry and its panel; no branch prints it yet.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/framFiltros9.h"

namespace {
const CatalogoRelatorios::Registro<framFiltros9> registro{
    {4619,
     QStringLiteral("Pendências de Conciliação"),
     QStringLiteral("Relatório para acompanhamento gerencial."),
     602030}};
}  // namespace
