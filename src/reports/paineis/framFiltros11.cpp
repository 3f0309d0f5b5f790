/*
 * Builds an administrator list, a store list and a boxed period, and clears all three; the
 * ledgers' printing branch reads its filters from these controls.
 */
#include "reports/paineis/framFiltros11.h"

framFiltros11::framFiltros11(QWidget* pai) : PainelRelatorio(pai, QString::fromLatin1(kNome)) {
    dcAdmin11 = admin(11);
    dcLoja11 = loja(11);
    periodo11 = periodo(QStringLiteral("Período"), {QStringLiteral("chkPeriodo11"), QStringLiteral("dtpDataInic11"),
                                                    QStringLiteral("dtpDataFim11")}).periodo;
}

void framFiltros11::limpar() {
    limparListas({dcAdmin11, dcLoja11});
    reiniciar(*periodo11);
}
