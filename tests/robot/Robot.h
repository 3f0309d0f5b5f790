#pragma once
// The hostile-input trial. Each window the menu opens is tried in a program of its own (so that
// a crash or a hang ends that window's trial, not the run): logged in as "Admin" on a fresh copy
// of the demo database, it types a table of hostile inputs into every box, presses every
// enabled button in tab order, double-clicks, Enters and Escapes on grids and lists, clicks
// their headers and the "Janelas" entries, and drives the dialogs those actions open the same
// way. After every action it checks the program, and tells the run what it saw as JSON lines.
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include "support/TestDb.h"

namespace robot {

// One thing seen wrong after an action.
struct Problem {
    QString window;      // the window the action was taken in
    QString check;       // crash, not responding, exception, modal left waiting, counter,
                         // statement, data, menu, no window, time budget, refused, error box
    QString control;
    QString input;       // the hostile input of the round
    QString statement;   // the statement the server refused
    QString detail;
    QStringList steps;   // to reproduce it
    bool finding = false;   // listed in the report; does not fail the run

    QJsonObject toJson() const;
    static Problem fromJson(const QJsonObject& o);
};

// The trial of one window, in the program it runs in.
struct Options {
    QString menuItem;    // the menu control that opens the window, or
    QString form;        // a window that is opened by its factory (windows of these tests)
    QString database;    // the fresh copy of the demo database to work on
    double budgetSeconds = 45;
    QString inputs;      // "canary": the canary's payloads in place of the hostile inputs; "plain":
                         // nothing typed, the window's own defaults, options changed in a second round
    QString kind;        // "sqlserver", "oracle": the program runs as on that kind (robot/Dialeto.h)
    QString user = QStringLiteral("Admin");   // who logs in
    QString password = QStringLiteral("admin123");
    QString system = QStringLiteral("Zel");   // the system ("Base") chosen at the login
    // A table of marks the database's triggers write for each row an action must not reach
    // (kMarcas): after every action the trial reads it, and a mark is a problem of that action.
    bool marks = false;
    // Keys of rows not the user's, as JSON ([{"row": what it is, "keys": [[control, value]…]}…]):
    // the trial types each into the registry window's key controls, finds it and tries its writes
    // on it, in place of the hostile inputs.
    QString keys;
    // The copy marks every row written (retrato::kEscritas): an action that sent a write or a
    // call is followed by a read of the marks, and one that wrote is told with its control.
    bool writes = false;
    // Only what can write is driven: the controls that only look (onlyLooks) are not pressed, and
    // the money, rate and date boxes are left to the menu pass.
    bool writingOnly = false;
};
// The table the marks are written to, and the argument that makes a trial read it.
inline constexpr const char* kMarcas = "zel_robo_marcas";
inline constexpr const char* kArgumentoMarcas = "--trial-marks=1";
inline constexpr const char* kArgumentoEscritas = "--trial-writes=1";
inline constexpr const char* kArgumentoSoQueGrava = "--trial-writing-only=1";

// The buttons that only look (close, help, print, clear the filters): no path of theirs, nor of a
// dialog they open, writes, so the passes that look only for writes (the fence, the read-only
// profiles) do not press them. The menu pass, which presses every button as the administrator,
// fails on one of them seen writing. 'window' is the window or dialog that holds the control.
bool onlyLooks(const QString& window, const QString& control);

// Runs one trial in this process and writes its lines on stdout.
int runTrial(const Options& o);
// The application calls this when an exception escaped an event handler.
void exceptionEscaped(const QString& what);

// ---- the run: one program per window, a few at a time, and the report.
// What one money, rate or date box of a window read: "pass", "fail" or "not reached".
struct BoxCheck {
    QString window;   // the window or dialog that holds it
    QString kind;     // money, rate, date
    QString box;
    QString result;
};

// An action that wrote: the control pressed (or box typed into), the window or dialog that holds
// it, the controls whose actions opened that dialog ("window|control", outermost first), and the
// tables written (its texts' writes and the copy's marks).
struct Writer {
    QString window, control;
    QStringList via, tables;
};
// What the actions on one control cost: how many and their seconds (a dialog's own with the
// control that opened it).
struct ControlCost {
    int actions = 0;
    double seconds = 0;
};

struct WindowResult {
    QString window;
    QString menuPath;
    int actions = 0;
    double seconds = 0;
    QString ending;        // "done", "time budget", "crash", "not responding"
    QStringList dialogs;   // dialogs reached from it
    QList<Problem> problems;
    QList<BoxCheck> boxes;
    QSet<QString> typed;   // "window.box" of every box an input was typed into
    // A statement sent by one of its actions named the system chosen at the login (a literal or a
    // value): the window does something of its own in each system.
    bool namesSystem = false;
    QList<Writer> writers;
    QMap<QString, ControlCost> controls;   // "window|control"
};

struct Window {
    QString form;
    QString menuItem;   // empty for a window opened by its factory
    QString menuPath;
    QStringList arguments;   // added to this window's program alone
};
// Every window the menu table can open: the built ones, each once.
QList<Window> menuWindows();
// Who the trials log in as, the arguments added to each trial's program (another pass's
// inputs), the database each window's copy is made from (the loaded demo when empty), and what
// is done to each window's database just before its trial and just after it (a check may add
// problems to the window's result). 'before' and 'after' run beside the trials, several at once
// (each on its own window and database).
struct RunAs {
    QString user = QStringLiteral("Admin");
    QString password = QStringLiteral("admin123");
    QString system = QStringLiteral("Zel");
    QStringList arguments;
    QString from;
    std::function<void(const QString& database)> before;
    std::function<void(WindowResult& result, const QString& database)> after;
};
QList<WindowResult> tryWindows(const QList<Window>& windows, double budgetSeconds, int atOnce, const RunAs& as = {});
// The canary's payloads: each calls the stand-in's canary if it ever leaves its literal.
const QStringList& canaryPayloads();
QString report(const QList<WindowResult>& results, double totalSeconds, double budgetSeconds,
               const std::function<QString(const Problem&)>& knownAs);
// Where a pass writes its report: the build folder's tests/ (made when missing), whatever
// folder the program was started from.
QString reportFile(const QString& name);

}  // namespace robot
