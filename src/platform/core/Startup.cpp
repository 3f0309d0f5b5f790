#include "platform/core/Startup.h"

#include <QLocale>
#include <QtGlobal>
#include <ctime>

namespace startup {

void prepareProcess() {
    if (!qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", ":/etc/localtime");
        tzset();
    }
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

}  // namespace startup
