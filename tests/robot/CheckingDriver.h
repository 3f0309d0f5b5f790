#pragma once
// A driver that wraps the real one and reports every statement sent, with the server's
// SQLSTATE when it failed, so that the trial can tell the database's own refusals from
// statements that typed input broke.
#include "platform/odbc/Driver.h"
#include <functional>

namespace robot {

struct Statement {
    QString text;
    QList<QVariant> values;   // of a prepared execution
    QString sqlState;         // empty when it succeeded
    QString message;
};

using StatementSink = std::function<void(const Statement&)>;

class CheckingDriver : public odbc::Driver {
public:
    CheckingDriver(std::shared_ptr<odbc::Driver> inner, StatementSink sink)
        : inner_(std::move(inner)), sink_(std::move(sink)) {}
    void open(const QString& cs, int timeout) override { inner_->open(cs, timeout); }
    void close() override { inner_->close(); }
    bool isOpen() const override { return inner_->isOpen(); }
    void beginTransaction() override { inner_->beginTransaction(); }
    void commit() override { inner_->commit(); }
    void rollback() override { inner_->rollback(); }
    odbc::ExecResult execute(const QString& sql) override;
    std::unique_ptr<odbc::PreparedStatement> prepare(const QString& sql) override;
    QString dbmsName() const override { return inner_->dbmsName(); }

    // Every new connection gets the real driver wrapped, until the guard goes out of scope.
    class Install {
    public:
        explicit Install(StatementSink sink);
        ~Install();
    };

private:
    friend class CheckingPrepared;
    // Runs a call, reporting its failure to the sink, and its success when it ran the statement.
    template <class F>
    auto reported(const QString& text, const QList<QVariant>& values, F&& call, bool runs = true) -> decltype(call());
    std::shared_ptr<odbc::Driver> inner_;
    StatementSink sink_;
};

}  // namespace robot
