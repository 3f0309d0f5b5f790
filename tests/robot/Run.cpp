// The run: every window in a program of its own, a few at a time, each on its own copy of the
// demo database; what they say is gathered into one report.
#include "app/Programa.h"
#include "robot/Robot.h"
#include "shell/MDIMain.h"
#include "shell/MenuTable.h"
#include "support/Checkout.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <future>
#include <memory>

namespace robot {

QList<Window> menuWindows() {
    programa::montar();
    QList<Window> out;
    QStringList seen;
    for (const MenuTable::Item& i : MenuTable::itens()) {
        if (i.tipo != MenuTable::Tipo::Item || i.form.isEmpty() || i.desabilitado || !MenuTable::construida(i.form) ||
            seen.contains(i.form, Qt::CaseInsensitive))
            continue;
        seen << i.form;
        QString path;
        for (const MenuTable::Item* x = &i; x; x = x->pai.isEmpty() ? nullptr : MenuTable::item(x->pai))
            path = QString(x->legenda).remove(u'&') + (path.isEmpty() ? QString() : " > " + path);
        out << Window{i.form, i.controle, path};
    }
    return out;
}

namespace {

// Without a line for this long the window's program is taken as hung.
constexpr int kSilenceSeconds = 60;
// Start-up, login and closing, beyond the budget of the actions; before its first line a program
// is still logging in (a profile's login checks every option of the menu, which on a busy two-core
// machine can take a good part of a minute) and is taken as hung only after this long.
constexpr int kOverheadSeconds = 90;

struct Child {
    Window window;
    std::unique_ptr<TestDb::Fresh> db;
    std::unique_ptr<QProcess> process;
    QElapsedTimer started, lastLine;
    QByteArray pending;
    QStringList lastSteps;
    WindowResult result;
    bool ended = false;
    bool heard = false;   // a line came
    // Its copy being made, or its check and drop after the trial. Last, so that it goes first:
    // whatever ends the run waits here for the work, which uses the rest.
    std::future<void> work;
};

void readLines(Child& c) {
    c.pending += c.process->readAllStandardOutput();
    int nl;
    while ((nl = int(c.pending.indexOf('\n'))) >= 0) {
        const QByteArray line = c.pending.left(nl);
        c.pending.remove(0, nl + 1);
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        const QString t = o["t"].toString();
        if (t.isEmpty()) continue;
        c.lastLine.restart();
        c.heard = true;
        if (t == "step") {
            c.lastSteps.clear();
            for (const auto& s : o["steps"].toArray()) c.lastSteps << s.toString();
            ++c.result.actions;
        } else if (t == "system") {
            c.result.namesSystem = true;
        } else if (t == "typed") {
            c.result.typed << o["window"].toString() + u'.' + o["box"].toString();
        } else if (t == "box") {
            c.result.boxes << BoxCheck{o["window"].toString(), o["kind"].toString(), o["box"].toString(), o["result"].toString()};
        } else if (t == "writer") {
            Writer w{o["window"].toString(), o["control"].toString(), {}, {}};
            for (const auto& v : o["via"].toArray()) w.via << v.toString();
            for (const auto& v : o["tables"].toArray()) w.tables << v.toString();
            c.result.writers << w;
        } else if (t == "costs") {
            const QJsonObject cs = o["controls"].toObject();
            for (auto it = cs.begin(); it != cs.end(); ++it)
                c.result.controls.insert(it.key(), {it->toArray()[0].toInt(), it->toArray()[1].toDouble()});
        } else if (t == "problem") {
            c.result.problems << Problem::fromJson(o);
        } else if (t == "end") {
            c.ended = true;
            c.result.ending = o["ending"].toString();
            c.result.seconds = o["seconds"].toDouble();
            for (const auto& d : o["dialogs"].toArray()) c.result.dialogs << d.toString();
        }
    }
}

// The window named by the last step taken ("in frmX: ...").
QString lastWindow(const Child& c) {
    static const QRegularExpression action(QStringLiteral("^in ([^ ,:]+): "));
    for (auto s = c.lastSteps.crbegin(); s != c.lastSteps.crend(); ++s)
        if (const auto m = action.match(*s); m.hasMatch()) return m.captured(1);
    return c.window.form;
}

void finish(Child& c, const QString& ending, const QString& detail) {
    readLines(c);
    if (c.ended) return;
    c.result.ending = ending;
    c.result.seconds = c.started.elapsed() / 1000.0;
    Problem p;
    p.window = lastWindow(c);
    p.check = ending;
    p.detail = detail;
    p.steps = c.lastSteps;
    const QString last = c.lastSteps.value(c.lastSteps.size() - 1);
    p.control = last.section(": ", 1);
    c.result.problems << p;
}

}  // namespace

QList<WindowResult> tryWindows(const QList<Window>& windows, double budgetSeconds, int atOnce, const RunAs& as) {
    QList<std::shared_ptr<Child>> waiting, preparing, running, closing;
    for (const Window& w : windows) {
        auto c = std::make_shared<Child>();
        c->window = w;
        c->result.window = w.form;
        c->result.menuPath = w.menuPath;
        waiting << c;
    }
    const QList<std::shared_ptr<Child>> all = waiting;
    // A window's copy is made (and its 'before' run) while the windows before it are tried, and
    // its check and drop run after it while the next ones are: the loop never holds the running
    // programs, whose lines would fill their pipes and stop them within their budget.
    const auto ready = [](const std::future<void>& f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
    while (!waiting.isEmpty() || !preparing.isEmpty() || !running.isEmpty()) {
        while (preparing.size() < atOnce && !waiting.isEmpty()) {
            auto c = waiting.takeFirst();
            c->work = std::async(std::launch::async, [c = c.get(), &as] {
                c->db = std::make_unique<TestDb::Fresh>(as.from);
                if (as.before) as.before(c->db->name());
            });
            preparing << c;
        }
        while (running.size() < atOnce && !preparing.isEmpty() && ready(preparing.first()->work)) {
            auto c = preparing.takeFirst();
            c->work.get();   // a copy that could not be made ends the run, as it says
            c->process = std::make_unique<QProcess>();
            c->process->setProcessChannelMode(QProcess::SeparateChannels);
            c->process->setStandardErrorFile(QProcess::nullDevice());
            QStringList args{"--trial-database=" + c->db->name(), QStringLiteral("--trial-budget=%1").arg(budgetSeconds)};
            args << (c->window.menuItem.isEmpty() ? "--trial-form=" + c->window.form : "--trial-menu=" + c->window.menuItem);
            args << "--trial-user=" + as.user << "--trial-password=" + as.password << "--trial-system=" + as.system;
            args << as.arguments << c->window.arguments;
            c->process->start(QCoreApplication::applicationFilePath(), args);
            c->started.start();
            c->lastLine.start();
            running << c;
        }
        if (running.isEmpty()) {
            // Only copies on their way: wait for the first one.
            if (!preparing.isEmpty()) preparing.first()->work.wait_for(std::chrono::milliseconds(50));
            continue;
        }
        for (auto it = running.begin(); it != running.end();) {
            Child& c = **it;
            c.process->waitForReadyRead(50);
            readLines(c);
            bool done = true;
            if (c.process->state() == QProcess::NotRunning) {
                if (c.process->exitStatus() == QProcess::CrashExit)
                    finish(c, "crash", "the program ended abnormally (" + c.process->errorString() + ")");
                else if (!c.ended)
                    finish(c, "crash", QStringLiteral("the program ended with code %1 before its report").arg(c.process->exitCode()));
            } else if (c.lastLine.elapsed() > (c.heard ? kSilenceSeconds : kOverheadSeconds) * 1000 ||
                       c.started.elapsed() > (budgetSeconds + kOverheadSeconds) * 1000) {
                c.process->kill();
                c.process->waitForFinished(5000);
                finish(c, "not responding",
                       QStringLiteral("no answer for %1 s after %2").arg(c.lastLine.elapsed() / 1000).arg(c.heard ? "the last step" : "it started"));
            } else {
                done = false;
            }
            if (done) {
                auto child = *it;
                child->process.reset();
                child->work = std::async(std::launch::async, [child = child.get(), &as] {
                    if (as.after) as.after(child->result, child->db->name());
                    child->db.reset();
                });
                closing << child;
                it = running.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto& c : closing) c->work.get();
    QList<WindowResult> results;
    for (const auto& c : all) results << c->result;
    return results;
}

QString reportFile(const QString& name) {
    QDir().mkpath(pastaDeSaidaDosTestes());
    return QDir(pastaDeSaidaDosTestes()).filePath(name);
}

QString report(const QList<WindowResult>& results, double totalSeconds, double budgetSeconds,
               const std::function<QString(const Problem&)>& knownAs) {
    int actions = 0, failures = 0, findings = 0;
    for (const WindowResult& r : results) {
        actions += r.actions;
        for (const Problem& p : r.problems) (p.finding ? findings : failures) += 1;
    }
    QString out;
    out += QStringLiteral("Hostile-input trial: %1 windows, %2 actions, %3 failures, %4 findings, %5 s in all "
                          "(budget %6 s a window)\n\n")
               .arg(results.size()).arg(actions).arg(failures).arg(findings).arg(totalSeconds, 0, 'f', 1).arg(budgetSeconds);
    out += "Windows tried (actions, seconds, how the trial ended, dialogs reached):\n";
    for (const WindowResult& r : results)
        out += QStringLiteral("  %1  [%2]  %3 actions, %4 s, %5%6\n")
                   .arg(r.window, r.menuPath.isEmpty() ? QStringLiteral("test window") : r.menuPath)
                   .arg(r.actions).arg(r.seconds, 0, 'f', 1).arg(r.ending)
                   .arg(r.dialogs.isEmpty() ? QString() : "; " + r.dialogs.join(", "));
    // Where the time went: the controls whose actions took longest, a dialog's own counted with
    // the control that opened it.
    QMap<QString, ControlCost> costs;
    for (const WindowResult& r : results)
        for (auto it = r.controls.cbegin(); it != r.controls.cend(); ++it) {
            ControlCost& c = costs[it.key() + (it.key().section(u'|', 0, 0) == r.window ? QString() : " (from " + r.window + ")")];
            c.actions += it->actions;
            c.seconds += it->seconds;
        }
    QList<QPair<double, QString>> costliest;
    for (auto it = costs.cbegin(); it != costs.cend(); ++it) costliest.append({it->seconds, it.key()});
    std::sort(costliest.begin(), costliest.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (!costliest.isEmpty()) out += "\nThe controls whose actions took longest (window|control: actions, seconds):\n";
    for (const auto& [seconds, key] : costliest.mid(0, 10))
        out += QStringLiteral("  %1: %2, %3 s\n").arg(key).arg(costs[key].actions).arg(seconds, 0, 'f', 1);
    out += "\nMoney, rate and date boxes by window (what each read: pass, fail or not reached):\n";
    int boxes = 0;
    for (const WindowResult& r : results) {
        // Grouped by the window or dialog that holds them; a shared dialog once per trial.
        QMap<QString, QStringList> byWindow;
        for (const BoxCheck& b : r.boxes) byWindow[b.window] << QStringLiteral("%1 %2 %3").arg(b.kind, b.box, b.result);
        for (auto it = byWindow.cbegin(); it != byWindow.cend(); ++it) {
            out += QStringLiteral("  %1%2: %3\n").arg(it.key(), it.key() == r.window ? QString() : " (from " + r.window + ")",
                                                   it.value().join(", "));
            boxes += int(it.value().size());
        }
    }
    if (boxes == 0) out += "  none\n";
    for (const bool finding : {false, true}) {
        // A fault of a window reached from several (the main window's menu, a shared dialog) is
        // listed once, with the steps of its first trial.
        QMap<QString, QList<const Problem*>> byWindow;
        QMap<const Problem*, int> seen;
        for (const WindowResult& r : results)
            for (const Problem& p : r.problems) {
                if (p.finding != finding) continue;
                const Problem* same = nullptr;
                for (const Problem* q : byWindow.value(p.window))
                    if (q->check == p.check && q->control == p.control && q->detail == p.detail) same = q;
                if (same) ++seen[same];
                else byWindow[p.window] << &p;
            }
        if (byWindow.isEmpty()) continue;
        out += finding ? "\nFindings (listed; they do not fail the run):\n" : "\nFailures by window:\n";
        for (auto it = byWindow.cbegin(); it != byWindow.cend(); ++it) {
            out += "  " + it.key() + "\n";
            for (const Problem* p : it.value()) {
                const QString known = knownAs ? knownAs(*p) : QString();
                out += QStringLiteral("    - %1: %2").arg(p->check, p->detail);
                if (!p->control.isEmpty()) out += "; control " + p->control;
                if (!p->input.isEmpty()) out += "; input \"" + p->input.left(40) + (p->input.size() > 40 ? "…\"" : "\"");
                if (seen.value(p) > 0) out += QStringLiteral(" (seen in %1 more trials)").arg(seen.value(p));
                if (!known.isEmpty()) out += "  [known: " + known + "]";
                out += "\n";
                if (!p->statement.isEmpty()) out += "      statement: " + p->statement + "\n";
                for (int i = 0; i < p->steps.size(); ++i) out += QStringLiteral("      %1. %2\n").arg(i + 1).arg(p->steps[i]);
            }
        }
    }
    return out;
}

}  // namespace robot
