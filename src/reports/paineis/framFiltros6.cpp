/*
 * Builds the lists, the reconciliation and export groups, the report type and the period, then
 * loads and clears them by group.
 */
#include "reports/paineis/framFiltros6.h"
#include <QRadioButton>

framFiltros6::framFiltros6(QWidget* pai) : PainelRelatorio(pai, QString::fromLatin1(kNome)) {
    dcAdmin6 = admin(6);
    dcLoja6 = loja(6);
    dcProduto6 = produto(6);
    // The plan list's number is 5 although the other controls use 6.
    cboTipoPlano5 = plano(5);
    // Each of the three lists gets its own set of statuses: sales, financial and bank.
    conciliacao6 = conciliacao(6, ListaRelatorio::StatusVendasEfetuadas, ListaRelatorio::StatusFinanceiroEfetuadas,
                               ListaRelatorio::StatusBancoEfetuadas);
    exportacao6 = exportacao(6);
    optTipoRelatorio6 = tipoRelatorio(6);
    periodo6 = periodo(QStringLiteral("Período"), {QStringLiteral("chkPeriodo6"), QStringLiteral("dtpDataInic6"),
                                                   QStringLiteral("dtpDataFim6")}).periodo;
}

void framFiltros6::carregar() { exportacao6.aplicar(); }

// The plan type keeps its choice.
void framFiltros6::limpar() {
    limparListas({dcAdmin6, dcLoja6, dcProduto6, conciliacao6.dcConcMF, conciliacao6.dcConcMV, conciliacao6.dcConcMB});
    reiniciar(*periodo6);
    exportacao6.limpar();
    optTipoRelatorio6.op0->setChecked(true);
}
