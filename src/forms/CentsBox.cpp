#include "forms/CentsBox.h"
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>
#include <QTimer>

namespace {
// More digits than an amount of the box can hold are not taken.
constexpr qint64 kMaxCents = 99'999'999'999'99LL;
}  // namespace

CentsBox::CentsBox(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight);
    show(0);
    // Whatever reaches the text (a paste, a drop, the window) is read again and shown as an amount.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!writing_) show(centsOf(t));
    });
}

qint64 CentsBox::centsOf(const QString& text) {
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

void CentsBox::show(qint64 cents) {
    cents_ = cents;
    writing_ = true;
    setText(value().format(AmountStyle::Regional, 2));
    writing_ = false;
    setCursorPosition(int(text().size()));
}

Amount CentsBox::value() const { return Amount::fromUnits(cents_ * (Amount::kScale / 100)); }

QString CentsBox::invariant() const { return value().format(AmountStyle::Invariant, 2); }

void CentsBox::setValue(Amount amount) { show(amount.units() / (Amount::kScale / 100)); }

void CentsBox::keyPressEvent(QKeyEvent* e) {
    // Shortcuts (select all, copy, paste) do what they do in any box.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QString t = e->text();
    // A digit or Backspace over the whole text selected (as the box's focus leaves it) starts anew.
    const qint64 antes = hasSelectedText() && selectedText() == text() ? 0 : cents_;
    if (e->key() == Qt::Key_Backspace) {
        show(antes / 10);
        return;
    }
    if (t.size() == 1 && t[0].isDigit() && t[0].unicode() < 128) {
        const qint64 novo = antes * 10 + (t[0].unicode() - '0');
        if (novo <= kMaxCents) show(novo);
        return;
    }
    // Every other character is dropped; keys without one (Tab, Enter, Escape, the arrows,
    // Ctrl+V) do what they do in any box.
    if (!t.isEmpty() && t[0].isPrint()) return;
    QLineEdit::keyPressEvent(e);
}

void CentsBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // After the click that brought the focus has placed the caret.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus()) selectAll();
    });
}
