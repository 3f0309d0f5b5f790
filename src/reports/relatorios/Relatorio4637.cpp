// Report 4637: the payment means of the transactions.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/framFiltros1.h"
#include "reports/relatorios/MeiosPagamentoPBM.h"

namespace {
const CatalogoRelatorios::Registro<framFiltros1> registro{
    {4637,
     QStringLiteral("Relatório de Meios de Pagamento - PBM"),
     QStringLiteral("Relatório de Meios de Pagamento - PBM"),
     602048},
    {},
    TabelaRelatorio::ramo<framFiltros1>(MeiosPagamentoPBM::parametros(),
                                        {.titulo = QStringLiteral("Relatório de Meios de Pagamento - PBM"),
                                         .modelo = QStringLiteral("MEIOS_PAGAMENTO"),
                                         .fimPadrao = QStringLiteral("01/01/1900")})};
}  // namespace
