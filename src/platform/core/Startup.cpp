#include "platform/core/Startup.h"

#include "platform/core/Clock.h"

#include <QLocale>
#include <QTimeZone>
#include <QtGlobal>
#include <ctime>

namespace startup {

void prepareProcess() {
    // The database's times carry no zone: they are wall-clock values, and the process reads and
    // writes them as such. Its local time is UTC, which has no daylight-saving gap or overlap, so
    // that 2018-11-04 00:30 stays 00:30 on a workstation in São Paulo (where that half hour never
    // happened); the clock still answers the workstation's own wall-clock time. A fixed TZ also
    // spares the C library from looking for its zone file at every conversion.
    static const QTimeZone workstation = QTimeZone::systemTimeZone();
    Clock::setWorkstationZone(workstation);
    qputenv("TZ", "UTC0");
    tzset();
    setLocale();
}

void setLocale() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

}  // namespace startup
