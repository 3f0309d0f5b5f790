#include "platform/core/Clock.h"
#include "platform/core/Format.h"

namespace {
QDateTime gPinned;
qint64 gOffsetDays = 0;   // a date pinned from the environment moves with the real time of day
bool gOffset = false;
QTimeZone gZone;   // invalid: the process's own local time

// The wall-clock date and time of the workstation, as a time without a zone.
QDateTime wallClock() {
    if (!gZone.isValid()) return QDateTime::currentDateTime();
    const QDateTime there = QDateTime::currentDateTimeUtc().toTimeZone(gZone);
    return QDateTime(there.date(), there.time());
}
}

namespace Clock {
QDateTime now() {
    if (gPinned.isValid()) return gPinned;
    QDateTime real = wallClock();
    return gOffset ? real.addDays(gOffsetDays) : real;
}
QDate today() { return now().date(); }
void pin(const QDateTime& at) { gPinned = at; }
void unpin() {
    gPinned = QDateTime();
    gOffset = false;
}
bool pinned() { return gPinned.isValid() || gOffset; }

bool environmentPinAllowed() {
#ifdef ZEL_DIA_FIXO
    return true;
#else
    return false;
#endif
}

bool pinFromEnvironment() {
    if (!environmentPinAllowed()) return false;
    const QDate d = fmt::readDateAnyForm(qEnvironmentVariable("ZEL_HOJE"));
    if (!d.isValid()) return false;
    gOffsetDays = wallClock().date().daysTo(d);
    gOffset = true;
    return true;
}
bool pinnedFromEnvironment() { return gOffset && !gPinned.isValid(); }
void setWorkstationZone(const QTimeZone& zone) { gZone = zone; }
}  // namespace Clock
