// Report 4616: the reconciliations performed, by store.
#include "reports/CatalogoRelatorios.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/paineis/framFiltros6.h"
#include "reports/relatorios/FiltrosMovimento.h"

// Uses column 2, where the payment means is at 4 and the export status at 5, the reverse of 4617
// and 4618. The panel and plan suffixes differ: the store is read from dcLoja6 but the plan from
// cboTipoPlano(5). The first option of optTipoRelatorio6 picks the analytic template, otherwise
// the synthetic one is used.
void relatorios::registrar4616() {
    CatalogoRelatorios::registrar<framFiltros6>(
        {4616,
         QStringLiteral("Conciliações Efetuadas Visão Lojas"),
         QStringLiteral("Relatório de conciliações efetuadas visão lojas."),
         602027},
        {},
        TabelaRelatorio::ramo<framFiltros6>(FiltrosMovimento::parametros(),
                                            {.coluna = 2,
                                             .titulo = QStringLiteral("Relatório de Conciliações Efetuadas Visão Lojas"),
                                             .modelo = QStringLiteral("CONCIL_EFETUADAS_ANALITICO_LOJ"),
                                             .modeloSenao = QStringLiteral("CONCIL_EFETUADAS_SINTETICO_LOJ"),
                                             .escolhaModelo = QStringLiteral("optTipoRelatorio6(0)"),
                                             .painel = QStringLiteral("6"),
                                             .plano = QStringLiteral("5")}));
}
