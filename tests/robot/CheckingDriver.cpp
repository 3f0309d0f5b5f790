#include "robot/CheckingDriver.h"
#include "support/ChaveDosTestes.h"
#include "platform/odbc/OdbcDriver.h"

namespace robot {

void CheckingDriver::depois(const QString& text, const QList<QVariant>& values, const odbc::DriverError* error) {
    if (!sink_) return;
    const odbc::ProviderError first = error ? error->errors.value(0) : odbc::ProviderError{};
    sink_({text, values, first.sqlState, first.description});
}

CheckingDriver::Install::Install(StatementSink sink) {
    // Real ODBC sessions under the check: the program keeps and lends them as it does outside a
    // trial, so that a trial runs the sessions a user's run would.
    odbc::setDriverFactory([sink] { return std::make_shared<CheckingDriver>(odbc::createOdbcDriver(database::ChaveDosTestes::conexao()), sink); },
                           database::ChaveDosTestes::conexao(), QStringLiteral("odbc"));
}

CheckingDriver::Install::~Install() { odbc::setDriverFactory(nullptr, database::ChaveDosTestes::conexao()); }

}  // namespace robot
