// Report 4637: the payment means of the transactions.
#include "reports/CatalogoRelatorios.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/paineis/framFiltros1.h"
#include "reports/relatorios/MeiosPagamentoPBM.h"

// Registers report 4637 on the framFiltros1 panel with a print branch that TabelaRelatorio::ramo
// builds from MeiosPagamentoPBM::parametros(), the parameter list report 4638 uses too, so a
// change to that list reaches both reports and only the title and template set here differ between
// their branches.
void relatorios::registrar4637() {
    CatalogoRelatorios::registrar<framFiltros1>(
        {4637,
         QStringLiteral("Relatório de Meios de Pagamento - PBM"),
         QStringLiteral("Relatório de Meios de Pagamento - PBM"),
         602048},
        {},
        TabelaRelatorio::ramo<framFiltros1>(MeiosPagamentoPBM::parametros(),
                                            {.titulo = QStringLiteral("Relatório de Meios de Pagamento - PBM"),
                                             .modelo = QStringLiteral("MEIOS_PAGAMENTO"),
                                             .fimPadrao = QStringLiteral("01/01/1900")}));
}
