// Report 4612: the movements stratified by type, broken by date or not.
#include "reports/CatalogoRelatorios.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/paineis/framFiltros2.h"
#include "reports/relatorios/FiltrosMovimento.h"

// Uses column 0 of the shared table, the only one with POR_DATA_TRANSACAO and ESCONDE_DETALHE. The
// two suffixes complete the control names: dcLoja%1 becomes dcLoja2 and cboTipoPlano(%2) becomes
// cboTipoPlano(2). The state of chkQuebraEstratificacao picks the template: ticked gives
// ESTRATIFICACAO_TIPO_DATA, unticked gives ESTRATIFICACAO_TIPO.
void relatorios::registrar4612() {
    CatalogoRelatorios::registrar<framFiltros2>(
        {4612,
         QStringLiteral("Estratificação Movimentações por Tipo"),
         QStringLiteral("Relatório de estratificação movimentações por tipo."),
         602023},
        {},
        TabelaRelatorio::ramo<framFiltros2>(FiltrosMovimento::parametros(),
                                            {.coluna = 0,
                                             .titulo = QStringLiteral("Relatório de Estratificação Movimentações por Tipo"),
                                             .modelo = QStringLiteral("ESTRATIFICACAO_TIPO_DATA"),
                                             .modeloSenao = QStringLiteral("ESTRATIFICACAO_TIPO"),
                                             .escolhaModelo = QStringLiteral("chkQuebraEstratificacao"),
                                             .painel = QStringLiteral("2"),
                                             .plano = QStringLiteral("2")}));
}
