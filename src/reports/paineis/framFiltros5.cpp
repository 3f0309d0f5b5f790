/*
 * Builds three lists, the report type and a period, numbered 5 so that names such as dcProduto5
 * fit the "%1" patterns of the parameter table; clearing covers the lists and the period.
 */
#include "reports/paineis/framFiltros5.h"

framFiltros5::framFiltros5(QWidget* pai) : PainelRelatorio(pai, QString::fromLatin1(kNome)) {
    dcAdmin5 = admin(5);
    dcLoja5 = loja(5);
    dcProduto5 = produto(5);
    optTipoRelatorio5 = tipoRelatorio(5);
    periodo5 = periodo(QStringLiteral("Período"), {QStringLiteral("chkPeriodo5"), QStringLiteral("dtpDataInic5"),
                                                   QStringLiteral("dtpDataFim5")}).periodo;
}

// The kind of report keeps its choice.
void framFiltros5::limpar() {
    limparListas({dcAdmin5, dcLoja5, dcProduto5});
    reiniciar(*periodo5);
}
