// Report 4617: the reconciliations performed, by administrator.
#include "reports/CatalogoRelatorios.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/paineis/framFiltros6.h"
#include "reports/relatorios/FiltrosMovimento.h"

// Shares its panel type, suffixes and choice control with 4616 and 4618, but reads column 3, whose
// positions equal those of column 4. Copying the member from 4616 with its column would swap two
// parameters, since there the payment means and the export status change places. The templates are
// the ones ending in ADM, analytic or synthetic by the first option of the panel.
void relatorios::registrar4617() {
    CatalogoRelatorios::registrar<framFiltros6>(
        {4617,
         QStringLiteral("Conciliações Efetuadas Visão Administradoras"),
         QStringLiteral("Relatório de conciliação efetuadas visão administradoras."),
         602028},
        {},
        TabelaRelatorio::ramo<framFiltros6>(FiltrosMovimento::parametros(),
                                            {.coluna = 3,
                                             .titulo = QStringLiteral("Relatório de Conciliações Efetuadas Visão Administradoras"),
                                             .modelo = QStringLiteral("CONCIL_EFETUADAS_ANALITICO_ADM"),
                                             .modeloSenao = QStringLiteral("CONCIL_EFETUADAS_SINTETICO_ADM"),
                                             .escolhaModelo = QStringLiteral("optTipoRelatorio6(0)"),
                                             .painel = QStringLiteral("6"),
                                             .plano = QStringLiteral("5"),
                                             // only this view sends no export status or exporter while the filter is off
                                             .forcaExportacao = true}));
}
