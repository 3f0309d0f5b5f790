#pragma once
// The date box of every window (the layout builder's DateEdit, the periods' pickers, the
// month/year and year boxes): a date picker with its calendar and arrows that takes a date as
// people type it. Digits and separators typed into it (after a click, Tab, Ctrl+A, Home, or
// into a box that already has the focus) start a new date and fill it from the left, with or
// without the separators ("31122024", "31/12/2024", "1/6/2024"). The text typed is read as a
// whole when its last part is complete or when the box is left, never part by part against the
// date shown: a date that does not exist is refused at once with the box's sentence ("Data
// inválida.") and the box gets back the date it held before the typing. A refusal made by a
// click elsewhere is shown once that click is over, so the click does what it would have done.
#include <QDate>
#include <QDateEdit>
#include <QList>
#include <QPointer>
#include <QString>

class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

    // The sentence a typed date that does not exist (or falls outside the box's range) is
    // refused with; "Data inválida." unless a window gives its own.
    void setRefusal(const QString& sentence) { refusal_ = sentence; }
    const QString& refusal() const { return refusal_; }
    // Whether a date is being typed and not yet read.
    bool typing() const { return typing_; }

    // The date a typed text reads as in a display form of day, month and year parts ("dd/MM/yyyy",
    // "MM/yyyy", "yyyy"): parts left empty take the part of `held`; a two-digit year is in
    // 1930–2029. Invalid when the text is no date.
    static QDate read(const QString& typed, const QString& form, const QDate& held);

protected:
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    void begin();
    void showTyped();
    // Puts back the date's own text and ends the typing.
    void abandon();
    // Reads what was typed: the date taken, or the date held before given back and the refusal
    // shown (now, or once the click under way is over). False on a refusal.
    bool finish(bool byClick);
    void refuse(bool byClick);

    QString refusal_;
    QString typed_;       // the digits and separators typed since the typing began
    QDate before_;        // the date when the typing began
    bool typing_ = false;
    bool refusing_ = false;
    bool awaitingRelease_ = false;
};
