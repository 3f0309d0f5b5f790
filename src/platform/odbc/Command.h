#pragma once
// In place of an ADO Command: text, type, preparation and typed parameters read from the driver;
// it waits for its answer without a time-out, as the connection's statements do.
#include "platform/odbc/Connection.h"
#include <QList>
#include <QVariant>

namespace odbc {

enum CommandType : int { adCmdText = 1, adCmdTable = 2, adCmdStoredProc = 4, adCmdUnknown = 8 };

struct Parameter {
    ParamInfo info;
    QVariant value;   // invalid = NULL
};

class Command {
public:
    std::shared_ptr<Connection> activeConnection;
    QString commandText;
    int commandType = adCmdText;
    bool prepared = false;

    // The declared parameters of the prepared text, read from the driver on first use.
    // Prepares the statement when it has not been prepared on the active connection yet.
    QList<Parameter>& parameters();

    // Runs the text (with the parameters' values when prepared). 'affected' gets the rows
    // affected. On failure the provider errors land in the connection's list and a
    // DriverError is raised.
    Recordset execute(qint64* affected = nullptr);

    // A prepared call whose answer is read later (see PreparedStatement::send): send() returns
    // once it has gone out, finish() reads its answer and raises its failure. A command sent
    // must be finished before it runs on another connection.
    void send();
    void finish();

private:
    std::unique_ptr<PreparedStatement> stmt_;
    std::weak_ptr<Driver> preparedOn_;
    QString preparedText_;
    QList<Parameter> params_;
    bool paramsRead_ = false;
    void ensurePrepared();
    void exigirConexao() const;       // raises ADO's 3709 without an active connection
    QList<QVariant> valores() const;  // the parameters' values, in order
};

}  // namespace odbc
