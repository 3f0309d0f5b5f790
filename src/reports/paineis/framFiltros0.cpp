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
    txtIntervaloValor0 = texto(QStringLiteral("Intervalo de Valor:"), QStringLiteral("txtIntervaloValor0"));
    bloco(Group(QStringLiteral("Valores"), Row {
        Check("chkValores0").bind(chkValores0).onToggled([this](bool m) {
            txtValorFim0->setEnabled(m);
            txtValorInic0->setEnabled(m);
            if (m) txtValorInic0->setFocus();
        }),
        "de:", Edit("txtValorInic0").enabled(false).bind(txtValorInic0),
        "até:", Edit("txtValorFim0").enabled(false).bind(txtValorFim0)
                    // The upper value is checked at every change of its text, not only on leaving the box.
                    .onTextChanged([this](const QString&) { conferir(*txtValorFim0, false); }),
    }));
    periodo0 = periodo(QStringLiteral("Período"), {QStringLiteral("chkPeriodo0"), QStringLiteral("dtpDataInic0"),
                                                   QStringLiteral("dtpDataFim0")}).periodo;

    for (QLineEdit* t : {txtIntervaloValor0, txtValorInic0, txtValorFim0}) {
        t->setAlignment(Qt::AlignRight);
        t->installEventFilter(this);
    }
}

void framFiltros0::limpar() {
    limparListas({dcAdmin0, dcLoja0});
    for (QLineEdit* t : {txtIntervaloValor0, txtValorInic0, txtValorFim0}) t->setText(QString());
    reiniciar(*periodo0);
    chkValores0->setChecked(false);
}

std::optional<Amount> framFiltros0::valor(const QLineEdit& caixa) {
    const QString t = caixa.text().trimmed();
    if (t.isEmpty()) return std::nullopt;
    for (const QString& fim : {QString(), QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("000")})
        if (auto a = Amount::parseRegional(t + fim)) return a;
    return std::nullopt;
}

void framFiltros0::conferir(QLineEdit& caixa, bool reescrever) {
    if (const auto a = valor(caixa)) {
        if (reescrever) caixa.setText(a->format(AmountStyle::Regional));
        return;
    }
    ui::MsgBox(QStringLiteral("Você deve digitar um valor numérico!"));
    caixa.setText(QStringLiteral("0"));
}

bool framFiltros0::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut)
        for (QLineEdit* t : {txtIntervaloValor0, txtValorInic0, txtValorFim0})
            if (o == t) conferir(*t, true);
    return PainelRelatorio::eventFilter(o, e);
}
