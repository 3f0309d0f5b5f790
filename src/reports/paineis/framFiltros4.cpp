/*
 * Builds two lists, the report type and a period, all numbered 4.
 */
#include "reports/paineis/framFiltros4.h"
#include <QRadioButton>

framFiltros4::framFiltros4(QWidget* pai) : PainelRelatorio(pai, QString::fromLatin1(kNome)) {
    dcAdmin4 = admin(4);
    dcLoja4 = loja(4);
    optTipoRelatorio4 = tipoRelatorio(4);
    periodo4 = periodo(QStringLiteral("Período"), {QStringLiteral("chkPeriodo4"), QStringLiteral("dtpDataInic4"),
                                                   QStringLiteral("dtpDataFim4")}).periodo;
}

void framFiltros4::limpar() {
    limparListas({dcAdmin4, dcLoja4});
    reiniciar(*periodo4);
    // Checking the first option is what resets the pair, so the report type never stays on the
    // second after clearing.
    optTipoRelatorio4.op0->setChecked(true);
}
