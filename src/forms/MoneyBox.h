#pragma once
// The box of an amount the user types: every amount box of every window is one, so that a typed
// amount reads the same everywhere and never turns into another. Its mode says what it takes:
//
//   Money   an amount in the regional form ("1.234,56"), negatives allowed unless refused;
//   Rate    a percentage: no thousands groups, no negatives ("1234,56");
//   Digits  a money box that takes only what an amount is written with, as it is typed: digits
//           and "," pass, a "." becomes ",", every other sign (letters, "-") is discarded;
//   Cents   a unit value typed as digits that fill the amount from the right, the last two being
//           the cents: from "0,00", typing 5, 7 and 3 shows 0,05, 0,57 and 5,73; Backspace takes
//           the last digit off again, every other sign is discarded. Any text the box receives
//           otherwise (pasted, or set by the window) is read as a number in the regional form
//           with its "," removed, divided by 100 ("1.234,56" shows unchanged; a text that is no
//           number shows "0,00"). The box always shows an amount, with the caret at its end, and
//           selects its whole text when it takes the focus, so digits typed then start anew.
//
// How a text reads in the other modes (MoneyBox::read):
//   - the regional form: "1.234,56", "1234,56", "1234", ",5", "-10" ("." only between groups
//     of three digits, "," before the decimals);
//   - a "." followed by one or two digits at the end of a text with no ",", and no other ".",
//     is the decimal point (the key of the numeric keypad): "1234.56" is 1234,56 and "0.5" is
//     0,50. Three digits after a lone "." are a group of thousands ("1.234" is 1234), as the
//     regional form says;
//   - anything else is no amount ("1,234.56", "1.23.4", "12.3456", "abc").
//
// On leaving the box (or Enter), an amount is shown in the box's form ("1.234,56"); an empty
// box stays empty. A text that is no amount, an amount with more decimals than the box shows
// (it would show another amount) and a negative amount in a box that takes none are refused
// with a message, and the box gets back what it held when the user entered it. Nothing is
// dropped or rewritten while the user types (but for the Digits and Cents modes' own keys).
//
// A window adds its own rules on top: what an empty box means, a check of the amount against
// others; it connects them to confirmed(), which follows the box's own handling.
#include "platform/core/Amount.h"
#include <QLineEdit>
#include <optional>

class MoneyBox : public QLineEdit {
    Q_OBJECT
public:
    enum class Mode { Money, Rate, Digits, Cents };

    explicit MoneyBox(QWidget* parent = nullptr);
    explicit MoneyBox(Mode mode, QWidget* parent = nullptr);

    // The amount a typed text reads as; nothing for an empty text or one that is no amount.
    static std::optional<Amount> read(const QString& text);
    // Whether typing more could still make the text an amount ("", "-", "1.", "1.234,").
    static bool mayBecomeAmount(const QString& text);

    // Whole cents typed as digits that enter from the right, the same in a Cents box and in the
    // grids of rates: a digit is appended, Backspace takes the last one off, any other key
    // changes nothing; a digit that would pass the largest amount a box holds is not taken.
    static qint64 centsAfterKey(qint64 cents, QChar key);
    // The cents a text stands for, read as a Cents box reads any text it receives (0 for one
    // that is no number), and the cents shown in the box's form ("1.234,56").
    static qint64 centsOf(const QString& text);
    static QString centsText(qint64 cents);

    Mode mode() const { return mode_; }
    void setMode(Mode mode);

    // The amount the box holds now; nothing when it is empty or holds no amount.
    std::optional<Amount> value() const;
    // Shows an amount in the box's form; it becomes what a refusal gives back.
    void setValue(Amount amount);
    // The amount in the box's form.
    QString formatted(Amount amount) const;

    // The box's form beyond its mode: decimals shown (2), negatives.
    void setDecimals(int decimals) { decimals_ = decimals; }
    void setNegatives(bool allowed) { negatives_ = allowed; }
    // A box that keeps the text as the user typed it on leaving ("1,5" stays "1,5"): a rate
    // read as typed. What is no amount is still refused.
    void setKeepsTyped(bool on) { keepsTyped_ = on; }
    int decimals() const { return decimals_; }
    bool negatives() const { return negatives_; }

    // Why a text is refused on leaving; empty when it is taken (an empty text is taken).
    QString refusal(const QString& text) const;

signals:
    // The user left the box (or pressed Enter) and it shows an amount in its form, or nothing.
    // Not emitted after a refusal.
    void confirmed();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void leave();
    void showCents(qint64 cents);
    bool keyOfCents(QKeyEvent* e);

    Mode mode_ = Mode::Money;
    int decimals_ = 2;
    bool grouping_ = true;
    bool negatives_ = true;
    bool keepsTyped_ = false;
    bool leaving_ = false;
    bool writing_ = false;
    qint64 cents_ = 0;
    QString before_;   // the text when the user entered the box
};

// A percentage typed by the user (an anticipation rate): a money box in the Rate mode, for the
// layout builder's Rate(...).
class RateBox : public MoneyBox {
    Q_OBJECT
public:
    explicit RateBox(QWidget* parent = nullptr) : MoneyBox(Mode::Rate, parent) {}
};
