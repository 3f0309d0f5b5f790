// Report 4614: its catalogue entry and its panel; no branch prints it yet.
#include "reports/CatalogoRelatorios.h"
#include "reports/paineis/framFiltros4.h"

namespace {
const CatalogoRelatorios::Registro<framFiltros4> registro{
    {4614,
     QStringLiteral("Relatório das Antecipações Efetuadas"),
     QStringLiteral("Um relatório que demonstre as antecipações efetuadas (já possui um código no arquivo "
                    "identificador) informando a loja, administradora, meio de pagamento, período (vcto e pgto), "
                    "desconto TX Adm e desconto da Antecipação."),
     602025}};
}  // namespace
