// Sessions kept per base: the login of each demo user against Admin's, offscreen, from
// "&Confirmar" to the main window, with the sessions each login opens by the server's count; and
// small statements alternating between the two bases through the connection object against
// psql running the same statements on two open sessions.
#include "support/ChaveDosTestes.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"
#include "platform/core/Clock.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "shell/MDIMain.h"
#include "shell/frmLogin.h"
#include "session/funcs.h"
#include "session/globals.h"
#include "session/mainmod.h"
#include "support/TestDb.h"
#include "SessaoBench.h"
#include "SideBySide.h"
#include "support/JanelaPrincipal.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>

namespace {

TestDb::Fresh& base() {
    static auto* db = new TestDb::Fresh;
    return *db;
}

// The program as a user starts it: dbconfig.cfg naming the system "Zel" and the access-control
// base "VOZAZIVAV" (the second role), a shared connection object, the program's end caught.
class Programa {
public:
    explicit Programa(const TestDb::Fresh& db) {
        QFile cfg(QDir(pasta_.path()).filePath("dbconfig.cfg"));
        cfg.open(QIODevice::WriteOnly);
        cfg.write(("Zel#" + db.connectionString("zel_dados") + "\nVOZAZIVAV#" + db.connectionString("zel_acesso") + "\n")
                      .toUtf8());
        cfg.close();
        xdaSQL::setProgramFolder(pasta_.path());
        xdaSQL::gbStartLog = false;
        modDralo::reiniciarEstado();
        modDralo::carregarConfiguracao();
        conexao_ = std::make_unique<cConexaoSQL>();
        globals::goConexaoSQL = conexao_.get();
        // The client's today is the stand-in's, as the demo users' dates are.
        const QDate hoje = conexao_->ExecutarQuerySQL("SELECT zel_hoje() AS d", db.connectionString("zel_dados"), database::ChaveDosTestes::chave())
                               .value("d").toDate();
        Clock::pin(QDateTime(hoje, QTime(10, 0)));
        MDIMain::setEncerramento([] {});
        ui::setMessageHandler([this](const ui::Message& m) {
            ultima_ = m.text;
            return int(ui::vbOK);
        });
    }
    ~Programa() {
        sair();
        ui::setMessageHandler(nullptr);
        MDIMain::setEncerramento(nullptr);
        globals::goConexaoSQL = nullptr;
        conexao_.reset();
        Clock::unpin();
        xdaSQL::setProgramFolder(QString());
        modDralo::reiniciarEstado();
    }

    // Seconds from the click on "&Confirmar" to the main window shown; negative with the
    // message shown in its place.
    double entrar(const QString& login, const QString& senha, QString* erro) {
        sair();
        ultima_.clear();
        QPointer<frmLogin> janela = new frmLogin;
        janela->show();
        janela->findChild<QLineEdit*>("txtLogin")->setText(login);
        janela->findChild<QLineEdit*>("txtSenha")->setText(senha);
        auto* confirma = janela->findChild<QPushButton*>("cmdConfirma");
        QElapsedTimer relogio;
        relogio.start();
        confirma->click();
        const double segundos = double(relogio.nsecsElapsed()) / 1e9;
        const MDIMain* principal = janela_principal::aberta();
        const bool aberta = principal && principal->isVisible();
        delete janela.data();
        if (!aberta) {
            *erro = login + ": " + (ultima_.isEmpty() ? QStringLiteral("no main window") : ultima_);
            return -1;
        }
        return segundos;
    }
    void sair() {
        while (MDIMain* m = janela_principal::aberta()) {
            m->close();
            delete m;
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    cConexaoSQL& conexao() { return *conexao_; }

private:
    QTemporaryDir pasta_;
    std::unique_ptr<cConexaoSQL> conexao_;
    QString ultima_;
};

struct Usuario {
    const char* nome;   // the counter's name
    const char* login;
    const char* senha;
};
// psql on one open session, fed a file: the statements one item's grant check sends (the
// user's row, the profile's options, each statement's activity-log row), over and over until
// `instrucoes` statements have gone; the seconds it took, or a negative number with the error
// in `erro`.
double psqlVerificacoes(const TestDb::Fresh& db, const QString& login, const QString& perfil, int instrucoes,
                        QString* erro) {
    const QString aspas = modDralo::fnAspas(login);
    const QStringList ciclo = {
        "SELECT * FROM CNC_CONS_USU(" + aspas + ");",
        "SELECT * FROM SP_LOG_ATIV_INC(" + aspas + ", '600035', 'CNC_CONS_USU', 'Usu_Nome_Usuario=x; ', "
            "'CNC_CONS_USU', '3.0.00');",
        "SELECT * FROM KDW_Consultar_Opcao_Menu_Perfil(null, " + perfil + ", 'Zel');",
        "SELECT * FROM SP_LOG_ATIV_INC(" + aspas + ", '600035', 'KDW_Consultar_Opcao_Menu_Perfil', 'Cod=1; ', "
            "'KDW_Consultar_Opcao_Menu_Perfil', '3.0.00');"};
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath("verificacoes.sql");
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly);
    f.write("\\set ON_ERROR_STOP 1\n");
    for (int i = 0; i < instrucoes; ++i) f.write((ciclo[i % ciclo.size()] + "\n").toUtf8());
    f.close();
    QProcess p;
    QElapsedTimer relogio;
    relogio.start();
    p.start("/usr/lib/postgresql/15/bin/psql",
            {"-X", "-q", "-o", "/dev/null", "-h", qEnvironmentVariable("CONCIL_PG_HOST"), "-p",
             qEnvironmentVariable("CONCIL_PG_PORT"), "-U", "zel_acesso", "-d", db.name(), "-f", arquivo});
    p.waitForFinished(-1);
    const double segundos = double(relogio.nsecsElapsed()) / 1e9;
    if (p.exitCode() != 0) {
        *erro = "psql: " + QString::fromLocal8Bit(p.readAllStandardError());
        return -1;
    }
    return segundos;
}

double mediana(std::vector<double> t) {
    std::sort(t.begin(), t.end());
    const size_t n = t.size();
    return n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
}

const Usuario kUsuarios[] = {{"admin", "Admin", "admin123"},
                             {"operador", "OPERADOR", "oper1234"},
                             {"consulta", "CONSULTA", "cons1234"},
                             {"relatorio", "RELATORIO", "rela1234"}};

void BM_LoginPorUsuario(benchmark::State& state) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a QApplication");
        return;
    }
    TestDb::Fresh& db = base();
    Programa programa(db);
    std::map<std::string, std::vector<double>> tempos, referencia;
    std::map<std::string, double> sessoes, idas;
    QString erro;
    for (auto _ : state) {
        // The sessions of one login each, by the server's count (ending every session first, so
        // that each login starts as the program's first does).
        // The round trips of each login, by the server's count of the transactions it ran (every
        // statement of a login runs on its own), are read the same way.
        for (const Usuario& u : kUsuarios) {
            const qint64 antes = TestDb::sessionsEstablished(db.name());
            const qint64 idasAntes = TestDb::transactionsEnded(db.name());
            if (programa.entrar(u.login, u.senha, &erro) < 0) {
                state.SkipWithError(erro.toUtf8().constData());
                return;
            }
            programa.sair();
            sessoes[std::string(u.nome) + "_sessions"] = double(TestDb::sessionsEstablished(db.name()) - antes);
            idas[u.nome] = double(TestDb::transactionsEnded(db.name()) - idasAntes);
        }
        // The times, the users in turn round after round, each login on the sessions the
        // previous ones left, as a second login of the day finds them.
        for (int round = 0; round < 9; ++round) {
            for (size_t k = 0; k < std::size(kUsuarios); ++k) {
                const Usuario& u = kUsuarios[(k + size_t(round)) % std::size(kUsuarios)];
                const double t = programa.entrar(u.login, u.senha, &erro);
                if (t < 0) {
                    state.SkipWithError(erro.toUtf8().constData());
                    return;
                }
                if (round > 0) tempos[u.nome].push_back(t);
            }
        }
        // The server's pace for what a login adds over Admin's: psql running the same kind of
        // statements, as many, in turn with the logins so that both meet the same load.
        for (int round = 0; round < 5; ++round) {
            for (const Usuario& u : kUsuarios) {
                const int mais = int(idas[u.nome] - idas["admin"]);
                if (mais <= 0) continue;
                const QString perfil = programa.conexao()
                                           .ExecutarSpSQL(QString("CNC_CONS_USU '%1'").arg(u.login),
                                                          db.connectionString("zel_acesso"), database::ChaveDosTestes::chave())
                                           .text("Perf_Codigo_Interno_Perfil");
                const double t = psqlVerificacoes(db, u.login, perfil, mais, &erro);
                if (t < 0) {
                    state.SkipWithError(erro.toUtf8().constData());
                    return;
                }
                referencia[u.nome].push_back(t);
            }
        }
    }
    for (auto& [nome, t] : tempos) state.counters[nome] = mediana(t);
    for (auto& [nome, t] : referencia) state.counters[nome + "_added_statements_psql"] = mediana(t);
    for (const auto& [nome, n] : sessoes) state.counters[nome] = n;
    // What a login costs beyond Admin's is its grant checks: the time of each round trip they
    // add, to set beside the time psql takes for one statement on an open session.
    for (const auto& [nome, n] : idas) {
        state.counters[nome + "_round_trips"] = n;
        if (nome == "admin" || n <= idas["admin"]) continue;
        state.counters[nome + "_ms_per_added_round_trip"] =
            (state.counters[nome] - state.counters["admin"]) * 1000.0 / (n - idas["admin"]);
    }
}
BENCHMARK(BM_LoginPorUsuario)->Unit(benchmark::kMillisecond)->Iterations(1);

// psql on an open session, fed one statement at a time: each answer read before the next is sent.
class PsqlAberto {
public:
    PsqlAberto(const QString& papel, const QString& banco) {
        p_.start("/usr/lib/postgresql/15/bin/psql",
                 {"-X", "-q", "-At", "-h", qEnvironmentVariable("CONCIL_PG_HOST"), "-p",
                  qEnvironmentVariable("CONCIL_PG_PORT"), "-U", papel, "-d", banco});
        p_.waitForStarted(-1);
    }
    ~PsqlAberto() {
        p_.closeWriteChannel();
        p_.waitForFinished(-1);
    }
    bool executar(const QByteArray& sql, QString* erro) {
        p_.write(sql + "\n\\echo @@fim\n");
        QByteArray lido;
        while (!lido.endsWith("@@fim\n")) {
            if (!p_.waitForReadyRead(30000)) {
                *erro = "psql: " + QString::fromLocal8Bit(p_.readAllStandardError());
                return false;
            }
            lido += p_.readAllStandardOutput();
        }
        if (lido.size() <= 6) {
            *erro = "psql: no rows for " + QString::fromUtf8(sql);
            return false;
        }
        return true;
    }

private:
    QProcess p_;
};

const int kAlternados = 1000;

void BM_BasesAlternadas1000(benchmark::State& state) {
    TestDb::Fresh& db = base();
    SessaoBench sessao(db);
    const QString dados = db.connectionString("zel_dados"), acesso = db.connectionString("zel_acesso");
    PsqlAberto psqlAcesso("zel_acesso", db.name()), psqlDados("zel_dados", db.name());
    // A user's row on the access-control base, a configuration entry on the data base.
    const QString naAcesso = "CNC_CONS_USU 'CONSULTA'", naDados = "CNC_CONS_CONFIG 13, Null";
    sideBySide(state,
               {{"conexao",
                 [&](QString* erro) {
                     for (int i = 0; i < kAlternados / 2; ++i) {
                         if (sessao.conexao.ExecutarSpSQL(naAcesso, acesso, database::ChaveDosTestes::chave()).recordCount() != 1 ||
                             sessao.conexao.ExecutarSpSQL(naDados, dados, database::ChaveDosTestes::chave()).recordCount() != 1) {
                             *erro = "a statement answered no row";
                             return false;
                         }
                     }
                     return true;
                 }},
                {"psql",
                 [&](QString* erro) {
                     for (int i = 0; i < kAlternados / 2; ++i)
                         if (!psqlAcesso.executar("SELECT * FROM CNC_CONS_USU('CONSULTA');", erro) ||
                             !psqlDados.executar("SELECT * FROM CNC_CONS_CONFIG(13, Null);", erro))
                             return false;
                     return true;
                 }}},
               7);
    const qint64 antes = TestDb::sessionsEstablished(db.name());
    for (int i = 0; i < kAlternados / 2; ++i) {
        sessao.conexao.ExecutarSpSQL(naAcesso, acesso, database::ChaveDosTestes::chave());
        sessao.conexao.ExecutarSpSQL(naDados, dados, database::ChaveDosTestes::chave());
    }
    state.counters["sessions"] = double(TestDb::sessionsEstablished(db.name()) - antes);
}
BENCHMARK(BM_BasesAlternadas1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
