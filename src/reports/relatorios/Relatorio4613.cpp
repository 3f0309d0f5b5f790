// Report 4613: the payment differences, analytic or synthetic in one template.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/framFiltros3.h"
#include "reports/relatorios/FiltrosMovimento.h"

namespace {
const CatalogoRelatorios::Registro<framFiltros3> registro{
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
                                         .plano = QStringLiteral("3")})};
}  // namespace
