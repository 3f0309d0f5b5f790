#pragma once
// The robot's date pass: the dates a user types into a date or month/year box, each after a
// click, after Ctrl+A and after Home, over a date that makes the box's old habits show (31 over
// June, 31 over February), and a date that does not exist, which must be refused with the old
// date back while the next click into the box still takes a date.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QDateEdit;

namespace robot {

struct DateTyping {
    enum class Start { Click, CtrlA, Home };
    QDate over;       // the date the box holds first
    QString typed;    // in the box's form, separators and all
    Start start = Start::Click;
    QDate taken;      // what the box must hold after it; invalid: refused, `over` kept
    QString how() const;   // "after a click", "after Ctrl+A", "after Home"
};

// The typings for a box of this display form ("dd/MM/yyyy", "MM/yyyy", "yyyy") whose dates
// fall in the box's range.
QList<DateTyping> dateTypings(const QDateEdit& box);

// Clicks into the box (then Ctrl+A or Home), types the text and leaves the box with Tab.
void typeDate(QDateEdit& box, const DateTyping& t);

// What went wrong after a typing, given what the box holds and the messages it showed; empty
// when it did what a user expects.
QString dateTypingFault(const QDateEdit& box, const DateTyping& t, const QStringList& answers);

// The whole pass over one box. `perform` runs one user action and returns the messages shown
// (the robot's checks after every action included); `reachable` says whether the box can still
// be typed into; `fail` records a fault with the typing and its detail. The box's result:
// "pass", "fail" or "not reached".
QString tryDateTypings(QDateEdit* box,
                       const std::function<QStringList(const QString& what, const QString& input,
                                                       const std::function<void()>& body)>& perform,
                       const std::function<bool()>& reachable,
                       const std::function<void(const QString& input, const QString& detail)>& fail);

}  // namespace robot
