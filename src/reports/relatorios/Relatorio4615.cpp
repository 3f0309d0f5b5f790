// Report 4615: its catalogue entry and its panel; no branch prints it yet.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/framFiltros5.h"

namespace {
const CatalogoRelatorios::Registro<framFiltros5> registro{
    {4615,
     QStringLiteral("Débitos/Créditos Enviados pela Administradora"),
     QStringLiteral("Relatório de débitos/créditos enviados pelas administradoras. Estas informações são enviadas nos "
                    "arquivos mas não serão utilizadas para a conciliação, apenas para relatório. Serão utilizadas na "
                    "conciliaçao do pagamento em banco diretamente no R/3."),
     602026}};
}  // namespace
