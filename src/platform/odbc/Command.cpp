/*
 * Runs a command's text on its connection, either directly or through a statement prepared once
 * and kept. The prepared paths first go through ensurePrepared(), which settles the statement and
 * the parameter list, and then send the values in list order. The driver calls run inside the
 * connection's guarded(), so their provider errors are listed there before they are raised.
 */
#include "platform/odbc/Command.h"

namespace odbc {

void Command::exigirConexao() const {
    if (!activeConnection)
        throw DriverError({ProviderError{3709, "08003",
            "The connection cannot be used to perform this operation. It is either closed or invalid in this context."}});
}

QList<QVariant> Command::valores() const {
    QList<QVariant> values;
    for (const auto& p : params_) values.append(p.value);
    return values;
}

void Command::ensurePrepared() {
    exigirConexao();
    Driver& d = activeConnection->driver();
    // A command is attached to whatever connection it runs on now: prepared again when that
    // connection (or its text) changed since the last preparation.
    auto held = preparedOn_.lock();
    // The weak pointer is compared as well as the text: a driver that is gone locks to null, so a
    // new one at the same address is not mistaken for it.
    if (stmt_ && held.get() == &d && stmt_->isValid() && preparedText_ == commandText) return;
    stmt_ = activeConnection->guarded([&] { return d.prepare(commandText); });
    // Reached only when prepare() succeeded; after a failure the old driver and text stay noted,
    // so the next call prepares again.
    preparedOn_ = activeConnection->driver_;
    preparedText_ = commandText;
    if (!paramsRead_ || params_.size() != stmt_->parameterCount()) {
        QList<Parameter> fresh;
        for (int i = 0; i < stmt_->parameterCount(); ++i) {
            Parameter p;
            p.info = activeConnection->guarded([&] { return stmt_->parameter(i); });
            // Values are carried over by position: with three set and a new text of two
            // parameters, the first two are kept and the third is dropped.
            if (i < params_.size()) p.value = params_[i].value;
            fresh.append(p);
        }
        params_ = fresh;
        paramsRead_ = true;
    }
}

QList<Parameter>& Command::parameters() {
    ensurePrepared();
    return params_;
}

Recordset Command::execute(qint64* affected) {
    exigirConexao();
    // A command with no parameters read and 'prepared' unset goes straight to the connection, with
    // no statement made.
    if (!prepared && params_.isEmpty()) return activeConnection->execute(commandText, affected);
    ensurePrepared();
    return activeConnection->guarded([&] {
        ExecResult r = stmt_->execute(valores());
        if (affected) *affected = r.affected;
        return r.recordset;
    });
}

void Command::send() {
    ensurePrepared();
    activeConnection->guarded([&] { stmt_->send(valores()); });
}

void Command::finish() {
    // With nothing prepared there is no answer to read, so this does nothing.
    if (!stmt_ || !activeConnection) return;
    activeConnection->guarded([&] { stmt_->finish(); });
}

}  // namespace odbc
