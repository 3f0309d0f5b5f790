/*
 * Builds the lists, the report type and two independent periods, one for payment and one for
 * movement, each cleared by its own call.
 */
#include "reports/paineis/framFiltros9.h"
#include <QRadioButton>

framFiltros9::framFiltros9(QWidget* pai) : PainelRelatorio(pai, QString::fromLatin1(kNome)) {
    dcAdmin9 = admin(9);
    dcLoja9 = loja(9);
    dcProduto9 = produto(9);
    // The plan list is created with 6, not with the panel's 9.
    cboTipoPlano6 = plano(6);
    optTipoRelatorio9 = tipoRelatorio(9);
    pagamento = periodo(QStringLiteral("Período de Pagamento"), {QStringLiteral("chkPeriodo9"), QStringLiteral("dtpDataInic9"),
                                                                 QStringLiteral("dtpDataFim9")}).periodo;
    // The control names do not share one suffix: the box and the end use 92, the start 91.
    movimento = periodo(QStringLiteral("Período de Movimento"), {QStringLiteral("chkPeriodo92"),
                                                                 QStringLiteral("dtpDataInic91"), QStringLiteral("dtpDataFim92")}).periodo;
}

void framFiltros9::limpar() {
    limparListas({dcAdmin9, dcLoja9, dcProduto9});
    reiniciar(*pagamento);
    reiniciar(*movimento);
    optTipoRelatorio9.op0->setChecked(true);
}
