#pragma once
// A driver that wraps the real one and reports every statement sent, with the server's
// SQLSTATE when it failed, so that the trial can tell the database's own refusals from
// statements that typed input broke.
#include "support/DriverRepassador.h"
#include <functional>

namespace robot {

struct Statement {
    QString text;
    QList<QVariant> values;   // of a prepared execution
    QString sqlState;         // empty when it succeeded
    QString message;
};

using StatementSink = std::function<void(const Statement&)>;

class CheckingDriver : public DriverRepassador {
public:
    CheckingDriver(std::shared_ptr<odbc::Driver> inner, StatementSink sink)
        : DriverRepassador(std::move(inner)), sink_(std::move(sink)) {}

    // Every new connection gets the real driver wrapped, until the guard goes out of scope.
    class Install {
    public:
        explicit Install(StatementSink sink);
        ~Install();
    };

protected:
    void depois(const QString& text, const QList<QVariant>& values, const odbc::DriverError* error) override;

private:
    StatementSink sink_;
};

}  // namespace robot
