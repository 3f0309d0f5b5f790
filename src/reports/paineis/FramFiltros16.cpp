/*
 * Builds a filter panel with two separate periods, one of movement and one of payment, beside its
 * lists, and clears only part of it. The loaded lists are filled later by frmRelat, while the
 * reconciliation types are fixed here.
 */
#include "reports/paineis/FramFiltros16.h"
#include "platform/core/Format.h"
#include <QComboBox>

FramFiltros16::FramFiltros16(QWidget* pai) : PainelRelatorio(pai, QString::fromLatin1(kNome)) {
    dcAdmin16 = admin(16);
    dcLoja16 = loja(16);
    dcJustificativa = lista(ListaRelatorio::Justificativa, QStringLiteral("Justificativa:"), QStringLiteral("dcJustificativa"));
    // The five entries are all given the same number, 0, so only their position or text tells them
    // apart; reordering them changes what a position means.
    cboTipoConciliacao = listaFixa(QStringLiteral("Tipo de Conciliação"), QStringLiteral("cboTipoConciliacao"),
                                   {QStringLiteral("Movimento de Vendas"), QStringLiteral("Movimento Financeiro"),
                                    QStringLiteral("Movimento do Banco"), QStringLiteral("Evento Futuro"),
                                    QStringLiteral("Loja com TEF")},
                                   {0, 0, 0, 0, 0});
    movimento = periodo(QStringLiteral("Período de Movimento"), {QStringLiteral("chkPeriodo16"), QStringLiteral("dtpDataInic12"),
                                                                 QStringLiteral("dtpDataFim12")},
                        fmt::datePattern(), PeriodWidget::BoxWithoutRule).periodo;
    pagamento = periodo(QStringLiteral("Período de Pagamento"), {QStringLiteral("chkPeriodo18"), QStringLiteral("dtpDataInic14"),
                                                                 QStringLiteral("dtpDataFim14")},
                        fmt::datePattern(), PeriodWidget::BoxWithoutRule).periodo;
    chkAjustes16 = caixa(QStringLiteral("chkAjustes16"), QStringLiteral("Considerar Ajustes"), true);
}

// The payment period keeps its dates and its box.
void FramFiltros16::limpar() {
    // The reconciliation type and the adjustments box are not reset either.
    limparListas({dcAdmin16, dcLoja16, dcJustificativa});
    reiniciar(*movimento);
}
