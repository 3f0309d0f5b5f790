/*
 * Builds the payment-delay filters; clearing touches only the two lists, so the base date stays as
 * set.
 */
#include "reports/paineis/FramFiltros15.h"

FramFiltros15::FramFiltros15(QWidget* pai) : PainelRelatorio(pai, QString::fromLatin1(kNome)) {
    dcAdmin15 = admin(15);
    dcLoja15 = loja(15);
    dtpDataBase15 = data(QStringLiteral("Data Base:"), QStringLiteral("dtpDataBase15"));
}

void FramFiltros15::limpar() { limparListas({dcAdmin15, dcLoja15}); }
