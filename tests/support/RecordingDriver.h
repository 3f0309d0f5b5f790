#pragma once
// A driver that records what a connection sends — the texts a SQL Server or Oracle server
// would receive — and answers from a script. Install it with RecordingDriver::Install.
#include "platform/odbc/Driver.h"
#include <QMap>
#include <QStringList>
#include <functional>
#include <memory>

struct RecordedCall {
    enum Kind { Open, Execute, Prepare, ExecutePrepared, Begin, Commit, Rollback, Close } kind;
    QString text;               // connection string, SQL text or prepared text
    QList<QVariant> values;     // parameter values of a prepared execution
    int session = 0;            // which driver (physical connection) received it, from 1
};

class RecordingDriver;

// Shared by every connection opened while it is installed.
struct Recording {
    QList<RecordedCall> calls;
    // Answers a direct or prepared execution; the default answers a closed recordset.
    std::function<odbc::ExecResult(const QString& text, const QList<QVariant>& values)> answer;
    // Declared parameter types of a prepared text; the default is varchar(255) for each marker.
    std::function<QList<odbc::ParamInfo>(const QString& text)> parameters;
    // Makes open() fail with these provider errors while set.
    QList<odbc::ProviderError> failOpen;
    int opens = 0;
    int sessions = 0;
    // Makes the next executions whose text contains the key fail with these errors.
    QMap<QString, QList<odbc::ProviderError>> failOn;
    // Makes the next commit, or the next rollback, fail once with these errors.
    QList<odbc::ProviderError> failCommit;
    QList<odbc::ProviderError> failRollback;

    QStringList texts(RecordedCall::Kind kind) const;   // the texts of one kind of call, in order
    QStringList executed() const;                        // direct and prepared executions
    // The statements sent, without the template lookups, each without its blanks outside
    // quotes (withoutBlanks); with 'transactions', BEGIN, COMMIT and ROLLBACK where they came.
    QStringList sent(bool transactions = false) const;
    void clear() { calls.clear(); opens = 0; }
};

class RecordingDriver : public odbc::Driver {
public:
    explicit RecordingDriver(std::shared_ptr<Recording> r) : r_(std::move(r)), id_(++r_->sessions) {}
    void open(const QString& cs, int) override;
    void close() override;
    bool isOpen() const override { return open_; }
    void beginTransaction() override;
    void commit() override;
    void rollback() override;
    odbc::ExecResult execute(const QString& sql) override;
    std::unique_ptr<odbc::PreparedStatement> prepare(const QString& sql) override;
    QString dbmsName() const override { return "Recording"; }

    // Installs the driver for every new connection until the guard goes out of scope.
    class Install {
    public:
        Install();
        ~Install();
        std::shared_ptr<Recording> recording;
        Recording* operator->() const { return recording.get(); }
    };

private:
    std::shared_ptr<Recording> r_;
    bool open_ = false;
    unsigned generation_ = 0;
    int id_ = 0;
    void record(RecordedCall::Kind k, const QString& text, const QList<QVariant>& values = {});
    friend class RecordingPrepared;
};

// A statement text without its blanks outside quotes: the layer splits a call into its
// arguments and joins them again with its own blanks, so only values, quotes, separators and
// order are compared.
QString withoutBlanks(const QString& text);

// A recordset built from a header and rows, for scripted answers.
odbc::Recordset makeRecordset(const QStringList& fields, const QList<QVariantList>& rows);
