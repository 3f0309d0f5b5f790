/*
 * Builds the lists, the period and the choice between two dates that goes with it, then clears
 * only part of them.
 */
#include "reports/paineis/framFiltros1.h"
#include <QComboBox>

framFiltros1::framFiltros1(QWidget* pai) : PainelRelatorio(pai, QString::fromLatin1(kNome)) {
    dcAdmin1 = admin(1);
    dcLoja1 = loja(1);
    dcProduto1 = produto(1);
    dcConcMV1 = lista(ListaRelatorio::Status, QStringLiteral("Movimento de Vendas (MV):"), QStringLiteral("dcConcMV1"));
    cboTipoPlano1 = plano(1);
    // The whole result is kept in a local because dataContabTrans needs it to place its two
    // options; the panel itself stores only the widget.
    const Periodo p = periodo(QStringLiteral("Período"), {QStringLiteral("chkPeriodo1"), QStringLiteral("dtpDataInic1"),
                                                          QStringLiteral("dtpDataFim1")});
    periodo1 = p.periodo;
    const DuasOpcoes d = dataContabTrans(p, QStringLiteral("OptRelSinteticoPorDataContab"),
                                         QStringLiteral("OptRelSinteticoPorDataTrans"));
    OptRelSinteticoPorDataContab = d.op0;
    OptRelSinteticoPorDataTrans = d.op1;
}

// The status list, the plan type and the chosen date option keep their values here.
void framFiltros1::limpar() {
    limparListas({dcAdmin1, dcLoja1, dcProduto1});
    reiniciar(*periodo1);
}
