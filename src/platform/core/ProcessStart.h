#pragma once
// The start of an outside program: the program and each argument handed to the operating
// system separately (never through a shell, so a blank or a quote inside a value stays inside
// it and nothing in a value can add an argument or a command), started detached and not waited
// for. Tests replace the starter to record what would run; a script of the UI installs one
// that records and starts nothing.
#include <QString>
#include <QStringList>
#include <functional>

namespace process {

struct Request {
    QString program;
    QStringList arguments;
};

// Whether the program started; 'reason' is the system's reason when it did not.
struct Outcome {
    bool started = false;
    QString reason;
};

// Starts the program detached (a window of its own, not waited for).
Outcome start(const QString& program, const QStringList& arguments);

using Starter = std::function<Outcome(const Request&)>;
void setStarter(Starter starter);   // nullptr restores the real start
// The real start, for a test that has replaced it and still wants one program to run.
Outcome startForReal(const Request& request);

}  // namespace process
