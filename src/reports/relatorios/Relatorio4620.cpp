// Report 4620: the evolution of the movements by store.
#include "reports/CatalogoRelatorios.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/paineis/framFiltros10.h"
#include "reports/relatorios/EvolucaoMovimento.h"

// Shares the panel type with 4621 and 4622, so the third argument adjusts it for this report:
// false here and in 4622, true in 4621. Column 0 gives the positions. The first option of
// optTipoRelatorio10 selects the analytic template, otherwise the synthetic one.
void relatorios::registrar4620() {
    CatalogoRelatorios::registrar<framFiltros10>(
        {4620,
         QStringLiteral("Evolução Movimentações por Loja"),
         QStringLiteral("Relatório de evolução de movimentações por loja."),
         602031},
        [](framFiltros10& p) { p.escolher(false); },
        TabelaRelatorio::ramo<framFiltros10>(EvolucaoMovimento::parametros(),
                                             {.coluna = 0,
                                              .titulo = QStringLiteral("Relatório de Evolução de Movimentações por Loja"),
                                              .modelo = QStringLiteral("EVOLUCAO_MOVTO_ANALITICO"),
                                              .modeloSenao = QStringLiteral("EVOLUCAO_MOVTO_SINTETICO"),
                                              .escolhaModelo = QStringLiteral("optTipoRelatorio10(0)")}));
}
