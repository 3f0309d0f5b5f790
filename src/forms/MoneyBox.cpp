#include "forms/MoneyBox.h"

#include "platform/ui/MsgBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpression>

MoneyBox::MoneyBox(QWidget* parent) : QLineEdit(parent) {
    // Connected first, so that the window's own handlers of the signal see the amount in form.
    connect(this, &QLineEdit::editingFinished, this, [this] { leave(); });
}

std::optional<Amount> MoneyBox::read(const QString& text) {
    const QString t = text.trimmed();
    // A lone "." before one or two final digits, with no ",", is the decimal point.
    static const QRegularExpression point(QStringLiteral("^[+-]?\\d+\\.\\d{1,2}$"));
    if (point.match(t).hasMatch()) return Amount::parseDecimal(t);
    // Groups of thousands start with a significant digit: "0.125" is no amount.
    static const QRegularExpression zeroGroup(QStringLiteral("^[+-]?0*\\."));
    if (zeroGroup.match(t).hasMatch()) return std::nullopt;
    return Amount::parseRegional(t);
}

bool MoneyBox::mayBecomeAmount(const QString& text) {
    static const QRegularExpression prefix(QStringLiteral("^\\s*[+-]?[\\d.]*(,\\d*)?\\s*$"));
    return prefix.match(text).hasMatch();
}

std::optional<Amount> MoneyBox::value() const { return read(text()); }

QString MoneyBox::formatted(Amount amount) const {
    return amount.format(grouping_ ? AmountStyle::Regional : AmountStyle::Plain, decimals_);
}

void MoneyBox::setValue(Amount amount) {
    setText(formatted(amount));
    before_ = text();
}

QString MoneyBox::refusal(const QString& text) const {
    if (text.trimmed().isEmpty()) return {};
    const std::optional<Amount> a = read(text);
    if (!a) return QStringLiteral("Você deve digitar um valor numérico!");
    if (a->isNegative() && !negatives_) return QStringLiteral("O valor não pode ser negativo.");
    if (a->rounded(decimals_) != *a)
        return QStringLiteral("O valor deve ter no máximo %1 casas decimais.").arg(decimals_);
    return {};
}

void MoneyBox::focusInEvent(QFocusEvent* e) {
    if (!leaving_) before_ = text();
    QLineEdit::focusInEvent(e);
}

void MoneyBox::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    const bool sign = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && t.size() == 1 &&
                      t[0].isPrint();
    if (digitsOnly_ && sign && !t[0].isDigit() && t != QLatin1String(",")) {
        if (t == QLatin1String(".")) insert(QStringLiteral(","));
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void MoneyBox::leave() {
    // The refusal's box takes the focus away: that leaving is not the user's.
    if (leaving_) return;
    leaving_ = true;
    const QString why = refusal(text());
    if (!why.isEmpty()) {
        ui::MsgBox(why, ui::vbOKOnly | ui::vbInformation);
        setText(before_);
        leaving_ = false;
        return;
    }
    if (keepsTyped_) {
        // An accepted text stays as the user typed it, the keypad's decimal point shown as the
        // regional comma ("1.5" is 1,5).
        static const QRegularExpression ponto(QStringLiteral("^(\\s*-?\\d*)\\.(\\d{1,2}\\s*)$"));
        setText(QString(text()).replace(ponto, QStringLiteral("\\1,\\2")));
    } else if (const std::optional<Amount> a = value()) {
        // The form may be longer than what was typed ("999999999,99"): never cut it.
        const QString shown = formatted(*a);
        if (shown.size() > maxLength()) setMaxLength(int(shown.size()));
        setText(shown);
    } else {
        setText(QString());
    }
    before_ = text();
    leaving_ = false;
    emit confirmed();
}

RateBox::RateBox(QWidget* parent) : MoneyBox(parent) {
    setGrouping(false);
    setNegatives(false);
}
