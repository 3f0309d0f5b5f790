/*
 * Works out from a date box's display form and range which dates to type, plays each typing
 * through simulated mouse and key events, and judges the box by the date it then holds and the
 * messages returned. The pass draws up its list once, hands each typing to the caller's callback
 * as an action, and gives the returned messages to the judging function. An action may destroy the
 * box, so it is held by a guarded pointer and tested again afterwards. An invalid expected date
 * marks, from list to verdict, a typing that must be refused.
 */
#include "robot/DateTyping.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace robot {

// Each answer has to begin with "after ", since tryDateTypings cuts those six characters off with
// mid(6) to get "Ctrl+A" or "Home".
QString DateTyping::how() const {
    switch (start) {
    case Start::CtrlA: return QStringLiteral("after Ctrl+A");
    case Start::Home: return QStringLiteral("after Home");
    default: return QStringLiteral("after a click");
    }
}

QList<DateTyping> dateTypings(const QDateEdit& box) {
    const QString form = box.displayFormat();
    const bool day = form.contains(QLatin1String("dd")), month = form.contains(QLatin1String("MM"));
    const QDate june(2024, 6, 30), february(2024, 2, 15);
    struct Date {
        QDate over, typed;
    };
    // In the first and last pairs the typed day 31 does not exist in the month held before; in the
    // middle one the held day 30 does not exist in the typed February.
    QList<Date> dates{{june, QDate(2024, 12, 31)}, {june, QDate(2024, 2, 29)}, {february, QDate(2024, 1, 31)}};
    QList<DateTyping> r;
    auto inRange = [&box](const QDate& d) { return d >= box.minimumDate() && d <= box.maximumDate(); };
    for (const Date& d : dates) {
        if (!inRange(d.over) || !inRange(d.typed)) continue;
        // A box without the day keeps its day where the month has it.
        QDate taken = d.typed;
        // In an MM/yyyy box, 12/2024 over 30 June must give 30 December, while 02/2024 must give
        // 29 February, because qMin cuts the 30 to the month's length. In a yyyy box the month is
        // kept as well.
        if (!day) taken = QDate(d.typed.year(), month ? d.typed.month() : d.over.month(),
                                qMin(d.over.day(), QDate(d.typed.year(), month ? d.typed.month() : d.over.month(), 1).daysInMonth()));
        for (DateTyping::Start s : {DateTyping::Start::Click, DateTyping::Start::CtrlA, DateTyping::Start::Home})
            r << DateTyping{d.over, d.typed.toString(form), s, taken};
    }
    // A date that does not exist: the 31st of February, or the 13th month.
    if (inRange(june) && (day || month)) {
        // Gives 31/02/2024 for dd/MM/yyyy and 13/2024 for MM/yyyy; a form with the year alone gets
        // no such typing.
        const QString impossible = day ? QString(form).replace("dd", "31").replace("MM", "02").replace("yyyy", "2024")
                                       : QString(form).replace("MM", "13").replace("yyyy", "2024");
        r << DateTyping{june, impossible, DateTyping::Start::Click, {}};
    }
    return r;
}

void typeDate(QDateEdit& box, const DateTyping& t) {
    QPointer<QDateEdit> d = &box;
    d->setDate(t.over);
    if (QApplication::activeWindow() != d->window()) QApplication::setActiveWindow(d->window());
    QLineEdit* text = d->findChild<QLineEdit*>();
    QWidget* target = text ? static_cast<QWidget*>(text) : d.data();
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    if (!d) return;
    QWidget* keys = QApplication::focusWidget();
    // Keys go to the focused widget only if it is the box or lies inside it; otherwise the box
    // gets them, so that the text does not land in another field.
    if (!keys || (keys != d && !d->isAncestorOf(keys))) keys = d;
    if (t.start == DateTyping::Start::CtrlA) QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
    if (t.start == DateTyping::Start::Home) QTest::keyClick(keys, Qt::Key_Home);
    for (const QChar c : t.typed) {
        if (!d) return;
        QTest::keyClick(keys, char(c.unicode()));
    }
    if (d) QTest::keyClick(keys, Qt::Key_Tab);
}

QString dateTypingFault(const QDateEdit& box, const DateTyping& t, const QStringList& answers) {
    const QString said = answers.isEmpty() ? QStringLiteral("with no message") : "after " + answers.join("; ");
    const QString what = QStringLiteral("typed \"%1\" %2 over %3").arg(t.typed, t.how(), t.over.toString(box.displayFormat()));
    if (t.taken.isValid()) {
        // The right date is not enough: a message shown over a date that should be taken is a
        // fault too.
        if (box.date() == t.taken && answers.isEmpty()) return {};
        return QStringLiteral("%1: it shows \"%2\", %3").arg(what, box.text(), said);
    }
    // A refusal needs the old date back and at least one message, so a box that restores the date
    // silently is at fault.
    if (box.date() == t.over && !answers.isEmpty()) return {};
    return QStringLiteral("%1: it shows \"%2\" %3, where the date must be refused and the old one back")
        .arg(what, box.text(), said);
}

QString tryDateTypings(QDateEdit* box,
                       const std::function<QStringList(const QString&, const QString&, const std::function<void()>&)>& perform,
                       const std::function<bool()>& reachable,
                       const std::function<void(const QString&, const QString&)>& fail) {
    QPointer<QDateEdit> d = box;
    const QString name = box->objectName();
    int tried = 0;
    bool passed = true;
    const QList<DateTyping> typings = dateTypings(*box);
    for (const DateTyping& t : typings) {
        if (!d || !reachable() || !d) break;
        const QStringList answers =
            perform(QStringLiteral("click into %1%2, type \"%3\" and leave it (date typing over %4)")
                        .arg(name, t.start == DateTyping::Start::Click ? QString() : ", press " + t.how().mid(6), t.typed,
                             t.over.toString(d->displayFormat())),
                    t.typed, [&] { typeDate(*d, t); });
        // Leaving before the count goes up means that a box destroyed by its first typing is
        // reported as "not reached".
        if (!d) break;
        ++tried;
        QString fault = dateTypingFault(*d, t, answers);
        // The lower bound is enough here: a typing to refuse was listed only with 30 June 2024 in
        // range, so 1 June was not above the maximum.
        if (fault.isEmpty() && !t.taken.isValid() && reachable() && d && QDate(2024, 6, 1) >= d->minimumDate()) {
            // After the refusal, the next click into the box takes a date as the first one did.
            const QDate first(2024, 6, 1);
            const QString typed = first.toString(d->displayFormat());
            const QStringList again = perform("click into " + name + ", type \"" + typed + "\" after the refusal and leave it (date typing)",
                                              typed, [&] {
                                                  QLineEdit* text = d->findChild<QLineEdit*>();
                                                  QWidget* target = text ? static_cast<QWidget*>(text) : d.data();
                                                  QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
                                                  QWidget* keys = QApplication::focusWidget();
                                                  if (!keys || (keys != d && !d->isAncestorOf(keys))) keys = d;
                                                  for (const QChar c : typed) {
                                                      if (!d) return;
                                                      QTest::keyClick(keys, char(c.unicode()));
                                                  }
                                                  if (d) QTest::keyClick(keys, Qt::Key_Tab);
                                              });
            // Comparing the displayed text lets a month/year box pass with 06/2024 whatever day it
            // keeps underneath.
            if (d && (d->date().toString(d->displayFormat()) != typed || !again.isEmpty()))
                fault = QStringLiteral("after \"%1\" was refused, a click into the box and \"%2\": it shows \"%3\", %4")
                            .arg(t.typed, typed, d->text(),
                                 again.isEmpty() ? QStringLiteral("with no message") : "after " + again.join("; "));
        }
        if (fault.isEmpty()) continue;
        passed = false;
        fail(t.typed, fault);
    }
    return tried == 0 ? QStringLiteral("not reached") : passed ? QStringLiteral("pass") : QStringLiteral("fail");
}

}  // namespace robot
