/*
 * Builds the lists, the reconciliation and export groups, the report type and the period; loading
 * applies the export group and clearing restores the rest.
 */
#include "reports/paineis/framFiltros3.h"
#include <QRadioButton>

framFiltros3::framFiltros3(QWidget* pai) : PainelRelatorio(pai, QString::fromLatin1(kNome)) {
    dcAdmin3 = admin(3);
    dcLoja3 = loja(3);
    dcProduto3 = produto(3);
    cboTipoPlano3 = plano(3);
    // Unlike the panels that offer one set per source, all three lists show the differences
    // statuses.
    conciliacao3 = conciliacao(3, ListaRelatorio::StatusDiferencas, ListaRelatorio::StatusDiferencas,
                               ListaRelatorio::StatusDiferencas);
    exportacao3 = exportacao(3);
    optTipoRelatorio3 = tipoRelatorio(3);
    periodo3 = periodo(QStringLiteral("Período"), {QStringLiteral("chkPeriodo3"), QStringLiteral("dtpDataInic3"),
                                                   QStringLiteral("dtpDataFim3")}).periodo;
}

void framFiltros3::carregar() { exportacao3.aplicar(); }

void framFiltros3::limpar() {
    limparListas({dcAdmin3, dcLoja3, dcProduto3, conciliacao3.dcConcMF, conciliacao3.dcConcMV, conciliacao3.dcConcMB});
    reiniciar(*periodo3);
    exportacao3.limpar();
    // The first option, "Analitico", is the state after clearing; the plan type is left alone.
    optTipoRelatorio3.op0->setChecked(true);
}
