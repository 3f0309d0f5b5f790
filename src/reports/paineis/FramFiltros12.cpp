#include "reports/paineis/FramFiltros12.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

FramFiltros12::FramFiltros12(QWidget* pai) : PainelRelatorio(pai, QString::fromLatin1(kNome)) {
    dcAdmin12 = admin(12);
    dcLoja12 = loja(12);
    dcProduto12 = produto(12);
    cboTipoPlano8 = plano(8);
    conciliacao12 = conciliacao(12, ListaRelatorio::StatusSemConciliados, ListaRelatorio::StatusSemConciliados,
                                ListaRelatorio::StatusSemConciliados);
    exportacao12 = exportacao(12, false);
    txtParcelas = texto(QStringLiteral("Quantidade de Parcelas:"), QStringLiteral("txtParcelas"));
    txtParcelas->setMaxLength(2);
    txtParcelas->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), txtParcelas));
    txtParcelas->setText(QStringLiteral("0"));

    auto* fr = new QGroupBox(QStringLiteral("Quebra"), this);
    auto* l = new QHBoxLayout(fr);
    OptRelVendasParcLoja = new QRadioButton(QStringLiteral("Por Loja"), fr);
    OptRelVendasParcLoja->setObjectName(QStringLiteral("OptRelVendasParcLoja"));
    OptRelVendasParcData = new QRadioButton(QStringLiteral("Por Data"), fr);
    OptRelVendasParcData->setObjectName(QStringLiteral("OptRelVendasParcData"));
    chkVenParcLojaEmLinha = new QCheckBox(QStringLiteral("Cross-Tab"), fr);
    chkVenParcLojaEmLinha->setObjectName(QStringLiteral("chkVenParcLojaEmLinha"));
    chkVenParcLojaEmLinha->setChecked(true);
    l->addWidget(OptRelVendasParcLoja);
    l->addWidget(OptRelVendasParcData);
    l->addWidget(chkVenParcLojaEmLinha);
    bloco(fr);
    connect(OptRelVendasParcData, &QRadioButton::clicked, this, [this] { chkVenParcLojaEmLinha->setEnabled(false); });
    connect(OptRelVendasParcLoja, &QRadioButton::clicked, this, [this] { chkVenParcLojaEmLinha->setEnabled(true); });

    const Periodo p = periodo(QStringLiteral("Período"), {QStringLiteral("chkPeriodo12"), QStringLiteral("dtDataIni"),
                                                          QStringLiteral("dtDataFin")},
                              QStringLiteral("MM/yyyy"));
    periodo12 = p.periodo;
    const DuasOpcoes d = dataContabTrans(p, QStringLiteral("OptRelVendasParcPorDataContab"),
                                         QStringLiteral("OptRelVendasParcPorDataTrans"));
    OptRelVendasParcPorDataContab = d.op0;
    OptRelVendasParcPorDataTrans = d.op1;
}

// The lists, the export frame and the months keep their values.
void FramFiltros12::limpar() {
    periodo12->box()->setChecked(true);
    OptRelVendasParcPorDataTrans->setChecked(true);
    OptRelVendasParcData->click();
}
