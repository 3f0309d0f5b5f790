#include "forms/DateBox.h"

#include "platform/core/Clock.h"
#include "platform/ui/MsgBox.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>

DateBox::DateBox(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setDate(Clock::today());
    // A click on the text reaches the line edit inside, not the box.
    lineEdit()->installEventFilter(this);
}

void DateBox::follow() {
    typed_ = QStringList(sectionCount(), QString());
    following_ = true;
}

void DateBox::focusInEvent(QFocusEvent* e) {
    QDateEdit::focusInEvent(e);
    if (refusing_) return;
    before_ = date();
    follow();
    clickedIn_ = e->reason() == Qt::MouseFocusReason;
}

void DateBox::mousePressEvent(QMouseEvent* e) {
    // The calendar's button: the click shows the calendar.
    clickedIn_ = false;
    QDateEdit::mousePressEvent(e);
}

bool DateBox::eventFilter(QObject* o, QEvent* e) {
    // A click into the text selects the first section once the line edit placed its caret,
    // wherever the click fell, and what is typed next is a new date: the click that brought the
    // focus, and a later one into the box that has it (a refusal then gives back the date the box
    // held at that click, never one of an earlier typing).
    if (o == lineEdit() && e->type() == QEvent::MouseButtonRelease && (clickedIn_ || (hasFocus() && !refusing_))) {
        const bool handled = QDateEdit::eventFilter(o, e);
        if (!clickedIn_) before_ = date();
        clickedIn_ = false;
        setCurrentSectionIndex(0);
        setSelectedSection(sectionAt(0));
        follow();
        return handled;
    }
    return QDateEdit::eventFilter(o, e);
}

void DateBox::keyPressEvent(QKeyEvent* e) {
    clickedIn_ = false;
    const QString t = e->text();
    const bool digit = t.size() == 1 && t[0].isDigit();
    const bool separator = t == QLatin1String("/") || t == QLatin1String("-") || t == QLatin1String(".");
    // Everything selected (Ctrl+A), or deleted at once: what is typed next starts the date again.
    const bool todo = lineEdit()->hasSelectedText() && lineEdit()->selectedText() == lineEdit()->text();
    if (e->matches(QKeySequence::SelectAll) ||
        (todo && (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace))) {
        QDateEdit::keyPressEvent(e);
        follow();
        return;
    }
    // A date typed over the whole text selected fills it from the day on, as after a click: the
    // picker would otherwise take the first digit for the whole text and lose the sections.
    if (todo && (digit || separator)) {
        setCurrentSectionIndex(0);
        setSelectedSection(sectionAt(0));
        follow();
        if (separator) {
            e->accept();
            return;
        }
    }
    const int section = currentSectionIndex();
    // A separator typed after a section the picker already left for the next one (its digits
    // filled it) is the same step: it must not skip a section.
    if (separator && following_ && section > 0 && section < typed_.size() && typed_[section].isEmpty() &&
        !typed_[section - 1].isEmpty()) {
        e->accept();
        return;
    }
    QDateEdit::keyPressEvent(e);
    if (!digit && !separator) {
        // Arrows, deletions, letters: what follows is no longer a date typed in one go. Tab,
        // Enter and the like leave it as it is, to be checked on leaving.
        static const QList<int> moves{Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Up,   Qt::Key_Down,   Qt::Key_Left,
                                      Qt::Key_Right,     Qt::Key_Home,   Qt::Key_End,  Qt::Key_PageUp, Qt::Key_PageDown};
        if ((!t.isEmpty() && t[0].isPrint()) || moves.contains(e->key())) following_ = false;
        return;
    }
    if (!following_ || section < 0 || section >= typed_.size()) return;
    if (digit) typed_[section] += t;
    // Checked once the last section is typed whole (or on leaving): a refusal halfway would
    // leave the rest of the digits to land on the date given back.
    const int last = sectionCount() - 1;
    if (section == last && typed_[last].size() >= sectionText(sectionAt(last)).size()) check();
}

void DateBox::focusOutEvent(QFocusEvent* e) {
    if (!refusing_) check();
    QDateEdit::focusOutEvent(e);
}

bool DateBox::check() {
    if (!following_) return true;
    for (int i = 0; i < typed_.size(); ++i) {
        const QString& digits = typed_[i];
        if (digits.isEmpty()) continue;
        const Section s = sectionAt(i);
        // A year typed with fewer digits than its section is the picker's to complete.
        if (digits.size() < sectionText(s).size() && (s == YearSection)) continue;
        if (sectionText(s).toInt() == digits.toInt()) continue;
        // The date it held is back before the message: the box never shows a date not typed.
        refusing_ = true;
        setDate(before_);
        ui::MsgBox(QStringLiteral("Data inválida."), ui::vbOKOnly | ui::vbInformation);
        following_ = false;
        refusing_ = false;
        return false;
    }
    return true;
}
