/*
 * Builds the lists, the value boxes and the period, and keeps the two range boxes enabled only
 * while chkValores0 is checked. Leaving a value box empty leads to recusar, which tells the user
 * and writes a zero. Reading an amount is a separate static step that looks at the text alone.
 */
#include "reports/paineis/framFiltros0.h"
#include "platform/ui/MsgBox.h"
#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>

framFiltros0::framFiltros0(QWidget* pai) : PainelRelatorio(pai, QString::fromLatin1(kNome)) {
    using namespace forms::layout;
    dcAdmin0 = admin(0);
    dcLoja0 = loja(0);
    cboTipoPlano0 = plano(0, QStringLiteral("Tipo Plano :"));
    txtIntervaloValor0 = caixaValor(QStringLiteral("Intervalo de Valor:"), QStringLiteral("txtIntervaloValor0"));
    // The handler captures the panel and not the boxes: their pointers are bound further down in
    // this same row and are read only when the box is toggled.
    bloco(Group(QStringLiteral("Valores"), Row {
        Check("chkValores0").bind(chkValores0).onToggled([this](bool m) {
            txtValorFim0->setEnabled(m);
            txtValorInic0->setEnabled(m);
            if (m) txtValorInic0->setFocus();
        }),
        "de:", Money("txtValorInic0").enabled(false).bind(txtValorInic0),
        "até:", Money("txtValorFim0").enabled(false).bind(txtValorFim0),
    }));
    periodo0 = periodo(QStringLiteral("Período"), {QStringLiteral("chkPeriodo0"), QStringLiteral("dtpDataInic0"),
                                                   QStringLiteral("dtpDataFim0")}).periodo;

    for (MoneyBox* t : {txtIntervaloValor0, txtValorInic0, txtValorFim0}) t->setAlignment(Qt::AlignRight);
    // Each value box is checked once, on leaving it: what is no amount by the box itself, an
    // empty box here.
    for (MoneyBox* t : {txtIntervaloValor0, txtValorInic0, txtValorFim0})
        connect(t, &MoneyBox::confirmed, this, [this, t] {
            if (t->text().isEmpty()) recusar(*t);
        });
}

void framFiltros0::limpar() {
    limparListas({dcAdmin0, dcLoja0});
    for (QLineEdit* t : {static_cast<QLineEdit*>(txtIntervaloValor0), static_cast<QLineEdit*>(txtValorInic0),
                         static_cast<QLineEdit*>(txtValorFim0)})
        t->setText(QString());
    // The plan type list is not among what is cleared.
    reiniciar(*periodo0);
    // Unchecking also disables both range boxes through the toggle handler; if it was unchecked
    // already no signal comes, and they are disabled as it is.
    chkValores0->setChecked(false);
}

// The state of the box plays no part: a disabled one still gives its amount, so chkValores0 has to
// be tested apart.
std::optional<Amount> framFiltros0::valor(const QLineEdit& caixa) { return MoneyBox::read(caixa.text()); }

void framFiltros0::recusar(QLineEdit& caixa) {
    ui::MsgBox(QStringLiteral("Você deve digitar um valor numérico!"));
    // Zero is not empty, so leaving the box again without typing passes the check.
    caixa.setText(QStringLiteral("0"));
    caixa.selectAll();
}
