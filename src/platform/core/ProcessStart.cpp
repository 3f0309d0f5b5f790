/*
 * Starts an outside program detached, through a replaceable starter: start() hands the request to
 * the function setStarter() left, or to startForReal() when that is empty.
 */
#include "platform/core/ProcessStart.h"

#include <QProcess>

namespace process {
namespace {
Starter& starter() {
    static Starter s;
    return s;
}
}  // namespace

Outcome startForReal(const Request& request) {
    QProcess p;
    p.setProgram(request.program);
    p.setArguments(request.arguments);
    // The detached program finds end of file on its input.
    p.setStandardInputFile(QProcess::nullDevice());
    Outcome o;
    o.started = p.startDetached();
    if (!o.started) o.reason = p.errorString();
    return o;
}

Outcome start(const QString& program, const QStringList& arguments) {
    const Request r{program, arguments};
    return starter() ? starter()(r) : startForReal(r);
}

void setStarter(Starter s) { starter() = std::move(s); }

}  // namespace process
