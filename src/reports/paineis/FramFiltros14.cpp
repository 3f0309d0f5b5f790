/*
 * Builds the open-aging filters and keeps two number boxes in step with their arrows. The signal
 * handlers write to the partner inside semEco(), whose one flag stops the partner's handler from
 * answering. The levels box differs from the days box: typing in it moves nothing until the focus
 * leaves and eventFilter() settles the value.
 */
#include "reports/paineis/FramFiltros14.h"
#include "forms/Setas.h"
#include <QEvent>
#include <QLineEdit>
#include <QSpinBox>

FramFiltros14::FramFiltros14(QWidget* pai) : PainelRelatorio(pai, QString::fromLatin1(kNome)) {
    using namespace forms::layout;
    dcAdmin14 = admin(14);
    dcLoja14 = loja(14);
    dcProduto14 = produto(14);
    dtpDataBase14 = data(QStringLiteral("Data Base:"), QStringLiteral("dtpDataBase14"));
    optTipoAging = duasOpcoes(QStringLiteral("Aging Tipo:"), QStringLiteral("optTipoAging"), QStringLiteral("A Vencer"),
                              QStringLiteral("Vencido"));
    // A two-digit box and its arrows beside it (the number shown once, in the box), each
    // following the other.
    const auto numero = [](const char* nome, QLineEdit*& caixa, const char* setas, QSpinBox*& seta) {
        return Row { Edit(nome).bind(caixa).with([](QLineEdit& t) { t.setInputMask(QStringLiteral("00")); }),
                     Control<forms::Setas>(setas).bind(seta).with([](QSpinBox& s) { s.setRange(1, 99); }) }
            .margins(0);
    };
    bloco(Row { "Range (Dias):", numero("txtRangeDias", txtRangeDias, "UpDnEvento", UpDnEvento), st });
    bloco(Row { "Qtd. Níveis:", numero("txtQtdRange", txtQtdRange, "UpDnQtdRange", UpDnQtdRange), st });
    chkAjusteAging = caixa(QStringLiteral("chkAjusteAging"), QStringLiteral("Considerar Ajustes"), true);

    connect(txtRangeDias, &QLineEdit::textChanged, this, [this] {
        // Typing 05 puts the arrows on 5; without the guard their reply would rewrite the box as
        // 5. An emptied box puts them on 1 and stays empty.
        semEco([this] { UpDnEvento->setValue(txtRangeDias->text().trimmed().isEmpty() ? 1 : numeroInicial(txtRangeDias->text())); });
    });
    connect(UpDnEvento, &QSpinBox::valueChanged, this, [this](int v) { semEco([&] { txtRangeDias->setText(QString::number(v)); }); });
    // The arrows reach 15 while leaving the box brings it to 12.
    connect(UpDnQtdRange, &QSpinBox::valueChanged, this, [this](int v) {
        semEco([&] {
            // The arrows' own range is 1 to 99, so the narrower limit is applied here: 1 becomes 2
            // and 40 becomes 15.
            v = std::clamp(v, 2, 15);
            UpDnQtdRange->setValue(v);
            txtQtdRange->setText(QString::number(v));
        });
    });
    txtQtdRange->installEventFilter(this);
}

void FramFiltros14::semEco(const std::function<void()>& f) {
    if (sincronizando_) return;
    sincronizando_ = true;
    f();
    sincronizando_ = false;
}

void FramFiltros14::carregar() {
    // Through the text handler this already moves the arrows to 30, so the next line changes
    // nothing and emits no signal.
    txtRangeDias->setText(QStringLiteral("30"));
    UpDnEvento->setValue(30);
    txtQtdRange->setText(QStringLiteral("12"));
    semEco([this] { UpDnQtdRange->setValue(12); });
}

// The date, the choices and the two number boxes keep their values.
void FramFiltros14::limpar() { limparListas({dcAdmin14, dcLoja14, dcProduto14}); }

bool FramFiltros14::eventFilter(QObject* o, QEvent* e) {
    if (o == txtQtdRange && e->type() == QEvent::FocusOut) {
        // 20 becomes 12 and 1 becomes 2; the arrows then follow under the guard, so their handler
        // does not write the box again.
        const int v = std::clamp(numeroInicial(txtQtdRange->text()), 2, 12);
        txtQtdRange->setText(QString::number(v));
        semEco([&] { UpDnQtdRange->setValue(v); });
    }
    return PainelRelatorio::eventFilter(o, e);
}
