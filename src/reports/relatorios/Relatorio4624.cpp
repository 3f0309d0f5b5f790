// Report 4624: its catalogue entry, its panel and its branch, shared with the other daily ledger.
#include "reports/CatalogoRelatorios.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/paineis/framFiltros11.h"
#include "reports/relatorios/DiarioAuxiliar.h"

void relatorios::registrar4624() {
    CatalogoRelatorios::registrar<framFiltros11>(
        {4624,
         QStringLiteral("Diário Auxiliar de Recebimentos TEF"),
         QStringLiteral("Diário Auxiliar de Recebimentos TEF"),
         602035},
        {},
        [](framFiltros11& p, frmRelat&, const ParametrosRelatorio::ContextoRelatorio& ctx, report::Engine& engine) {
            return DiarioAuxiliar::imprimir(4624, p, ctx, engine);
        });
}
