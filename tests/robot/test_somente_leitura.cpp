// The window trial once more as a profile that may only look: CONSULTA of the demo, and a profile
// of inquiries alone made here. Every button that can write of every window it reaches, and of
// every dialog those open (details, lists, the reconciliation dialogs), is pressed (those that
// only look, robot::onlyLooks, are left to the menu pass, which fails on one seen writing); each window's database is
// compared before and after its trial, table by table: no row may change, the activity log and
// the user's last-access columns aside.
#include "robot/Retrato.h"
#include "robot/Robot.h"
#include "shell/MenuTable.h"
#include "support/TestDb.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QPair>
#include <QSet>
#include <gtest/gtest.h>
#include <iostream>

namespace {

constexpr double kBudget = 40;
constexpr int kAtOnce = 2;   // gentle: a trial silent for a minute counts as hung
double gSegundos = 0;   // of the last run

// What a look may write: the activity log, and the login's own marks on the user's row (the day
// of his last access, his failed attempts, and the row's stamp the same update sets).
const char* const kTabelaLivre = "cnc_log_atividade";
const QStringList kColunasLivresDoUsuario = {"usu_data_acesso", "usu_qtd_acesso_neg", "data_hora_altr"};

using retrato::mudadas;
using retrato::superQuery;

// Every table of the database with a digest of its rows, the free columns left out.
QMap<QString, QString> retratoInteiro(const QString& database) {
    return retrato::tirar(database, [](const QString& tabela, const QStringList&) -> retrato::Porcao {
        if (tabela == QLatin1String(kTabelaLivre)) return {};
        return {"true", tabela == QLatin1String("cnc_usuario") ? kColunasLivresDoUsuario : QStringList()};
    });
}

// The systems the profile reaches (those it holds a grant in), each with its menu windows there
// (all of them: the passes drive those that may write, retrato::soAsQueGravam).
QList<QPair<QString, QList<robot::Window>>> janelasDoPerfil(int perfil) {
    const QList<robot::Window> todas = robot::menuWindows();
    odbc::Recordset rs = superQuery(
        QString("SELECT Sistema, Cod_Opcao_Menu FROM crm_opcao_menu_perfil WHERE Codigo_Perfil = %1 ORDER BY Sistema").arg(perfil),
        qEnvironmentVariable("CONCIL_PG_DB"));
    QMap<QString, QSet<qint32>> concedidas;
    for (int i = 0; i < rs.recordCount(); ++i) concedidas[rs.valueAt(i, 0).toString().trimmed()] << rs.valueAt(i, 1).toInt();
    QList<QPair<QString, QList<robot::Window>>> r;
    for (auto s = concedidas.cbegin(); s != concedidas.cend(); ++s) {
        QList<robot::Window> janelas;
        for (const robot::Window& w : todas)
            if (const MenuTable::Item* i = MenuTable::item(w.menuItem); i && s->contains(i->codigo)) janelas << w;
        r.append({s.key(), janelas});
    }
    return r;
}

// The run as 'usuario': each window's tables after its trial against the pass's own copy of the
// demo, prepared once; a table that changed is a problem of that window.
QList<robot::WindowResult> tentar(const QList<robot::Window>& janelas, const QString& usuario, const QString& senha,
                                  const QString& preparo = {}, const QString& sistema = QStringLiteral("Zel")) {
    retrato::Passe passe;
    passe.como.user = usuario;
    passe.como.password = senha;
    passe.como.system = sistema;
    passe.como.arguments << robot::kArgumentoSoQueGrava;
    passe.preparar = [preparo](const TestDb::Fresh& modelo) {
        if (!preparo.isEmpty()) modelo.exec(preparo);
    };
    passe.retratar = retratoInteiro;
    passe.check = "data";
    passe.oQue = "rows changed by a profile that may only look";
    passe.orcamento = kBudget;
    passe.deUmaVez = kAtOnce;
    return retrato::tentar(janelas, passe, &gSegundos);
}

// The windows of 'janelas' that may write, those a profile that may only look could write through:
// the windows that only look are left out (retrato::janelasQueSoOlham; the menu pass, which drives
// every window as the administrator, fails on one of them seen writing).
QList<robot::Window> queGravam(const QList<robot::Window>& janelas, const QString& onde) {
    const QList<robot::Window> r = retrato::soAsQueGravam(janelas);
    QStringList deixadas;
    for (const robot::Window& w : janelas)
        if (retrato::janelasQueSoOlham().contains(w.form, Qt::CaseInsensitive)) deixadas << w.form;
    std::cout << onde.toStdString() << ": " << r.size() << " of " << janelas.size()
              << " windows may write and are tried; left as windows that only look: " << deixadas.join(", ").toStdString() << "\n";
    return r;
}

void conferir(const QList<robot::WindowResult>& resultados, const QString& nome) {
    const QString relatorio = robot::report(resultados, gSegundos, kBudget, {});
    QFile arquivo(robot::reportFile(nome));
    if (arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) arquivo.write(relatorio.toUtf8());
    std::cout << relatorio.toStdString();
    int acoes = 0;
    for (const robot::WindowResult& r : resultados) {
        acoes += r.actions;
        for (const robot::Problem& p : r.problems)
            if (!p.finding) ADD_FAILURE() << (p.window + ": " + p.check + ": " + p.detail + "\n  " + p.steps.join("\n  ")).toStdString();
    }
    // The trial did press buttons: a login refused would leave every window untried.
    EXPECT_GT(acoes, 0);
}

}  // namespace

// CONSULTA of the demo (the inquiries, the results, the first reports): no row written through
// any window or any dialog it reaches, in every system it reaches (users are shared by all).
TEST(SomenteLeitura, ConsultaNaoGravaNada) {
    const auto sistemas = janelasDoPerfil(3);
    ASSERT_GE(sistemas.size(), 2);
    for (const auto& [sistema, janelas] : sistemas) {
        SCOPED_TRACE(sistema.toStdString());
        ASSERT_GE(janelas.size(), sistema == "Zel" ? 8 : 2);
        const QList<robot::Window> gravam = queGravam(janelas, "CONSULTA in " + sistema);
        if (gravam.isEmpty()) continue;
        conferir(tentar(gravam, "CONSULTA", "cons1234", {}, sistema),
                 sistema == "Zel" ? QString("robot-consulta.txt") : "robot-consulta-" + sistema + ".txt");
    }
}

// A profile made of inquiries alone (the registries' and the results' inquiries, the management
// views, the indicators, the monitor, the reports), without any option that guards a write.
TEST(SomenteLeitura, PerfilDeConsultasNaoGravaNada) {
    const QString opcoes =
        "1, 1000, 1100, 2000, 2600, 2630, 2510, 2910, 2911, 3300, 4000, 4100, 4200, 4300, 4330, 4400, 4410, 4420, "
        "4500, 4510, 4520, 4600, 4610, 4611, 4612, 4613, 4614, 4615, 4620, 4629, 4630, 4631, 4632, 4640, 4701, 4702, 4800";
    const QString preparo =
        "INSERT INTO crm_perfil (Codigo, Descricao, Codigo_Perfil_Superior) VALUES (77, 'Só Consultas', 3);"
        "INSERT INTO crm_opcao_menu_perfil (Cod_Opcao_Menu, Codigo_Perfil, Sistema) "
        "SELECT c, 77, 'Zel' FROM unnest(ARRAY[" + opcoes + "]) c;"
        "UPDATE cnc_usuario SET Perf_Codigo_Interno_Perfil = 77 WHERE Usu_Nome_Usuario = 'CONSULTA';";
    QList<robot::Window> janelas;
    const QSet<qint32> concedidas = [&] {
        QSet<qint32> s;
        for (const QString& c : opcoes.split(',')) s << c.trimmed().toInt();
        return s;
    }();
    for (const robot::Window& w : robot::menuWindows())
        if (const MenuTable::Item* i = MenuTable::item(w.menuItem); i && concedidas.contains(i->codigo)) janelas << w;
    ASSERT_GE(janelas.size(), 15);
    const QList<robot::Window> gravam = queGravam(janelas, "the inquiries' profile");
    if (!gravam.isEmpty()) conferir(tentar(gravam, "CONSULTA", "cons1234", preparo), "robot-so-consultas.txt");
}

// A window that writes while it only seems to look fails the pass with the table it wrote; the
// window tried after it, on a copy of its own, finds the demo as it was and passes. (Logged in as
// the administrator, whose login checks no grant, to be quick: the pass checks the copy, not who.)
TEST(SomenteLeitura, CatchesAWindowThatWritesAndTheNextStartsClean) {
    const auto r = tentar({{"frmGravaAoConsultar", {}, {}}, {"frmGravaAoConsultar", {}, {}}, {"frmValorSemPonto", {}, {}}},
                          "Admin", "admin123");
    ASSERT_EQ(r.size(), 3);
    for (int i : {0, 1}) {
        QStringList dados;
        for (const robot::Problem& p : r[i].problems)
            if (p.check == "data") dados << p.detail;
        ASSERT_EQ(dados.size(), 1) << i << ": " << r[i].ending.toStdString();
        // That table alone: nothing else of the copy moved.
        EXPECT_EQ(dados[0].section(';', 0, 0), "rows changed by a profile that may only look, in public.crm_perfil");
    }
    for (const robot::Problem& p : r[2].problems) EXPECT_NE(p.check, "data") << p.detail.toStdString();
}

// Two pictures differ by every table changed, added or gone.
TEST(SomenteLeitura, NamesATableChangedAddedOrGone) {
    const QMap<QString, QString> antes{{"public.a", "1"}, {"public.b", "2"}, {"public.c", "3"}};
    EXPECT_EQ(mudadas(antes, antes), QStringList());
    EXPECT_EQ(mudadas(antes, {{"public.a", "1"}, {"public.b", "9"}, {"public.c", "3"}}), QStringList{"public.b"});
    EXPECT_EQ(mudadas(antes, {{"public.a", "1"}, {"public.b", "2"}, {"public.c", "3"}, {"public.d", "4"}}),
              QStringList{"public.d"});
    EXPECT_EQ(mudadas(antes, {{"public.a", "1"}, {"public.c", "3"}}), QStringList{"public.b"});
}
