// Report 4614: the anticipations of credit carried out, analytic or synthetic in one template.
#include "reports/CatalogoRelatorios.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/paineis/framFiltros4.h"
#include "reports/relatorios/AntecipacoesDebitosCreditos.h"

// Takes column 0 of a table that also serves 4615 through column 1, so a change to a shared row
// has to be checked against both reports. A single template is named, with no choice control. The
// panel suffix is 4, and no plan suffix is given, unlike the reports built on the movement
// filters.
void relatorios::registrar4614() {
    CatalogoRelatorios::registrar<framFiltros4>(
        {4614,
         QStringLiteral("Relatório das Antecipações Efetuadas"),
         QStringLiteral("Um relatório que demonstre as antecipações efetuadas (já possui um código no arquivo "
                        "identificador) informando a loja, administradora, meio de pagamento, período (vcto e pgto), "
                        "desconto TX Adm e desconto da Antecipação."),
         602025},
        {},
        TabelaRelatorio::ramo<framFiltros4>(AntecipacoesDebitosCreditos::parametros(),
                                            {.coluna = 0,
                                             .titulo = QStringLiteral("Relatório de Antecipações de Crédito Efetuadas"),
                                             .modelo = QStringLiteral("ANTECIPACOES"),
                                             .painel = QStringLiteral("4")}));
}
