/*
 * Builds two lists, a cut-off date and a period; limpar is not overridden, so clearing is the base
 * class's alone.
 */
#include "reports/paineis/FramFiltros18.h"

FramFiltros18::FramFiltros18(QWidget* pai) : PainelRelatorio(pai, QString::fromLatin1(kNome)) {
    dcAdmin18 = admin(18);
    dcLoja18 = loja(18);
    dtpCorte18 = data(QStringLiteral("Data de Corte:"), QStringLiteral("dtpCorte18"));
    periodo18 = periodo(QStringLiteral("Período"), {QString(), QStringLiteral("dtpDataInic18"), QStringLiteral("dtpDataFim18")}).periodo;
}
