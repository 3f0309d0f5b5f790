#pragma once
// The one clock of the client: every place that reads today or now asks here, so that
// tests can pin the date and time.
#include <QDate>
#include <QDateTime>
#include <QTimeZone>

namespace Clock {
QDateTime now();
QDate today();
void pin(const QDateTime& at);   // from now on now() answers 'at'
void unpin();
bool pinned();
// Pins the date from the ZEL_HOJE variable (YYYY-MM-DD) when it is set, keeping the time of
// day running; the demo database lives on a fixed date.
void pinFromEnvironment();
// The workstation's own time zone: now() is the wall-clock time there. The process itself keeps
// its local time in UTC (see startup::prepareProcess), so that the zone-less times the database
// holds are never shifted or made invalid by a daylight-saving change of the workstation.
void setWorkstationZone(const QTimeZone& zone);
}  // namespace Clock
