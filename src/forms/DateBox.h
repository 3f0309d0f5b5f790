#pragma once
// The date box of every window (the layout builder's DateEdit, the periods' pickers): a date
// picker with its calendar that takes a date typed as digits from where the user clicks into
// it. A click into the text (the one that brings the focus, or a later one) selects the first
// section (the day), so "01062024" typed after it gives 01/06/2024, as Tab into the box does.
// A date typed that does not exist ("31022024") is refused with "Data inválida." and the box
// gets back the date it held when the user entered or clicked into it: the picker never puts in
// its place another valid date the user did not type (29/02/2024).
#include <QDate>
#include <QDateEdit>
#include <QStringList>

class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Starts following what is typed, section by section, from the section now current.
    void follow();
    // Whether every section the user typed shows what was typed; refuses the date when not.
    bool check();

    QDate before_;          // the date when the user entered the box
    QStringList typed_;     // the digits typed into each section since then
    bool following_ = false;
    bool clickedIn_ = false;
    bool refusing_ = false;
};
