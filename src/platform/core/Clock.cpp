#include "platform/core/Clock.h"

namespace {
QDateTime gPinned;
}

namespace Clock {
QDateTime now() { return gPinned.isValid() ? gPinned : QDateTime::currentDateTime(); }
QDate today() { return now().date(); }
void pin(const QDateTime& at) { gPinned = at; }
void unpin() { gPinned = QDateTime(); }
bool pinned() { return gPinned.isValid(); }
}  // namespace Clock
