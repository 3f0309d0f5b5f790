/*
 * Builds three lists and a payment period through the base class helpers, passing 19 as the number
 * of each list; clearing goes through limparListas and nothing else.
 */
#include "reports/paineis/FramFiltros19.h"

FramFiltros19::FramFiltros19(QWidget* pai) : PainelRelatorio(pai, QString::fromLatin1(kNome)) {
    dcAdmin19 = admin(19);
    dcLoja19 = loja(19);
    dcProduto19 = produto(19);
    periodo19 = periodo(QStringLiteral("Período de Pagamento"), {QStringLiteral("chkPeriodo19"), QStringLiteral("dtpDataInic19"),
                                                                 QStringLiteral("dtpDataFim19")}).periodo;
}

// The period keeps its dates and its box.
void FramFiltros19::limpar() { limparListas({dcAdmin19, dcLoja19, dcProduto19}); }
