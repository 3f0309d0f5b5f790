#include "robot/CheckingDriver.h"
#include "platform/odbc/OdbcDriver.h"

namespace robot {

template <class F>
auto CheckingDriver::reported(const QString& text, const QList<QVariant>& values, F&& call, bool runs)
    -> decltype(call()) {
    try {
        auto r = call();
        if (sink_ && runs) sink_({text, values, {}, {}});
        return r;
    } catch (const odbc::DriverError& e) {
        const odbc::ProviderError first = e.errors.value(0);
        if (sink_) sink_({text, values, first.sqlState, first.description});
        throw;
    }
}

class CheckingPrepared : public odbc::PreparedStatement {
public:
    CheckingPrepared(CheckingDriver& d, std::unique_ptr<odbc::PreparedStatement> inner)
        : d_(d), inner_(std::move(inner)) {}
    QString text() const override { return inner_->text(); }
    bool isValid() const override { return inner_->isValid(); }
    int parameterCount() override {
        return d_.reported(inner_->text(), {}, [&] { return inner_->parameterCount(); }, false);
    }
    odbc::ParamInfo parameter(int index) override {
        return d_.reported(inner_->text(), {}, [&] { return inner_->parameter(index); }, false);
    }
    odbc::ExecResult execute(const QList<QVariant>& values) override {
        return d_.reported(inner_->text(), values, [&] { return inner_->execute(values); });
    }

private:
    CheckingDriver& d_;   // a connection keeps its driver while its statements live
    std::unique_ptr<odbc::PreparedStatement> inner_;
};

odbc::ExecResult CheckingDriver::execute(const QString& sql) {
    return reported(sql, {}, [&] { return inner_->execute(sql); });
}

std::unique_ptr<odbc::PreparedStatement> CheckingDriver::prepare(const QString& sql) {
    auto inner = reported(sql, {}, [&] { return inner_->prepare(sql); }, false);
    return std::make_unique<CheckingPrepared>(*this, std::move(inner));
}

CheckingDriver::Install::Install(StatementSink sink) {
    // Real ODBC sessions under the check: the program keeps and lends them as it does outside a
    // trial, so that a trial runs the sessions a user's run would.
    odbc::setDriverFactory([sink] { return std::make_shared<CheckingDriver>(odbc::createOdbcDriver(), sink); },
                           QStringLiteral("odbc"));
}

CheckingDriver::Install::~Install() { odbc::setDriverFactory(nullptr); }

}  // namespace robot
