/*
 * Builds the circularization-letter filters; the picker still holds a day, which its "MM/yyyy"
 * display hides.
 */
#include "reports/paineis/FramFiltros13.h"

FramFiltros13::FramFiltros13(QWidget* pai) : PainelRelatorio(pai, QString::fromLatin1(kNome)) {
    dcAdmin13 = admin(13);
    dcProduto13 = produto(13);
    dtpDataBase = data(QStringLiteral("Data:"), QStringLiteral("dtpDataBase"), QStringLiteral("MM/yyyy"));
    chkAjustes = caixa(QStringLiteral("chkAjustes"), QStringLiteral("Considerar Ajustes"));
}
