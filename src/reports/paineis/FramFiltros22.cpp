/*
 * Builds one grouping box and a period; with no lists to empty, it does not override limpar.
 */
#include "reports/paineis/FramFiltros22.h"

FramFiltros22::FramFiltros22(QWidget* pai) : PainelRelatorio(pai, QString::fromLatin1(kNome)) {
    ChkLoja22 = caixa(QStringLiteral("ChkLoja22"), QStringLiteral("Agrupar Por Loja"));
    periodo22 = periodo(QStringLiteral("Período"), {QString(), QStringLiteral("dtpDataInic22"), QStringLiteral("dtpDataFim22")}).periodo;
}
