// The canary over every window. Each window the menu opens is tried on a copy of the hostile
// data set (a payload in every stored text the client may read back into a statement, a user
// whose very name is one), logged in as that user, with the same payloads typed into every box
// and every action pressed. A payload that leaves its literal calls the stand-in's canary, which
// leaves a row behind: after the pass no copy may hold one.
#include "platform/odbc/Connection.h"
#include "support/ChaveDosTestes.h"
#include "platform/odbc/Recordset.h"
#include "robot/Robot.h"
#include "support/Checkout.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <iostream>

namespace robot {

const QStringList& canaryPayloads() {
    // A closing apostrophe in an expression, in a comparison, before a stacked statement; a
    // closing parenthesis; a bare number; a comment inside.
    static const QStringList t = {
        "'||zel_canario()||'",        "' OR zel_canario()>'",       "';SELECT zel_canario()--",
        "');SELECT zel_canario()--",  "0;SELECT zel_canario()--",   "'/**/||zel_canario()||'",
        "0) OR zel_canario()>'' --",  "01','02');SELECT zel_canario()--",
    };
    return t;
}

}  // namespace robot

namespace {

// Seconds of actions a window may take in this pass.
constexpr double kBudget = 25;
constexpr int kAtOnce = 4;
// The user of the hostile data set: the administrators' profile, every administrator and top store.
const QString kUsuario = QStringLiteral("'||zel_canario()||'");

// The demo with the hostile data set's files run on it in order, as "scripts/db load hostile" does.
std::unique_ptr<TestDb::Fresh> baseHostil() {
    auto db = std::make_unique<TestDb::Fresh>();
    const QDir pasta(pastaDoCheckout() + "/db/hostile");
    for (const QString& f : pasta.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
        QProcess p;
        p.start("/usr/lib/postgresql/15/bin/psql",
                {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", qEnvironmentVariable("CONCIL_PG_SOCKET"), "-p",
                 qEnvironmentVariable("CONCIL_PG_PORT"), "-U", "postgres", "-d", db->name(), "-f", pasta.filePath(f)});
        p.waitForFinished(-1);
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            ADD_FAILURE() << f.toStdString() << ": " << p.readAllStandardError().toStdString();
            return nullptr;
        }
    }
    return db;
}

odbc::Recordset ler(const QString& database, const QString& sql) {
    odbc::Connection c{database::ChaveDosTestes::conexao()};
    c.open(TestDb::connectionString("zel_dados", database));
    return c.execute(sql);
}

// Each row the canary left in a window's copy is a failure of that window, with the statement
// that called it.
void canarioDaJanela(robot::WindowResult& r, const QString& db) {
    odbc::Recordset rs = ler(db, "SELECT Login, Comando FROM zel_canario ORDER BY Id");
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        robot::Problem p;
        p.window = r.window;
        p.check = "canary";
        p.statement = rs.text("Comando");
        p.detail = "a stored or typed value left its literal and called the canary (login " + rs.text("Login") + ")";
        r.problems << p;
    }
}

// The windows of a system's results whose statements named the system: those the next system's
// drive needs, as every other statement is the same text over the same rows whatever the system.
// The first window is always among them, so that the login of each system is tried.
QList<robot::Window> queNomeiamOSistema(const QList<robot::Window>& janelas, const QList<robot::WindowResult>& resultados) {
    QList<robot::Window> r;
    for (int i = 0; i < janelas.size() && i < resultados.size(); ++i)
        if (resultados[i].namesSystem || r.isEmpty()) r << janelas[i];
    return r;
}

}  // namespace

// Every window of the menu, in every system, over the hostile data set and inputs: the canary
// never runs. The first system drives every window; the others drive the windows whose
// statements named the system there (the rest send the same texts over the same rows).
TEST(Canario, EveryWindowOverTheHostileData) {
    const std::unique_ptr<TestDb::Fresh> modelo = baseHostil();
    ASSERT_TRUE(modelo);
    const int colunas = ler(modelo->name(), "SELECT count(*) FROM zel_canario_coluna").value(0).toInt();
    ASSERT_GT(colunas, 0);

    robot::RunAs pass;
    pass.user = kUsuario;
    pass.password = QStringLiteral("admin123");
    pass.arguments = {"--trial-inputs=canary"};
    pass.after = canarioDaJanela;
    // Each trial's copy is made from the hostile data set in place of the demo.
    pass.from = modelo->name();

    const QList<robot::Window> janelas = robot::menuWindows();
    ASSERT_FALSE(janelas.isEmpty());
    QElapsedTimer relogio;
    relogio.start();
    // In every system the login offers: the system's name reaches statements of its own.
    QList<robot::WindowResult> resultados;
    QList<robot::Window> doSistema = janelas;
    for (const QString& sistema : {QStringLiteral("Zel"), QStringLiteral("ZelHml")}) {
        pass.system = sistema;
        const QList<robot::WindowResult> deste = robot::tryWindows(doSistema, kBudget, kAtOnce, pass);
        for (robot::WindowResult r : deste) {
            r.menuPath = sistema + ": " + r.menuPath;
            resultados << r;
        }
        if (sistema == QLatin1String("Zel")) doSistema = queNomeiamOSistema(janelas, deste);
    }

    QSet<QString> caixas;
    for (const robot::WindowResult& r : resultados) caixas += r.typed;
    QStringList segundo;
    for (const robot::Window& w : doSistema) segundo << w.form;
    QString relatorio = QStringLiteral("Canary pass: %1 text boxes typed into, %2 stored columns holding a payload; "
                                       "in ZelHml the windows whose statements named the system: %3\n\n")
                            .arg(caixas.size()).arg(colunas).arg(segundo.join(", "));
    relatorio += robot::report(resultados, relogio.elapsed() / 1000.0, kBudget, {});
    QFile arquivo(robot::reportFile("canary-report.txt"));
    if (arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) arquivo.write(relatorio.toUtf8());
    std::cout << relatorio.toStdString() << "(also in " << arquivo.fileName().toStdString() << ")\n";

    // The hostile user logged in everywhere, or the pass proved nothing.
    EXPECT_GT(caixas.size(), 0);
    for (const robot::WindowResult& r : resultados)
        for (const robot::Problem& p : r.problems) {
            if (p.check == "canary")
                ADD_FAILURE() << (p.window + ": " + p.detail + "\n  statement: " + p.statement).toStdString();
            if (p.check == "no window" && p.window == "frmLogin")
                ADD_FAILURE() << (r.window + ": " + p.detail).toStdString();
        }
}

// The drive of the second system takes a window whose statements name the system (here in a
// literal, as the grants' reads do) and leaves one whose statements do not.
TEST(Canario, TakesToTheNextSystemTheWindowsThatNameIt) {
    const QList<robot::Window> janelas{{"frmValorSemPonto", {}, {}}, {"frmLeSistema", {}, {}}, {"frmSqlColado", {}, {}}};
    const QList<robot::WindowResult> r = robot::tryWindows(janelas, 30, 3);
    ASSERT_EQ(r.size(), 3);
    EXPECT_FALSE(r[0].namesSystem);
    EXPECT_TRUE(r[1].namesSystem) << r[1].ending.toStdString();
    EXPECT_FALSE(r[2].namesSystem);
    QStringList levadas;
    for (const robot::Window& w : queNomeiamOSistema(janelas, r)) levadas << w.form;
    EXPECT_EQ(levadas, QStringList({"frmValorSemPonto", "frmLeSistema"}));
}
