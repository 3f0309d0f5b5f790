#include "reports/paineis/framFiltros0.h"
#include "platform/ui/MsgBox.h"
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

framFiltros0::framFiltros0(QWidget* pai) : PainelRelatorio(pai, QString::fromLatin1(kNome)) {
    dcAdmin0 = admin(0);
    dcLoja0 = loja(0);
    cboTipoPlano0 = plano(0, QStringLiteral("Tipo Plano :"));
    txtIntervaloValor0 = texto(QStringLiteral("Intervalo de Valor:"), QStringLiteral("txtIntervaloValor0"));

    auto* fr = new QGroupBox(QStringLiteral("Valores"), this);
    auto* l = new QHBoxLayout(fr);
    chkValores0 = new QCheckBox(fr);
    chkValores0->setObjectName(QStringLiteral("chkValores0"));
    txtValorInic0 = new QLineEdit(fr);
    txtValorInic0->setObjectName(QStringLiteral("txtValorInic0"));
    txtValorFim0 = new QLineEdit(fr);
    txtValorFim0->setObjectName(QStringLiteral("txtValorFim0"));
    l->addWidget(chkValores0);
    l->addWidget(new QLabel(QStringLiteral("de:"), fr));
    l->addWidget(txtValorInic0);
    l->addWidget(new QLabel(QStringLiteral("até:"), fr));
    l->addWidget(txtValorFim0);
    bloco(fr);
    periodo0 = periodo(QStringLiteral("Período"), {QStringLiteral("chkPeriodo0"), QStringLiteral("dtpDataInic0"),
                                                   QStringLiteral("dtpDataFim0")}).periodo;

    for (QLineEdit* t : {txtIntervaloValor0, txtValorInic0, txtValorFim0}) {
        t->setAlignment(Qt::AlignRight);
        t->installEventFilter(this);
    }
    txtValorInic0->setEnabled(false);
    txtValorFim0->setEnabled(false);
    connect(chkValores0, &QCheckBox::toggled, this, [this](bool m) {
        txtValorFim0->setEnabled(m);
        txtValorInic0->setEnabled(m);
        if (m) txtValorInic0->setFocus();
    });
    // The upper value is checked at every change of its text, not only on leaving the box.
    connect(txtValorFim0, &QLineEdit::textChanged, this, [this] { conferir(*txtValorFim0, false); });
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
