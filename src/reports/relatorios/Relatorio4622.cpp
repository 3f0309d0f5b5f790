// Report 4622: the evolution of the movements by reconciliation reason.
#include "reports/CatalogoRelatorios.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/paineis/framFiltros10.h"
#include "reports/relatorios/EvolucaoMovimento.h"

// Passes false to escolher, as 4620 does, and differs from that report in its column, 2, and in
// its pair of CONCILIADO templates. The parameter table is common to 4620, 4621 and 4622, so an
// edit to a row may reach all three.
void relatorios::registrar4622() {
    CatalogoRelatorios::registrar<framFiltros10>(
        {4622,
         QStringLiteral("Evolução Movimentações por Motivo Concil."),
         QStringLiteral("Evolução movimentações por motivo conciliação."),
         602033},
        [](framFiltros10& p) { p.escolher(false); },
        TabelaRelatorio::ramo<framFiltros10>(EvolucaoMovimento::parametros(),
                                             {.coluna = 2,
                                              .titulo = QStringLiteral("Relatórios de Evolução Movimentações por Motivo Conciliação"),
                                              .modelo = QStringLiteral("EVOLUCAO_MOVTO_CONCILIADO_ANALITICO"),
                                              .modeloSenao = QStringLiteral("EVOLUCAO_MOVTO_CONCILIADO_SINTETICO"),
                                              .escolhaModelo = QStringLiteral("optTipoRelatorio10(0)")}));
}
