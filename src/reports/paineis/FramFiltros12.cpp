/*
 * Builds the filter panel of the instalment-sales report and puts part of it back to its defaults.
 * The constructor makes the controls through the base class's helpers and lets the break buttons
 * switch the Cross-Tab box on and off. It chooses no break itself: a successful load of frmRelat
 * ends by clearing every panel, and limpar() then picks "Por Data".
 */
#include "reports/paineis/FramFiltros12.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

FramFiltros12::FramFiltros12(QWidget* pai) : PainelRelatorio(pai, QString::fromLatin1(kNome)) {
    using namespace forms::layout;
    dcAdmin12 = admin(12);
    dcLoja12 = loja(12);
    dcProduto12 = produto(12);
    cboTipoPlano8 = plano(8);
    conciliacao12 = conciliacao(12, ListaRelatorio::StatusSemConciliados, ListaRelatorio::StatusSemConciliados,
                                ListaRelatorio::StatusSemConciliados);
    exportacao12 = exportacao(12, false);
    txtParcelas = texto(QStringLiteral("Quantidade de Parcelas:"), QStringLiteral("txtParcelas"));
    txtParcelas->setMaxLength(2);
    // Empty text passes the validator as well as one or two digits, so whoever reads the box must
    // allow for an empty value.
    txtParcelas->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), txtParcelas));
    txtParcelas->setText(QStringLiteral("0"));

    // "Cross-Tab" only means something for the break by store.
    bloco(Group(QStringLiteral("Quebra"), Row {
        Radio("OptRelVendasParcLoja", "Por Loja").bind(OptRelVendasParcLoja)
            .onClicked([this] { chkVenParcLojaEmLinha->setEnabled(true); }),
        Radio("OptRelVendasParcData", "Por Data").bind(OptRelVendasParcData)
            .onClicked([this] { chkVenParcLojaEmLinha->setEnabled(false); }),
        Check("chkVenParcLojaEmLinha", "Cross-Tab").checked().bind(chkVenParcLojaEmLinha),
    }));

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
    // click() rather than setChecked(), because the handler that disables the Cross-Tab box hangs
    // on the click; it runs even when the button is already chosen.
    OptRelVendasParcData->click();
}
