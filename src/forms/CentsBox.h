#pragma once
// The box of a unit value typed as digits that fill the amount from the right, the last two
// being the cents: from "0,00", typing 5, 7 and 3 shows 0,05, 0,57 and 5,73; Backspace takes
// the last digit off again. Only digits and Backspace are taken from the keyboard. Any text the
// box receives otherwise (pasted, or set by the window) is read as the registry
// reads it: a number in the regional form with its "," removed, divided by 100, so "1.234,56"
// shows unchanged and a text that is no number shows "0,00". The box always shows an amount
// ("#,##0.00": thousands dot, decimal comma) with the caret at its end.
#include "platform/core/Amount.h"
#include <QLineEdit>

class CentsBox : public QLineEdit {
    Q_OBJECT
public:
    explicit CentsBox(QWidget* parent = nullptr);

    // The amount shown, and that amount as a statement takes it ("1234.56").
    Amount value() const;
    QString invariant() const;
    // Shows an amount (a value read from the database).
    void setValue(Amount amount);
    // The cents the box would show for a text it receives.
    static qint64 centsOf(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // The box selects its whole text when it takes the focus: digits typed then start anew.
    void focusInEvent(QFocusEvent* e) override;

private:
    void show(qint64 cents);
    qint64 cents_ = 0;
    bool writing_ = false;
};
