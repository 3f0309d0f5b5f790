// Report 4621: the evolution of the movements by administrator or by product.
#include "reports/CatalogoRelatorios.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/paineis/framFiltros10.h"
#include "reports/relatorios/EvolucaoMovimento.h"

// The only one of the three reports on this panel type that passes true to escolher; copying the
// entry from a sibling must not carry over its false. Column 1 gives the positions, and
// optTipoRelatorio10(0) chooses between the analytic and the synthetic ADM_PROD templates.
void relatorios::registrar4621() {
    CatalogoRelatorios::registrar<framFiltros10>(
        {4621,
         QStringLiteral("Evolução Movimentações por Admin/Produto"),
         QStringLiteral("Relatório de evolução movimentações por administradora ou produto."),
         602032},
        [](framFiltros10& p) { p.escolher(true); },
        TabelaRelatorio::ramo<framFiltros10>(EvolucaoMovimento::parametros(),
                                             {.coluna = 1,
                                              .titulo = QStringLiteral("Relatórios de Evolução Movimentações por Administradora ou Produto"),
                                              .modelo = QStringLiteral("EVOLUCAO_MOVTO_ADM_PROD_ANALITICO"),
                                              .modeloSenao = QStringLiteral("EVOLUCAO_MOVTO_ADM_PROD_SINTETICO"),
                                              .escolhaModelo = QStringLiteral("optTipoRelatorio10(0)")}));
}
