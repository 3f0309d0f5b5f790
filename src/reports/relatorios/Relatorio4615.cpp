// Report 4615: the debits and credits the administrators send, analytic or synthetic template.
#include "reports/CatalogoRelatorios.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/paineis/framFiltros5.h"
#include "reports/relatorios/AntecipacoesDebitosCreditos.h"

void relatorios::registrar4615() {
    CatalogoRelatorios::registrar<framFiltros5>(
        {4615,
         QStringLiteral("Débitos/Créditos Enviados pela Administradora"),
         QStringLiteral("Relatório de débitos/créditos enviados pelas administradoras. Estas informações são enviadas nos "
                        "arquivos mas não serão utilizadas para a conciliação, apenas para relatório. Serão utilizadas na "
                        "conciliaçao do pagamento em banco diretamente no R/3."),
         602026},
        {},
        TabelaRelatorio::ramo<framFiltros5>(
            AntecipacoesDebitosCreditos::parametros(),
            {.coluna = 1,
             .titulo = QStringLiteral("Relatório de Débito / Crédito Enviados pela Administradora"),
             .modelo = QStringLiteral("CRED_DEB_ADMIN_ANALITICO"),
             .modeloSenao = QStringLiteral("CRED_DEB_ADMIN_SINTETICO"),
             .escolhaModelo = QStringLiteral("optTipoRelatorio5(0)"),
             // an unticked period ends on the same day it starts, which the data source reads as no bound
             .fimPadrao = QStringLiteral("01/01/1900"),
             .painel = QStringLiteral("5")}));
}
