// Report 4618: the reconciliations performed, by reason.
#include "reports/CatalogoRelatorios.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/paineis/framFiltros6.h"
#include "reports/relatorios/FiltrosMovimento.h"

// Uses column 4, whose positions equal those of column 3, so it differs from 4617 in its title,
// its templates and in leaving forcaExportacao at its default. The panel suffix 6 and the plan
// suffix 5 are those of 4616 and 4617, so renaming a control on that panel affects all three
// reports.
void relatorios::registrar4618() {
    CatalogoRelatorios::registrar<framFiltros6>(
        {4618,
         QStringLiteral("Conciliações Efetuadas Visão Motivo"),
         QStringLiteral("Conciliação efetuadas visão motivo."),
         602029},
        {},
        TabelaRelatorio::ramo<framFiltros6>(FiltrosMovimento::parametros(),
                                            {.coluna = 4,
                                             .titulo = QStringLiteral("Relatório de Conciliações Efetuadas Visão Motivo"),
                                             .modelo = QStringLiteral("CONCIL_EFETUADAS_ANALITICO_MOTIVO"),
                                             .modeloSenao = QStringLiteral("CONCIL_EFETUADAS_SINTETICO_MOTIVO"),
                                             .escolhaModelo = QStringLiteral("optTipoRelatorio6(0)"),
                                             .painel = QStringLiteral("6"),
                                             .plano = QStringLiteral("5")}));
}
