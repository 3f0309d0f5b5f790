/*
 * Builds the filters shared by three reports and adapts them to the one chosen. The constructor
 * lays out the controls, carregar applies the export filter, escolher shows or hides the extra
 * frame, and limpar takes that visibility into account.
 */
#include "reports/paineis/framFiltros10.h"
#include <QComboBox>
#include <QRadioButton>

framFiltros10::framFiltros10(QWidget* pai) : PainelRelatorio(pai, QString::fromLatin1(kNome)) {
    using namespace forms::layout;
    dcAdmin10 = admin(10);
    dcLoja10 = loja(10);
    dcProduto10 = produto(10);
    // The plan list is numbered 7, not 10; the parameter table of these reports looks it up as
    // cboTipoPlano(7).
    cboTipoPlano7 = plano(7);
    conciliacao10 = conciliacao(10, ListaRelatorio::StatusSemConciliados, ListaRelatorio::StatusSemConciliados,
                                ListaRelatorio::StatusSemConciliados);
    exportacao10 = exportacao(10);
    // The values 0 to 4 follow the order of the texts, so position and value agree: "Ticket Medio"
    // is 2 in both. Reordering the texts changes the position sent as TIPO_DADOS.
    cmbVisualizar = listaFixa(QStringLiteral("Visualizar por:"), QStringLiteral("cmbVisualizar"),
                              {QStringLiteral("Quantidade"), QStringLiteral("Valor Bruto"), QStringLiteral("Ticket Medio"),
                               QStringLiteral("Venda líquida"), QStringLiteral("Volume de Tarifa")},
                              {0, 1, 2, 3, 4});
    periodo10 = periodo(QStringLiteral("Período"), {QStringLiteral("chkPeriodo10"), QStringLiteral("dtpDataInic10"),
                                                    QStringLiteral("dtpDataFim10")}).periodo;
    // This has to come before the frame below, which is added to the content this pair returns.
    optTipoRelatorio10 = tipoRelatorio(10);
    // Beside the report type, in a frame of its own so that its options exclude only each other.
    optTipoRelatorio10.conteudo->add(Frame("Frame14").bind(Frame14).holding(Row {
        Radio("optAdmProd10(0)", "Administradora").checked().bind(optAdmProd10_0),
        Radio("optAdmProd(1)", "Meio Pagto").bind(optAdmProd_1),
    }.margins(0)));
}

void framFiltros10::carregar() { exportacao10.aplicar(); }

void framFiltros10::limpar() {
    limparListas({dcAdmin10, dcLoja10, dcProduto10, conciliacao10.dcConcMF, conciliacao10.dcConcMV, conciliacao10.dcConcMB});
    reiniciar(*periodo10);
    exportacao10.limpar();
    optTipoRelatorio10.op0->setChecked(true);
    // isVisibleTo asks whether the frame would show once the panel does, so it also works while
    // the panel itself is hidden, when isVisible would be false.
    if (Frame14->isVisibleTo(this)) optAdmProd10_0->setChecked(true);
    // Clearing leaves nothing chosen here, whereas escolher selects the first entry.
    cmbVisualizar->setCurrentIndex(-1);
}

// Hiding the frame does not alter which of its options is checked.
void framFiltros10::escolher(bool admProd) {
    Frame14->setVisible(admProd);
    cmbVisualizar->setCurrentIndex(0);
}
