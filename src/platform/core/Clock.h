#pragma once
// The one clock of the client: every place that reads today or now asks here, so that
// tests can pin the date and time.
#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <functional>

namespace Clock {
QDateTime now();
QDate today();
void pin(const QDateTime& at);   // from now on now() answers 'at'
void unpin();
bool pinned();
// Pins the date from the ZEL_HOJE variable (YYYY-MM-DD) when it is set, keeping the time of
// day running; the demo database lives on a fixed date, and so does the client past midnight. Only a build for the demo and the tests
// does so (the CMake option ZEL_DIA_FIXO, turned on by scripts/run and scripts/test): a
// production build ignores the variable, since the login's inactivity and password-expiry
// checks follow this day and any workstation user may set a variable. True when pinned.
bool pinFromEnvironment();
// This build honours ZEL_HOJE.
bool environmentPinAllowed();
// The day was pinned from ZEL_HOJE (the main window says so in its status bar).
bool pinnedFromEnvironment();
// The workstation's own time zone: now() is the wall-clock time there. The process itself keeps
// its local time in UTC (see startup::prepareProcess), so that the zone-less times the database
// holds are never shifted or made invalid by a daylight-saving change of the workstation.
void setWorkstationZone(const QTimeZone& zone);
// Where the wall time comes from (any zone; read as an instant); empty: the system's clock.
// Tests move it.
void setWallTime(std::function<QDateTime()> source);
}  // namespace Clock
