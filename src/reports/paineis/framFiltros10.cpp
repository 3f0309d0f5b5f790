#include "reports/paineis/framFiltros10.h"
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

framFiltros10::framFiltros10(QWidget* pai) : PainelRelatorio(pai, QString::fromLatin1(kNome)) {
    dcAdmin10 = admin(10);
    dcLoja10 = loja(10);
    dcProduto10 = produto(10);
    cboTipoPlano7 = plano(7);
    conciliacao10 = conciliacao(10, ListaRelatorio::StatusSemConciliados, ListaRelatorio::StatusSemConciliados,
                                ListaRelatorio::StatusSemConciliados);
    exportacao10 = exportacao(10);
    cmbVisualizar = listaFixa(QStringLiteral("Visualizar por:"), QStringLiteral("cmbVisualizar"),
                              {QStringLiteral("Quantidade"), QStringLiteral("Valor Bruto"), QStringLiteral("Ticket Medio"),
                               QStringLiteral("Venda líquida"), QStringLiteral("Volume de Tarifa")},
                              {0, 1, 2, 3, 4});
    periodo10 = periodo(QStringLiteral("Período"), {QStringLiteral("chkPeriodo10"), QStringLiteral("dtpDataInic10"),
                                                    QStringLiteral("dtpDataFim10")}).periodo;
    optTipoRelatorio10 = tipoRelatorio(10);
    Frame14 = new QWidget(optTipoRelatorio10.frame);
    Frame14->setObjectName(QStringLiteral("Frame14"));
    auto* l = new QHBoxLayout(Frame14);
    l->setContentsMargins(0, 0, 0, 0);
    optAdmProd10_0 = new QRadioButton(QStringLiteral("Administradora"), Frame14);
    optAdmProd10_0->setObjectName(QStringLiteral("optAdmProd10(0)"));
    optAdmProd10_0->setChecked(true);
    optAdmProd_1 = new QRadioButton(QStringLiteral("Meio Pagto"), Frame14);
    optAdmProd_1->setObjectName(QStringLiteral("optAdmProd(1)"));
    l->addWidget(optAdmProd10_0);
    l->addWidget(optAdmProd_1);
    optTipoRelatorio10.frame->layout()->addWidget(Frame14);
}

void framFiltros10::carregar() { exportacao10.aplicar(); }

void framFiltros10::limpar() {
    limparListas({dcAdmin10, dcLoja10, dcProduto10, conciliacao10.dcConcMF, conciliacao10.dcConcMV, conciliacao10.dcConcMB});
    reiniciar(*periodo10);
    exportacao10.limpar();
    optTipoRelatorio10.op0->setChecked(true);
    if (Frame14->isVisibleTo(this)) optAdmProd10_0->setChecked(true);
    cmbVisualizar->setCurrentIndex(-1);
}

void framFiltros10::escolher(bool admProd) {
    Frame14->setVisible(admProd);
    cmbVisualizar->setCurrentIndex(0);
}
