#include "forms/DateBox.h"
#include "platform/core/Format.h"

#include "platform/core/Clock.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QWheelEvent>

namespace {

struct Part {
    QChar kind;   // 'd', 'M' or 'y'
    int width;
};

// The parts of a display form ("dd/MM/yyyy": day 2, month 2, year 4) and the separator shown
// between them.
QList<Part> parts(const QString& form, QChar* separator = nullptr) {
    QList<Part> r;
    if (separator) *separator = QLatin1Char('/');
    bool separatorSeen = false;
    for (int i = 0; i < form.size();) {
        const QChar c = form[i];
        int n = 1;
        while (i + n < form.size() && form[i + n] == c) ++n;
        if (c == u'd' || c == u'M' || c == u'y') r << Part{c, n};
        else if (separator && !separatorSeen && !c.isLetter()) {
            *separator = c;
            separatorSeen = true;
        }
        i += n;
    }
    return r;
}

bool isSeparator(QChar c) { return c == u'/' || c == u'-' || c == u'.'; }

// What was typed, split into the parts it fills from the left: a digit past a full part starts
// the next one, a separator after some digits too ("1/6" is day 1, month 6).
QStringList fill(const QString& typed, const QList<Part>& ps) {
    QStringList f{QString()};
    for (QChar c : typed) {
        if (c.isDigit()) {
            if (f.last().size() >= ps.value(f.size() - 1).width) {
                if (f.size() >= ps.size()) continue;
                f << QString();
            }
            f.last() += c;
        } else if (isSeparator(c) && !f.last().isEmpty() && f.size() < ps.size()) {
            f << QString();
        }
    }
    return f;
}

}  // namespace

DateBox::DateBox(QWidget* parent) : QDateEdit(parent), refusal_(QStringLiteral("Data inválida.")) {
    setCalendarPopup(true);
    setDisplayFormat(fmt::datePattern());
    setDate(Clock::today());
    // A click on the text reaches the line edit inside, not the box.
    lineEdit()->installEventFilter(this);
}

QDate DateBox::read(const QString& typed, const QString& form, const QDate& held) {
    const QList<Part> ps = parts(form);
    const QStringList f = fill(typed, ps);
    int day = -1, month = -1, year = -1;
    bool anyDigit = false;
    for (int i = 0; i < ps.size(); ++i) {
        const QString digits = f.value(i);
        if (digits.isEmpty()) continue;
        anyDigit = true;
        const int v = digits.toInt();
        switch (ps[i].kind.unicode()) {
        case 'd': day = v; break;
        case 'M': month = v; break;
        default:
            if (digits.size() == 4) year = v;
            else if (digits.size() == 2) year = fmt::fullYear(v);
            else return {};
        }
    }
    if (!anyDigit) return {};
    const QDate base = held.isValid() ? held : QDate(2000, 1, 1);
    if (year < 0) year = base.year();
    if (month < 0) month = base.month();
    if (day < 0) {
        // A box without the day (month and year) keeps the day it held where the month has it.
        const QDate first(year, month, 1);
        day = first.isValid() ? qMin(base.day(), first.daysInMonth()) : 1;
    }
    return QDate(year, month, day);
}

void DateBox::begin() {
    before_ = date();
    typed_.clear();
    typing_ = true;
}

void DateBox::showTyped() {
    QChar sep;
    const QList<Part> ps = parts(displayFormat(), &sep);
    const QString shown = fill(typed_, ps).join(sep);
    // The picker must not read the half-typed text as a date of its own while it is typed.
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(shown);
    lineEdit()->setCursorPosition(shown.size());
}

void DateBox::abandon() {
    if (!typing_) return;
    typing_ = false;
    typed_.clear();
    setDate(date());
}

bool DateBox::finish(bool byClick) {
    if (!typing_) return true;
    typing_ = false;
    const bool anyDigit = std::any_of(typed_.begin(), typed_.end(), [](QChar c) { return c.isDigit(); });
    const QDate d = read(typed_, displayFormat(), before_);
    typed_.clear();
    if (!anyDigit) {
        setDate(before_);
        return true;
    }
    if (d.isValid() && d >= minimumDate() && d <= maximumDate()) {
        setDate(d);
        return true;
    }
    refuse(byClick);
    return false;
}

void DateBox::refuse(bool byClick) {
    // The date it held is back before the message: the box never shows a date not typed.
    setDate(before_);
    if (byClick) {
        // The click that left the box is under way: the message waits until it is over, so that
        // the button or box clicked gets the whole click.
        awaitingRelease_ = true;
        qApp->installEventFilter(this);
        return;
    }
    refusing_ = true;
    ui::MsgBox(refusal_, ui::vbOKOnly | ui::vbInformation);
    refusing_ = false;
}

bool DateBox::event(QEvent* e) {
    // Tab leaves the box with what was typed read first; a refusal keeps the focus in it.
    if (e->type() == QEvent::KeyPress && typing_) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !finish(false)) {
            e->accept();
            return true;
        }
    }
    return QDateEdit::event(e);
}

bool DateBox::focusNextPrevChild(bool next) {
    // Tab goes to the next control, never to the next part of the date.
    return QAbstractSpinBox::focusNextPrevChild(next);
}

void DateBox::focusInEvent(QFocusEvent* e) {
    QDateEdit::focusInEvent(e);
    // Back from another window or a menu in the middle of a typing: it goes on.
    if (typing_) showTyped();
}

void DateBox::focusOutEvent(QFocusEvent* e) {
    const bool away = e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
    if (typing_ && !away && !refusing_) finish(e->reason() == Qt::MouseFocusReason);
    QDateEdit::focusOutEvent(e);
    if (typing_) showTyped();
}

void DateBox::mousePressEvent(QMouseEvent* e) {
    // The calendar's button or the arrows: they act on the date the box holds.
    abandon();
    QDateEdit::mousePressEvent(e);
}

void DateBox::wheelEvent(QWheelEvent* e) {
    abandon();
    QDateEdit::wheelEvent(e);
}

bool DateBox::eventFilter(QObject* o, QEvent* e) {
    if (awaitingRelease_ && o != lineEdit() && e->type() == QEvent::MouseButtonRelease) {
        // Shown once the release has reached the control clicked.
        awaitingRelease_ = false;
        qApp->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            refusing_ = true;
            ui::MsgBox(refusal_, ui::vbOKOnly | ui::vbInformation);
            refusing_ = false;
        });
        return false;
    }
    if (o == lineEdit()) {
        // A click into the text starts a new typing and selects the day, as the picker shows
        // where the digits go; a typing under way is dropped.
        if (e->type() == QEvent::MouseButtonPress) abandon();
        if (e->type() == QEvent::MouseButtonRelease) {
            const bool handled = QDateEdit::eventFilter(o, e);
            if (hasFocus()) {
                setCurrentSectionIndex(0);
                setSelectedSection(sectionAt(0));
            }
            return handled;
        }
    }
    return QDateEdit::eventFilter(o, e);
}

void DateBox::keyPressEvent(QKeyEvent* e) {
    if (isReadOnly()) {
        QDateEdit::keyPressEvent(e);
        return;
    }
    const QString t = e->text();
    const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const bool digit = plain && t.size() == 1 && t[0].isDigit();
    const bool separator = plain && t.size() == 1 && isSeparator(t[0]);
    if (digit || separator) {
        // A separator before any digit leaves the date as it is.
        if (!typing_ && separator) {
            e->accept();
            return;
        }
        if (!typing_) begin();
        typed_ += t;
        showTyped();
        e->accept();
        // Read at once when its last part is complete.
        const QList<Part> ps = parts(displayFormat());
        const QStringList f = fill(typed_, ps);
        if (f.size() == ps.size() && f.last().size() >= ps.last().width) finish(false);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Backspace:
        if (!typing_) begin();
        else typed_.chop(1);
        showTyped();
        e->accept();
        return;
    case Qt::Key_Delete:
        if (!typing_) begin();
        typed_.clear();
        showTyped();
        e->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!finish(false)) {
            e->accept();
            return;
        }
        break;
    default:
        if (plain && !t.isEmpty() && t[0].isPrint()) {
            // Letters and other signs are no part of a date: dropped as they are typed.
            e->accept();
            return;
        }
        // Arrows, Home, End, Ctrl+A, Escape: on the date the box holds.
        abandon();
    }
    QDateEdit::keyPressEvent(e);
}
