/*
 * Builds the lists, the reconciliation and export groups, the period with its date choice, and two
 * layout boxes. Loading touches only the export group, while clearing goes through the groups one
 * by one.
 */
#include "reports/paineis/framFiltros2.h"
#include <QRadioButton>

framFiltros2::framFiltros2(QWidget* pai) : PainelRelatorio(pai, QString::fromLatin1(kNome)) {
    dcAdmin2 = admin(2);
    dcLoja2 = loja(2);
    dcProduto2 = produto(2);
    cboTipoPlano2 = plano(2);
    // The three reconciliation lists offer the same set of statuses here.
    conciliacao2 = conciliacao(2, ListaRelatorio::StatusSemConciliados, ListaRelatorio::StatusSemConciliados,
                               ListaRelatorio::StatusSemConciliados);
    exportacao2 = exportacao(2);
    // The full result is needed by dataContabTrans just below, so it is not reduced to its widget
    // at once.
    const Periodo p = periodo(QStringLiteral("Período"), {QStringLiteral("chkPeriodo2"), QStringLiteral("dtpDataInic2"),
                                                          QStringLiteral("dtpDataFim2")});
    periodo2 = p.periodo;
    const DuasOpcoes d = dataContabTrans(p, QStringLiteral("OptRelEstratifPorDataContab"),
                                         QStringLiteral("OptRelEstratifPorDataTrans"));
    OptRelEstratifPorDataContab = d.op0;
    OptRelEstratifPorDataTrans = d.op1;
    // One row is made first and handed to both boxes, which puts them side by side.
    const Conteudo l = linha();
    chkQuebraEstratificacao = caixa(QStringLiteral("chkQuebraEstratificacao"), QStringLiteral("Quebra Por Data"), false, l);
    chkEscondeDetalhe = caixa(QStringLiteral("chkEscondeDetalhe"), QStringLiteral("Esconde Detalhe"), false, l);
}

void framFiltros2::carregar() { exportacao2.aplicar(); }

void framFiltros2::limpar() {
    limparListas({dcAdmin2, dcLoja2, dcProduto2, conciliacao2.dcConcMF, conciliacao2.dcConcMV, conciliacao2.dcConcMB});
    reiniciar(*periodo2);
    exportacao2.limpar();
    // Clearing settles on the transaction date; the plan type and the two boxes of the last row
    // stay as the user left them.
    OptRelEstratifPorDataTrans->setChecked(true);
}
