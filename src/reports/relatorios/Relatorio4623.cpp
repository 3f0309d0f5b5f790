// Report 4623: its catalogue entry, its panel and its branch, shared with the other daily ledger.
#include "reports/CatalogoRelatorios.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/paineis/framFiltros11.h"
#include "reports/relatorios/DiarioAuxiliar.h"

void relatorios::registrar4623() {
    CatalogoRelatorios::registrar<framFiltros11>(
        {4623,
         QStringLiteral("Diário Auxiliar de Liquidações das Administradoras"),
         QStringLiteral("Diário Auxiliar de Liquidação das Administradora"),
         602034},
        {},
        [](framFiltros11& p, frmRelat&, const ParametrosRelatorio::ContextoRelatorio& ctx, report::Engine& engine) {
            return DiarioAuxiliar::imprimir(4623, p, ctx, engine);
        });
}
