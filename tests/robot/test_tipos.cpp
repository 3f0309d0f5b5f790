// Every window the menu opens, as on a SQL Server base and as on an Oracle one: the connection
// strings name that kind, so that every fragment, call form and template the program writes is
// that kind's and every send kind checks it as it would go there; the stand-in runs the texts
// turned back (robot/Dialeto.h), so that the windows find rows and go on. Nothing is typed: each
// button that searches, lists, opens a detail, previews, prints or exports is pressed with the
// window's own defaults, then with its options changed. A send the program's own checks refuse,
// or an error box that no text the stand-in refused explains, fails the pass.
#include "robot/Dialeto.h"
#include "robot/Robot.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>
#include <iostream>

namespace {

constexpr double kBudget = 20;
constexpr int kAtOnce = 4;

class Tipos : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(Tipos, EveryWindowOfTheMenu) {
    const QString tipo = QString::fromLatin1(GetParam());
    const QList<robot::Window> janelas = robot::menuWindows();
    ASSERT_FALSE(janelas.isEmpty());
    robot::RunAs como;
    como.arguments = {QStringLiteral("--trial-inputs=plain"), QStringLiteral("--trial-kind=") + tipo};
    const QList<robot::WindowResult> r = robot::tryWindows(janelas, kBudget, kAtOnce, como);
    const QString relatorio = robot::report(r, 0, kBudget, {});
    QFile arquivo(robot::reportFile(QStringLiteral("robot-%1-report.txt").arg(tipo)));
    if (arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) arquivo.write(relatorio.toUtf8());
    QSet<QString> vistas;
    for (const robot::WindowResult& w : r) {
        for (const robot::Problem& p : w.problems) {
            if (p.finding || vistas.contains(p.window + p.check + p.detail)) continue;
            vistas << p.window + p.check + p.detail;
            ADD_FAILURE() << (p.window + ": " + p.check + ": " + p.detail + "\n  " + p.steps.join("\n  ")).toStdString();
        }
    }
    std::cout << "(the pass's report: " << arquivo.fileName().toStdString() << ")\n";
    EXPECT_EQ(r.size(), janelas.size());
}

INSTANTIATE_TEST_SUITE_P(Robo, Tipos, ::testing::Values("sqlserver", "oracle"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });
