// Report 4613: the payment differences, analytic or synthetic in one template.
#include "reports/CatalogoRelatorios.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/paineis/framFiltros3.h"
#include "reports/relatorios/FiltrosMovimento.h"

// Uses column 1, the only one that gives TIPO_RELATORIO a position (6). The choice between
// analytic and synthetic travels in that parameter, read from optTipoRelatorio3(0), so no second
// template is named. The panel and plan suffixes are both 3.
void relatorios::registrar4613() {
    CatalogoRelatorios::registrar<framFiltros3>(
        {4613,
         QStringLiteral("Identificação das Diferenças de Pagamentos"),
         QStringLiteral("Identificação das diferenças de pagamentos."),
         602024},
        {},
        TabelaRelatorio::ramo<framFiltros3>(FiltrosMovimento::parametros(),
                                            {.coluna = 1,
                                             .titulo = QStringLiteral("Relatório de Identificação das diferenças de pagamentos"),
                                             .modelo = QStringLiteral("DIF_PAGAMENTOS"),
                                             .painel = QStringLiteral("3"),
                                             .plano = QStringLiteral("3")}));
}
