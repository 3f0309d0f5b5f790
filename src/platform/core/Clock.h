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
}  // namespace Clock
