#include "platform/core/Clock.h"

namespace {
QDateTime gPinned;
qint64 gOffsetDays = 0;   // a date pinned from the environment moves with the real time of day
bool gOffset = false;
}

namespace Clock {
QDateTime now() {
    if (gPinned.isValid()) return gPinned;
    QDateTime real = QDateTime::currentDateTime();
    return gOffset ? real.addDays(gOffsetDays) : real;
}
QDate today() { return now().date(); }
void pin(const QDateTime& at) { gPinned = at; }
void unpin() {
    gPinned = QDateTime();
    gOffset = false;
}
bool pinned() { return gPinned.isValid() || gOffset; }

void pinFromEnvironment() {
    const QDate d = QDate::fromString(qEnvironmentVariable("ZEL_HOJE"), Qt::ISODate);
    if (!d.isValid()) return;
    gOffsetDays = QDate::currentDate().daysTo(d);
    gOffset = true;
}
}  // namespace Clock
