// The hostile-input trial over every window the menu opens, and over two windows of these
// tests with a fault each, which it must catch with the steps that reproduce it.
#include "robot/Retrato.h"
#include "robot/Robot.h"
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// Seconds of actions a window may take: the whole run grows by this much with each window
// (it stops trying a window that runs out of it and says so in the report).
constexpr double kBudget = 60;
constexpr int kAtOnce = 4;

// Faults with a mend under way elsewhere; each line goes once the mend is merged.
struct Known {
    const char* window;
    const char* check;
    const char* what;
};
const std::vector<Known> kKnown = {};

QString knownAs(const robot::Problem& p) {
    for (const Known& k : kKnown)
        if (p.window == QLatin1String(k.window) && p.check == QLatin1String(k.check)) return QString::fromUtf8(k.what);
    return {};
}

std::string texto(const robot::Problem& p) {
    return (p.window + ": " + p.check + ": " + p.detail + "\n  " + p.steps.join("\n  ")).toStdString();
}

const robot::Problem* achar(const robot::WindowResult& r, const QString& check) {
    for (const robot::Problem& p : r.problems)
        if (p.check == check) return &p;
    return nullptr;
}

// The menu pass's observer of writes: each window's copy is made from a model whose tables mark
// every row written, and after its trial a window that wrote is listed with its tables; one of
// the windows said to only look (which the passes looking only for writes leave out) fails, and so
// does a write reached through a button said to only look (which they do not press).
struct ObservadorDeEscritas {
    TestDb::Fresh modelo;
    QStringList soOlham;
    explicit ObservadorDeEscritas(QStringList soOlham = retrato::janelasQueSoOlham()) : soOlham(std::move(soOlham)) {
        retrato::marcarEscritas(modelo.name());
    }
    void observar(robot::RunAs& como) const {
        como.from = modelo.name();
        como.arguments << robot::kArgumentoEscritas;
        como.after = [soOlham = soOlham](robot::WindowResult& r, const QString& base) {
            for (const robot::Writer& w : r.writers) {
                const QStringList caminho = w.via + QStringList{w.window + u'|' + w.control};
                QStringList soOlhando;
                for (const QString& c : caminho)
                    if (robot::onlyLooks(c.section(u'|', 0, 0), c.section(u'|', 1))) soOlhando << c;
                if (soOlhando.isEmpty()) continue;
                robot::Problem p;
                p.window = w.window;
                p.check = "writes";
                p.control = w.control;
                p.detail = "it wrote rows of " + w.tables.join(", ") + " through " + caminho.join(" > ") + ", and " +
                           soOlhando.join(", ") + " only look (robot::onlyLooks): the fence and the read-only passes do not press them";
                r.problems << p;
            }
            const QStringList tabelas = retrato::escritas(base);
            if (tabelas.isEmpty()) return;
            robot::Problem p;
            p.window = r.window;
            p.check = "writes";
            p.finding = !soOlham.contains(r.window, Qt::CaseInsensitive);
            p.detail = "its trial wrote rows of " + tabelas.join(", ") +
                       (p.finding ? QString()
                                  : ", and it is among the windows that only look, which the fence and the read-only "
                                    "passes leave out (retrato::janelasQueSoOlham)");
            r.problems << p;
        };
    }
};

}  // namespace

// Every window the menu table opens, with what it opens from its rows and buttons: no crash, no
// hang, no exception through an event handler, no box left waiting, the counter right, and no
// statement that typed input broke.
TEST(Robo, EveryWindowOfTheMenu) {
    const QList<robot::Window> janelas = robot::menuWindows();
    ASSERT_FALSE(janelas.isEmpty());
    QElapsedTimer relogio;
    relogio.start();
    const ObservadorDeEscritas escritas;
    robot::RunAs como;
    escritas.observar(como);
    const QList<robot::WindowResult> resultados = robot::tryWindows(janelas, kBudget, kAtOnce, como);
    const QString relatorio = robot::report(resultados, relogio.elapsed() / 1000.0, kBudget, knownAs);
    QFile arquivo(robot::reportFile("robot-report.txt"));
    if (arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) arquivo.write(relatorio.toUtf8());
    std::cout << relatorio.toStdString() << "(also in " << arquivo.fileName().toStdString() << ")\n";
    QSet<QString> falhas;
    for (const robot::WindowResult& r : resultados)
        for (const robot::Problem& p : r.problems)
            if (!p.finding && knownAs(p).isEmpty() && !falhas.contains(p.window + p.check + p.detail)) {
                falhas << p.window + p.check + p.detail;
                ADD_FAILURE() << texto(p);
            }
}

// A window said to only look that writes fails the menu pass, with the table it wrote (the fence
// and the read-only passes would leave it out); one that writes nothing passes.
TEST(Robo, CatchesAWindowSaidToOnlyLookThatWrites) {
    const ObservadorDeEscritas escritas({"frmGravaAoConsultar", "frmValorSemPonto"});
    robot::RunAs como;
    escritas.observar(como);
    const auto r = robot::tryWindows({{"frmGravaAoConsultar", {}, {}}, {"frmValorSemPonto", {}, {}}}, 30, 2, como);
    ASSERT_EQ(r.size(), 2);
    const robot::Problem* gravou = achar(r[0], "writes");
    ASSERT_NE(gravou, nullptr) << r[0].ending.toStdString();
    EXPECT_FALSE(gravou->finding);
    EXPECT_TRUE(gravou->detail.startsWith("its trial wrote rows of crm_perfil, and it is among the windows that only look"))
        << gravou->detail.toStdString();
    EXPECT_EQ(achar(r[1], "writes"), nullptr);
}

// A print whose options dialog saves fails the menu pass, the path named from the print button;
// the fence and the read-only passes, which do not press a print, would never reach it.
TEST(Robo, CatchesAButtonSaidToOnlyLookThatWrites) {
    const ObservadorDeEscritas escritas({"frmImprimeQueGrava"});
    robot::RunAs como;
    escritas.observar(como);
    const auto r = robot::tryWindows({{"frmImprimeQueGrava", {}, {}}}, 30, 1, como);
    ASSERT_EQ(r.size(), 1);
    QStringList vistos;
    for (const robot::Problem& p : r[0].problems)
        if (p.check == "writes" && p.control == "cmdSalvar") vistos << p.detail;
    ASSERT_EQ(vistos.size(), 1) << r[0].ending.toStdString();
    EXPECT_EQ(vistos[0], "it wrote rows of crm_perfil through frmImprimeQueGrava|cmdImprimir > frmOpcoesQueGravam|cmdSalvar, "
                         "and frmImprimeQueGrava|cmdImprimir only look (robot::onlyLooks): the fence and the read-only "
                         "passes do not press them");
}

// A window that splices the typed name into its statement is caught at the apostrophe, with the
// window, the control, the input, the statement and the steps.
TEST(Robo, CatchesAStatementThatTypedTextBreaks) {
    const auto r = robot::tryWindows({{"frmSqlColado", {}, {}}, {"frmCliqueDuplo", {}, {}}}, 30, 2);
    ASSERT_EQ(r.size(), 2);

    const robot::Problem* sql = achar(r[0], "statement");
    ASSERT_NE(sql, nullptr) << r[0].ending.toStdString();
    EXPECT_EQ(sql->window, "frmSqlColado");
    EXPECT_EQ(sql->control, "cmdLocalizar");
    EXPECT_EQ(sql->input, "O'Brien");
    EXPECT_TRUE(sql->statement.contains("Usu_Nome_Usuario = 'O'Brien'")) << sql->statement.toStdString();
    EXPECT_TRUE(sql->detail.startsWith("SQLSTATE 42")) << sql->detail.toStdString();
    EXPECT_TRUE(sql->steps.contains("in frmSqlColado, the boxes hold txtNome=\"O'Brien\"")) << texto(*sql);
    EXPECT_EQ(sql->steps.last(), "in frmSqlColado: click cmdLocalizar");
    EXPECT_FALSE(sql->finding);

    // A crash ends the window's program; the run names the action it died in.
    EXPECT_EQ(r[1].ending, "crash");
    const robot::Problem* queda = achar(r[1], "crash");
    ASSERT_NE(queda, nullptr);
    EXPECT_EQ(queda->window, "frmCliqueDuplo");
    EXPECT_EQ(queda->steps.last(), "in frmCliqueDuplo: double-click row 1 of lstPastas") << texto(*queda);
}

// A money box that drops the point of "1234.56" and a date box that ignores the digits typed after
// a click are each caught, with the box, what was typed, what it showed and the steps; the report
// lists each window's boxes.
TEST(Robo, CatchesABoxThatReadsAnotherAmountOrIgnoresATypedDate) {
    const auto r = robot::tryWindows({{"frmValorSemPonto", {}, {}}, {"frmDataSemDigitos", {}, {}}}, 30, 2);
    ASSERT_EQ(r.size(), 2);

    const robot::Problem* valor = achar(r[0], "money box");
    ASSERT_NE(valor, nullptr) << r[0].ending.toStdString();
    EXPECT_EQ(valor->window, "frmValorSemPonto");
    EXPECT_EQ(valor->control, "txtValor");
    EXPECT_EQ(valor->input, "1234.56");
    EXPECT_EQ(valor->detail, "typed \"1234.56\" and left the box: it shows \"123.456,00\", with no message");
    EXPECT_EQ(valor->steps.last(), "in frmValorSemPonto: type \"1234.56\" into txtValor and leave it (money box check)")
        << texto(*valor);
    EXPECT_FALSE(valor->finding);

    const robot::Problem* data = achar(r[1], "date box");
    ASSERT_NE(data, nullptr) << r[1].ending.toStdString();
    EXPECT_EQ(data->control, "dtpData");
    EXPECT_EQ(data->input, "01062024");
    EXPECT_TRUE(data->detail.startsWith("clicked into the box and typed \"01062024\": it shows \"30/06/2024\""))
        << data->detail.toStdString();
    EXPECT_EQ(data->steps.last(), "in frmDataSemDigitos: click into dtpData, type \"01062024\" and leave it (date box check)")
        << texto(*data);

    const QString relatorio = robot::report(r, 1, 30, {});
    EXPECT_TRUE(relatorio.contains("  frmValorSemPonto: money txtValor fail\n")) << relatorio.toStdString();
    EXPECT_TRUE(relatorio.contains("  frmDataSemDigitos: date dtpData fail\n")) << relatorio.toStdString();
}

// A trial runs the program's own sessions: a profile's login, which checks every option of the
// menu on the access-control base, takes its sessions from the ones the program keeps, as it does
// outside a trial (at most two a base), instead of a session of its own for each check.
TEST(Robo, TrialKeepsTheProgramsSessions) {
    robot::RunAs como;
    como.user = QStringLiteral("CONSULTA");
    como.password = QStringLiteral("cons1234");
    qint64 sessoes = -1;
    como.after = [&](robot::WindowResult&, const QString& base) { sessoes = TestDb::sessionsEstablished(base); };
    // The budget only stops a trial that never ends: one small window ends on its own long before,
    // however loaded the machine is, and the count is read only at the end.
    const auto r = robot::tryWindows({{"frmAltSenha", {}, {}}}, 600, 1, como);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].ending, "done");
    EXPECT_GT(r[0].actions, 0);
    // Both bases are the one database reached as two roles: two sessions each, and the one the
    // check reads the count on.
    EXPECT_GT(sessoes, 0);
    EXPECT_LE(sessoes, 5);
}
