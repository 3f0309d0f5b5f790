// Report 4638: the PBM synthetic transactions, on the parameters of the payment means report.
// It logs the code of the synthetic report by period.
#include "reports/CatalogoRelatorios.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/paineis/framFiltros1.h"
#include "reports/relatorios/MeiosPagamentoPBM.h"

void relatorios::registrar4638() {
    CatalogoRelatorios::registrar<framFiltros1>(
        {4638,
         QStringLiteral("Relatório Sintético de Transações - PBM"),
         QStringLiteral("Relatório Sintético de Transações - PBM"),
         602049},
        {},
        TabelaRelatorio::ramo<framFiltros1>(MeiosPagamentoPBM::parametros(),
                                            {.titulo = QStringLiteral("Relatório Sintético de Transações - PBM"),
                                             .modelo = QStringLiteral("SINTETICO_TRANS_PBM"),
                                             .fimPadrao = QStringLiteral("01/01/1900")}));
}
