#include "platform/core/Clock.h"
#include "platform/core/Format.h"

namespace {
QDateTime gPinned;
QDate gPinnedDay;   // a day pinned from the environment: the date stays, the time of day runs
QTimeZone gZone;   // invalid: the process's own local time
std::function<QDateTime()> gWallTime;   // empty: the system's clock

QDateTime utcNow() { return gWallTime ? gWallTime().toUTC() : QDateTime::currentDateTimeUtc(); }

// The wall-clock date and time of the workstation, as a time without a zone.
QDateTime wallClock() {
    const QDateTime there = gZone.isValid() ? utcNow().toTimeZone(gZone) : utcNow().toLocalTime();
    return QDateTime(there.date(), there.time());
}
}

namespace Clock {
QDateTime now() {
    if (gPinned.isValid()) return gPinned;
    const QDateTime real = wallClock();
    return gPinnedDay.isValid() ? QDateTime(gPinnedDay, real.time()) : real;
}
QDate today() { return now().date(); }
void pin(const QDateTime& at) { gPinned = at; }
void unpin() {
    gPinned = QDateTime();
    gPinnedDay = QDate();
}
bool pinned() { return gPinned.isValid() || gPinnedDay.isValid(); }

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
    gPinnedDay = d;
    return true;
}
bool pinnedFromEnvironment() { return gPinnedDay.isValid() && !gPinned.isValid(); }
void setWorkstationZone(const QTimeZone& zone) { gZone = zone; }
void setWallTime(std::function<QDateTime()> source) { gWallTime = std::move(source); }
}  // namespace Clock
