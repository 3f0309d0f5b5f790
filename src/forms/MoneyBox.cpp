#include "forms/MoneyBox.h"

#include "platform/ui/MsgBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTimer>

namespace {
// More digits than an amount of a box can hold are not taken.
constexpr qint64 kMaxCents = 99'999'999'999'99LL;
}  // namespace

MoneyBox::MoneyBox(QWidget* parent) : MoneyBox(Mode::Money, parent) {}

MoneyBox::MoneyBox(Mode mode, QWidget* parent) : QLineEdit(parent) {
    // Connected first, so that the window's own handlers of the signal see the amount in form.
    connect(this, &QLineEdit::editingFinished, this, [this] { leave(); });
    // Whatever reaches a Cents box's text (a paste, a drop, the window) is read again and shown
    // as an amount.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (mode_ == Mode::Cents && !writing_) showCents(centsOf(t));
    });
    setMode(mode);
}

void MoneyBox::setMode(Mode mode) {
    mode_ = mode;
    grouping_ = mode == Mode::Money || mode == Mode::Cents;
    negatives_ = mode == Mode::Money;
    if (mode == Mode::Cents) {
        decimals_ = 2;
        setAlignment(Qt::AlignRight);
        showCents(centsOf(text()));
    }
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

qint64 MoneyBox::centsAfterKey(qint64 cents, QChar key) {
    if (key == u'\b') return cents / 10;
    if (!key.isDigit() || key.unicode() >= 128) return cents;
    const qint64 next = cents * 10 + (key.unicode() - '0');
    return next <= kMaxCents ? next : cents;
}

qint64 MoneyBox::centsOf(const QString& text) {
    // A number in the regional form: digits in groups of three after the first, or plain digits,
    // then an optional "," and digits.
    static const QRegularExpression numero(QStringLiteral("^\\s*(\\d{1,3}(\\.\\d{3})+|\\d*)(,\\d*)?\\s*$"));
    const QString t = text.trimmed();
    if (t.isEmpty() || !numero.match(t).hasMatch() || t == u",") return 0;
    QString digitos = t;
    digitos.remove(u',').remove(u'.');
    // The number read, divided by 100: its digits are the cents.
    while (digitos.size() > 1 && digitos.startsWith(u'0')) digitos.remove(0, 1);
    bool ok = false;
    const qint64 c = digitos.toLongLong(&ok);
    return ok && c <= kMaxCents ? c : 0;
}

QString MoneyBox::centsText(qint64 cents) {
    return Amount::fromUnits(cents * (Amount::kScale / 100)).format(AmountStyle::Regional, 2);
}

std::optional<Amount> MoneyBox::value() const {
    if (mode_ == Mode::Cents) return Amount::fromUnits(cents_ * (Amount::kScale / 100));
    return read(text());
}

QString MoneyBox::formatted(Amount amount) const {
    return amount.format(grouping_ ? AmountStyle::Regional : AmountStyle::Plain, decimals_);
}

void MoneyBox::setValue(Amount amount) {
    if (mode_ == Mode::Cents) showCents(amount.units() / (Amount::kScale / 100));
    else setText(formatted(amount));
    before_ = text();
}

void MoneyBox::showCents(qint64 cents) {
    cents_ = cents;
    writing_ = true;
    setText(centsText(cents));
    writing_ = false;
    setCursorPosition(int(text().size()));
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
    if (mode_ == Mode::Cents) {
        // After the click that brought the focus has placed the caret.
        QTimer::singleShot(0, this, [this] {
            if (hasFocus()) selectAll();
        });
    }
}

bool MoneyBox::keyOfCents(QKeyEvent* e) {
    const QString t = e->text();
    // A digit or Backspace over the whole text selected (as the focus leaves it) starts anew.
    const qint64 from = hasSelectedText() && selectedText() == text() ? 0 : cents_;
    if (e->key() == Qt::Key_Backspace) {
        showCents(centsAfterKey(from, u'\b'));
        return true;
    }
    if (t.size() == 1 && t[0].isDigit() && t[0].unicode() < 128) {
        const qint64 next = centsAfterKey(from, t[0]);
        // From nothing every digit is taken; past the largest amount none is.
        if (next != from || from == 0) showCents(next);
        return true;
    }
    // Every other character is dropped; keys without one (Tab, Enter, Escape, the arrows)
    // do what they do in any box.
    return !t.isEmpty() && t[0].isPrint();
}

void MoneyBox::keyPressEvent(QKeyEvent* e) {
    // Shortcuts (select all, copy, paste) do what they do in any box.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QString t = e->text();
    if (mode_ == Mode::Cents && keyOfCents(e)) {
        e->accept();
        return;
    }
    if (mode_ == Mode::Digits && t.size() == 1 && t[0].isPrint() && !t[0].isDigit() && t != QLatin1String(",")) {
        if (t == QLatin1String(".")) insert(QStringLiteral(","));
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void MoneyBox::leave() {
    // A Cents box always shows an amount in its form.
    if (mode_ == Mode::Cents) {
        before_ = text();
        emit confirmed();
        return;
    }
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
