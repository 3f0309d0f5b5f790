/*
 * Puts together two lists, a reference date and a boxed period with the base class helpers, and
 * clears all four.
 */
#include "reports/paineis/FramFiltros17.h"
#include "platform/core/Clock.h"
#include <QDateEdit>

FramFiltros17::FramFiltros17(QWidget* pai) : PainelRelatorio(pai, QString::fromLatin1(kNome)) {
    dcAdmin17 = admin(17);
    dcLoja17 = loja(17);
    dtpDataRef = data(QStringLiteral("Data de Referência:"), QStringLiteral("dtpDataRef"));
    periodo17 = periodo(QStringLiteral("Período"), {QStringLiteral("chkPeriodo17"), QStringLiteral("dtpDataInic13"),
                                                    QStringLiteral("dtpDataFim13")}).periodo;
}

void FramFiltros17::limpar() {
    limparListas({dcAdmin17, dcLoja17});
    reiniciar(*periodo17);
    // The reference date is put back to the day Clock gives at the moment of clearing.
    dtpDataRef->setDate(Clock::today());
}
