/*
 * Picks the session implementation for a connection string: an installed factory overrides
 * everything, otherwise usesLibpq decides, and driverKind and createDriver test both in the same
 * order so their answers agree.
 */
#include "platform/odbc/Driver.h"

#include "platform/odbc/ConnectionString.h"
#include "platform/odbc/OdbcDriver.h"
#include "platform/odbc/PqDriver.h"

namespace odbc {

namespace {
// Built on first call, so it is usable even during another unit's static initialization.
DriverFactory& factory() {
    static DriverFactory f;
    return f;
}
QString& factoryKind() {
    static QString k;
    return k;
}
}  // namespace

void setDriverFactory(DriverFactory f, const ConnectionKey&, const QString& kind) {
    factory() = std::move(f);
    // Tests the stored factory because f has been moved from; an empty one clears the kind.
    factoryKind() = factory() ? kind : QString();
}

QString driverKind(const QString& connectionString) {
    if (factory()) return factoryKind();
    return usesLibpq(connectionString) ? QStringLiteral("libpq") : QStringLiteral("odbc");
}

std::shared_ptr<Driver> createDriver(const QString& connectionString, const ConnectionKey& key) {
    if (factory()) return factory()();
    return usesLibpq(connectionString) ? createPqDriver(key) : createOdbcDriver(key);
}

void takeAffectedCount(ExecResult& out) {
    if (out.recordset.isOpen() && out.recordset.fieldCount() == 1 &&
        out.recordset.field(0).name.compare(QLatin1String("records_affected"), Qt::CaseInsensitive) == 0) {
        // Read before the recordset is replaced: one row holding 3 gives 3, no rows give 0, not
        // -1.
        out.affected = out.recordset.recordCount() > 0 ? qint64(out.recordset.valueAt(0, 0).toDouble()) : 0;
        out.recordset = Recordset();
    }
}

}  // namespace odbc
