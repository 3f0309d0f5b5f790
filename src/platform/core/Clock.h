#pragma once
// The one clock of the client: every place that reads today or now asks here, so that
// tests can pin the date and time.
#include <QDate>
#include <QDateTime>

namespace Clock {
QDateTime now();
QDate today();
void pin(const QDateTime& at);   // from now on now() answers 'at'
void unpin();
bool pinned();
// Pins the date from the ZEL_HOJE variable (YYYY-MM-DD) when it is set, keeping the time of
// day running; the demo database lives on a fixed date.
void pinFromEnvironment();
}  // namespace Clock
