// The login driven through its named controls against the stand-in server.
#include "SessaoShell.h"
#include "support/ChaveDosTestes.h"
#include "support/OutraSessao.h"
#include "shell/EsperaLonga.h"
#include "shell/frmLogin.h"
#include "support/JanelaPrincipal.h"
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {
class Login : public SessaoShell {
protected:
    QPointer<frmLogin> janela;
    void SetUp() override {
        SessaoShell::SetUp();
        janela = new frmLogin;
        janela->show();
    }
    void TearDown() override {
        delete janela.data();
        SessaoShell::TearDown();
    }
    // A login window of its own, as at the program's start: any main window of an earlier login
    // closed and gone.
    void novoLogin() {
        if (MDIMain* m = janela_principal::aberta()) {
            m->close();
            delete m;
        }
        delete janela.data();
        janela = new frmLogin;
        janela->show();
    }
    void entrar(const QString& login, const QString& senha) {
        type(*janela, "txtLogin", login);
        type(*janela, "txtSenha", senha);
        click(*janela, "cmdConfirma");
    }
    // The login's own rows, without those of the statements it ran (they name their alias).
    QStringList avisos() {
        odbc::Recordset rs = consulta("SELECT Auditoria_Ativ FROM CNC_LOG_ATIVIDADE WHERE Cod_Opcao_Menu = 600035 "
                                "AND coalesce(Alias, '') = '' ORDER BY LogA_Sequencial");
        QStringList r;
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) r << rs.value(0).toString();
        return r;
    }
    QString usuario(const QString& campo, const QString& login) {
        return valorDoAcesso("SELECT " + campo + " FROM cnc_usuario WHERE Usu_Nome_Usuario = '" + login + "'");
    }
};

struct Recusa {
    const char* caso;
    const char* preparo;   // SQL run first (may be empty)
    const char* login;
    const char* senha;
    const char* mensagem;
    int icone;
    const char* log;       // activity-log text; empty = none
    const char* habilitado;
    const char* tentativas;
};
}  // namespace

// Each refusal: its exact message, icon, activity-log row, and what it does to the user row.
TEST_F(Login, Refusals) {
    db->exec("UPDATE cnc_configuracao SET Valor_Config = '3' WHERE Tipo_Config = 16;"
             "UPDATE cnc_usuario SET Usu_Qtd_Acesso_Neg = 1 WHERE Usu_Nome_Usuario = 'TENTATIVA'");
    const Recusa casos[] = {
        {"vazio", "", "CONSULTA", "", "Digite seu Login e Senha.", ui::vbInformation, "", "S", "0"},
        {"inexistente", "", "NINGUEM", "x", "Usuário não existe.", ui::vbInformation, "Tentativa de login de um usuário que não existe.", "", ""},
        {"desabilitado", "", "BLOQUEADO", "bloq1234", "O Usuário 'BLOQUEADO' Está Desabilitado.", ui::vbCritical,
         "O Usuário 'BLOQUEADO' Está Desabilitado.", "N", "3"},
        {"senha errada", "", "consulta", "errada99", "A Senha não confere.", ui::vbCritical, "A Senha não confere.", "S", "1"},
        {"aviso", "", "TENTATIVA", "errada99",
         "Atenção! No Caso de Uma Nova Tentativa de Senha Inválida, o Usuário Será Desabilitado.", ui::vbInformation,
         "Nº de Tentativas de acesso Próximo do Limite.", "S", "2"},
        {"limite", "UPDATE cnc_usuario SET Usu_Qtd_Acesso_Neg = 2 WHERE Usu_Nome_Usuario = 'OPERADOR'", "OPERADOR",
         "errada99", "O Usuário 'OPERADOR' Foi Desabilitado por Exceder o Número de Tentativas Permitido.",
         ui::vbCritical, "O Usuário 'OPERADOR' Foi Desabilitado por Exceder o Número de Tentativas Permitido.", "N", "3"},
        {"inatividade", "", "INATIVO", "inat1234", "O Usuário 'INATIVO' Foi Desabilitado por Inatividade.", ui::vbCritical,
         "O Usuário 'INATIVO' Foi Desabilitado por Inatividade.", "N", "0"},
    };
    for (const Recusa& c : casos) {
        SCOPED_TRACE(c.caso);
        s->clear();
        if (*c.preparo) db->exec(c.preparo);
        const int antes = int(avisos().size());
        entrar(c.login, c.senha);
        ASSERT_EQ(s->messages().size(), 1);
        EXPECT_EQ(s->last().text, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(s->last().icon, c.icone);
        EXPECT_TRUE(s->last().title.isEmpty());   // the program's title
        const QStringList novos = avisos().mid(antes);
        EXPECT_EQ(novos, *c.log ? QStringList{QString::fromUtf8(c.log)} : QStringList{});
        if (*c.habilitado) {
            EXPECT_EQ(usuario("Usu_Habilitado", QString(c.login).toUpper()), c.habilitado);
            EXPECT_EQ(usuario("Usu_Qtd_Acesso_Neg", QString(c.login).toUpper()), c.tentativas);
        }
        EXPECT_TRUE(janela->isVisible());
        EXPECT_EQ(janela_principal::aberta(), nullptr);
    }
    // What was typed into the user box, naming no user (a password typed there by mistake), is
    // in no row of the log.
    EXPECT_EQ(valor("SELECT count(*) FROM CNC_LOG_ATIVIDADE WHERE concat(Codigo_Usuario, Auditoria_Ativ, Valor_Campos) "
                    "LIKE '%NINGUEM%'"),
              "0");
}

// The policy limit of attempts follows entry 16, with 0 or absent meaning the first failure
// disables.
TEST_F(Login, AttemptLimitFollowsEntry16) {
    struct Caso { const char* valor; QStringList mensagens; };
    const QString errada = "A Senha não confere.", aviso =
        "Atenção! No Caso de Uma Nova Tentativa de Senha Inválida, o Usuário Será Desabilitado.";
    const QString fim = "O Usuário 'CONSULTA' Foi Desabilitado por Exceder o Número de Tentativas Permitido.";
    const Caso casos[] = {{"0", {fim}}, {"1", {fim}}, {"2", {aviso, fim}}, {"3", {errada, aviso, fim}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        s->clear();
        funcs::sbLimparCacheConfig();
        db->exec(QString("UPDATE cnc_configuracao SET Valor_Config = '%1' WHERE Tipo_Config = 16;"
                         "UPDATE cnc_usuario SET Usu_Habilitado = 'S', Usu_Qtd_Acesso_Neg = 0 "
                         "WHERE Usu_Nome_Usuario = 'CONSULTA'").arg(c.valor));
        for (int i = 0; i < c.mensagens.size(); ++i) entrar("CONSULTA", "errada99");
        EXPECT_EQ(s->texts(), c.mensagens);
        EXPECT_EQ(usuario("Usu_Habilitado", "CONSULTA"), "N");
    }
}

// Two sessions type a wrong password for one user at once: both count. The other session's
// attempt, not yet committed, is committed while this login writes its own.
TEST_F(Login, PortasTentativasDeDuasSessoesSomam) {
    db->exec("UPDATE cnc_configuracao SET Valor_Config = '5' WHERE Tipo_Config = 16;"
             "UPDATE cnc_usuario SET Usu_Habilitado = 'S', Usu_Qtd_Acesso_Neg = 1 WHERE Usu_Nome_Usuario = 'CONSULTA'");
    OutraSessao outro(db->connectionString("zel_acesso"));
    outro.execute("SELECT CNC_ATU_USUARIO(NULL, NULL, NULL, NULL, 2, 'CONSULTA')");
    outro.confirmarQuandoEsperarem();
    entrar("CONSULTA", "errada99");
    outro.aguardar();
    EXPECT_EQ(usuario("Usu_Qtd_Acesso_Neg", "CONSULTA"), "3");
    EXPECT_EQ(s->texts(), QStringList{"A Senha não confere."});
}

// Success: the main window with the system and the user in its panels, the access date and
// count reset, the login row, and the login window gone.
TEST_F(Login, SuccessShowsTheMainWindow) {
    db->exec("UPDATE cnc_usuario SET Usu_Qtd_Acesso_Neg = 1, Usu_Data_Acesso = zel_hoje() - 5 WHERE Usu_Nome_Usuario = 'Admin'");
    control<QComboBox>(*janela, "CmbBancoConexao")->setCurrentText("Zel");
    entrar("admin", "admin123");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    ASSERT_NE(janela_principal::aberta(), nullptr);
    EXPECT_TRUE(janela_principal::aberta()->isVisible());
    EXPECT_EQ(janela_principal::aberta()->painel(3), "Zel");
    EXPECT_EQ(janela_principal::aberta()->painel(4), "Admin");
    EXPECT_EQ(globals::gsUsuario, "Admin");
    EXPECT_EQ(globals::gsSenhaUsuario, "admin123");
    EXPECT_TRUE(globals::gbLogAtivo);
    EXPECT_EQ(usuario("Usu_Qtd_Acesso_Neg", "Admin"), "0");
    EXPECT_EQ(usuario("Usu_Data_Acesso = zel_hoje()", "Admin"), "1");
    EXPECT_EQ(avisos(), QStringList{"Login c/o usuário 'Admin'"});
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela.isNull());
}

// A login typed in another case: every row the login logs carries his name as the users table
// holds it, the look-up's own row included.
TEST_F(Login, LogaONomeComoGuardado) {
    funcs::sbLimparCacheConfig();   // the configuration entries are read, and logged, again
    const QString antes = valor("SELECT coalesce(max(LogA_Sequencial), 0) FROM CNC_LOG_ATIVIDADE");
    entrar("admin", "admin123");
    ASSERT_NE(janela_principal::aberta(), nullptr) << s->texts().join("|").toStdString();
    odbc::Recordset rs = consulta("SELECT Codigo_Usuario, Auditoria_Ativ FROM CNC_LOG_ATIVIDADE WHERE LogA_Sequencial > " + antes +
                            " ORDER BY LogA_Sequencial");
    QStringList digitados, guardados;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
        (rs.text("Codigo_Usuario") == "Admin" ? guardados : digitados) << rs.text("Codigo_Usuario") + " " + rs.text("Auditoria_Ativ");
    EXPECT_EQ(digitados, QStringList{});
    EXPECT_TRUE(guardados.contains("Admin CNC_CONS_USU 'admin'")) << guardados.join("\n").toStdString();
    EXPECT_TRUE(guardados.filter("CNC_CONS_CONFIG").size() >= 4) << guardados.join("\n").toStdString();
    EXPECT_TRUE(guardados.contains("Admin Login c/o usuário 'Admin'")) << guardados.join("\n").toStdString();
}

// A policy entry is read as the system reads it, the number at its start rounded to a whole one
// ("abc" is 0, "3,9" is 3, "2.5" is 2), and never switches its check off: a number no rule can
// use (below zero, beyond 16 bits) counts as 0 does, and the activity log names the entry.
TEST_F(Login, EntradaDaPoliticaNuncaDesligaARegra) {
    const QString errada = "A Senha não confere.",
                  aviso = "Atenção! No Caso de Uma Nova Tentativa de Senha Inválida, o Usuário Será Desabilitado.",
                  fim = "O Usuário 'CONSULTA' Foi Desabilitado por Exceder o Número de Tentativas Permitido.",
                  inativo = "O Usuário 'CONSULTA' Foi Desabilitado por Inatividade.",
                  expirada = "Senha Expirada.\r\rCrie Uma Nova Senha.",
                  proxima = "Atenção, sua Senha Está Próxima da Data de Expiração.";
    struct Caso {
        int entrada;
        const char* valor;
        int diasSemAcesso, diasDaSenha, erradas;
        QStringList mensagens;
        QString logado;   // the row that names the entry; empty: none
    };
    const auto linha = [](int e, const char* v, int usado) {
        return QString("Configuração %1 inválida para o login ('%2'): usado %3.").arg(e).arg(v).arg(usado);
    };
    const Caso casos[] = {
        {16, "abc", 5, 5, 1, {fim}, {}},
        {16, "-1", 5, 5, 1, {fim}, linha(16, "-1", 0)},
        {16, "99999999999", 5, 5, 1, {fim}, linha(16, "99999999999", 0)},
        {16, "2.5", 5, 5, 2, {aviso, fim}, {}},
        {16, "3,9", 5, 5, 3, {errada, aviso, fim}, {}},
        {18, "-1", 400, 5, 0, {inativo}, linha(18, "-1", 360)},
        {18, "99999999999", 400, 5, 0, {inativo}, linha(18, "99999999999", 360)},
        {18, "abc", 400, 5, 0, {inativo}, {}},
        {18, "5,5", 6, 5, 0, {inativo}, {}},
        {18, "5,5", 5, 5, 0, {}, {}},
        {15, "-1", 5, 5, 0, {expirada}, linha(15, "-1", 0)},
        {15, "abc", 5, 5, 0, {expirada}, {}},
        {19, "-5", 5, 70, 0, {proxima}, linha(19, "-5", 30)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.entrada) + "=" + c.valor);
        funcs::sbLimparCacheConfig();
        novoLogin();
        s->clear();
        const QString antes = valor("SELECT coalesce(max(LogA_Sequencial), 0) FROM CNC_LOG_ATIVIDADE");
        db->exec(QString("UPDATE cnc_configuracao SET Valor_Config = CASE Tipo_Config WHEN %1 THEN '%2' WHEN 16 THEN '3' "
                         "WHEN 18 THEN '360' WHEN 15 THEN '90' WHEN 19 THEN '10' ELSE Valor_Config END;"
                         "UPDATE cnc_usuario SET Usu_Habilitado = 'S', Usu_Qtd_Acesso_Neg = 0, Usu_Data_Acesso = zel_hoje() - %3, "
                         "Usu_Data_Ativacao = zel_hoje() - %4 WHERE Usu_Nome_Usuario = 'CONSULTA'")
                     .arg(c.entrada).arg(c.valor).arg(c.diasSemAcesso).arg(c.diasDaSenha));
        for (int i = 0; i < c.erradas; ++i) entrar("CONSULTA", "errada99");
        if (c.erradas == 0) entrar("CONSULTA", "cons1234");
        EXPECT_EQ(s->texts(), c.mensagens);
        const bool desabilitado = c.mensagens.contains(fim) || c.mensagens.contains(inativo);
        EXPECT_EQ(usuario("Usu_Habilitado", "CONSULTA"), desabilitado ? "N" : "S");
        EXPECT_EQ(janela_principal::aberta() != nullptr, c.mensagens.isEmpty() || c.mensagens == QStringList{proxima});
        const QStringList nomeiam = valor("SELECT coalesce(string_agg(DISTINCT Auditoria_Ativ, '|'), '') FROM CNC_LOG_ATIVIDADE "
                                          "WHERE LogA_Sequencial > " + antes + " AND Auditoria_Ativ LIKE 'Configuração%'")
                                        .split('|', Qt::SkipEmptyParts);
        EXPECT_EQ(nomeiam, c.logado.isEmpty() ? QStringList{} : QStringList{c.logado});
    }
}

// Each login may change its own defaults (ALTER ROLE ... SET), and none of them reaches a session
// of the program: with dates read month first and a statement time-out of a millisecond set by
// both logins on this base, Admin logs in through the window and his last access is today.
TEST_F(Login, DefaultsDosLoginsNaoMudamOsComandos) {
    for (const QString login : {"zel_dados", "zel_acesso"}) {
        odbc::Connection c{database::ChaveDosTestes::conexao()};
        c.open(db->connectionString(login));
        for (const char* ajuste : {"DateStyle = 'ISO, MDY'", "statement_timeout = '1ms'", "TimeZone = 'Pacific/Kiritimati'"})
            c.execute("ALTER ROLE " + login + " IN DATABASE " + db->name() + " SET " + ajuste);
    }
    TestDb::endSessions(db->name(), QString());   // every session from here on is a new one
    db->exec("UPDATE cnc_usuario SET Usu_Data_Acesso = zel_hoje() - 5 WHERE Usu_Nome_Usuario = 'Admin'");
    entrar("Admin", "admin123");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    EXPECT_NE(janela_principal::aberta(), nullptr);
    EXPECT_EQ(usuario("Usu_Data_Acesso = zel_hoje()", "Admin"), "1");
    EXPECT_EQ(usuario("to_char(Usu_Data_Acesso, 'DD/MM/YYYY')", "Admin"), Clock::today().toString("dd/MM/yyyy"));
}

// A password close to expiry warns, logs the warning and still logs in.
TEST_F(Login, ExpiryWarningStillLogsIn) {
    entrar("EXPIRA", "expira12");
    EXPECT_EQ(s->texts(), QStringList{"Atenção, sua Senha Está Próxima da Data de Expiração."});
    EXPECT_EQ(avisos(), QStringList({"Atenção, sua Senha Está Próxima da Data de Expiração.",
                                        "Login c/o usuário 'EXPIRA'"}));
    EXPECT_NE(janela_principal::aberta(), nullptr);
}

// An expired password leads to the new-password panel, its refusals, the change, and back to
// the login, which then succeeds with the new password.
TEST_F(Login, ExpiredPasswordRoad) {
    auto* frLogin = control<QFrame>(*janela, "frLogin");
    auto* frNovaSenha = control<QFrame>(*janela, "frNovaSenha");
    EXPECT_FALSE(frNovaSenha->isVisible());
    entrar("EXPIRADO", "venc1234");
    EXPECT_EQ(s->last().text, "Senha Expirada.\r\rCrie Uma Nova Senha.");
    EXPECT_EQ(s->last().icon, ui::vbInformation);
    EXPECT_TRUE(frNovaSenha->isVisible());
    EXPECT_FALSE(frLogin->isVisible());
    EXPECT_EQ(avisos(), QStringList{"Senha Expirada. Crie Uma Nova Senha."});

    struct Caso { const char* nova; const char* conf; const char* mensagem; };
    const Caso recusas[] = {
        {"novo1234", "novo4321", "A Senha de Confirmação Não Confere Com a Nova Senha!"},
        {"novo123", "novo123", "Senha Inválida.\rA senha deve conter ao menos 8 caracteres."},
        {"novo-1234", "novo-1234", "Senha Inválida.\rA senha deve conter apenas letras e números."},
        {"velha123", "velha123", "Não é Permitido Repetir a Senha."},
    };
    const QString senhaAntes = usuario("Usu_Senha", "EXPIRADO");
    for (const Caso& c : recusas) {
        s->clear();
        type(*janela, "txtNovaSenha", c.nova);
        type(*janela, "txtConfNovaSenha", c.conf);
        click(*janela, "cmdConfirmaNovaSenha");
        EXPECT_EQ(s->texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(s->last().icon, ui::vbCritical);
        EXPECT_TRUE(frNovaSenha->isVisible());
    }
    EXPECT_EQ(usuario("Usu_Senha", "EXPIRADO"), senhaAntes);

    s->clear();
    type(*janela, "txtNovaSenha", "novo1234");
    type(*janela, "txtConfNovaSenha", "novo1234");
    click(*janela, "cmdConfirmaNovaSenha");
    EXPECT_EQ(s->texts(), QStringList{"Senha Alterada com Sucesso."});
    EXPECT_TRUE(frLogin->isVisible());
    EXPECT_TRUE(control<QLineEdit>(*janela, "txtSenha")->text().isEmpty());
    EXPECT_EQ(usuario("Usu_Data_Ativacao = zel_hoje()", "EXPIRADO"), "1");
    EXPECT_EQ(valorDoAcesso("SELECT count(*) FROM cnc_usuario_senhas WHERE Usu_Nome_Usuario = 'EXPIRADO'"), "3");

    s->clear();
    type(*janela, "txtSenha", "novo1234");
    click(*janela, "cmdConfirma");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    EXPECT_NE(janela_principal::aberta(), nullptr);
}

// However many menu items a user's grants are checked for, a login opens at most two sessions on
// each base (here the data base and the access-control base: one database reached as two
// roles), on either client path, by the server's own count of the sessions established.
TEST_F(Login, AtMostTwoSessionsPerBase) {
    struct Usuario { const char* login; const char* senha; };
    const Usuario usuarios[] = {{"Admin", "admin123"}, {"OPERADOR", "oper1234"}, {"CONSULTA", "cons1234"},
                                {"RELATORIO", "rela1234"}};
    const QByteArray clienteAntes = qgetenv("CONCIL_PG_CLIENT");
    for (const char* cliente : {"", "ODBC"}) {
        qputenv("CONCIL_PG_CLIENT", cliente);
        gravarConfiguracao("Zel#" + db->connectionString("zel_dados") + "\nVOZAZIVAV#" +
                           db->connectionString("zel_acesso") + "\n");
        modDralo::carregarConfiguracao();
        for (const Usuario& u : usuarios) {
            SCOPED_TRACE(std::string(u.login) + " on " + (*cliente ? cliente : "libpq"));
            novoLogin();
            s->clear();
            const qint64 antes = TestDb::sessionsEstablished(db->name());
            entrar(u.login, u.senha);
            ASSERT_NE(janela_principal::aberta(), nullptr) << s->texts().join('|').toStdString();
            EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join('|').toStdString();
            EXPECT_LE(TestDb::sessionsEstablished(db->name()) - antes, 4);
        }
    }
    qputenv("CONCIL_PG_CLIENT", clienteAntes);
    if (clienteAntes.isEmpty()) qunsetenv("CONCIL_PG_CLIENT");
}

// A login that takes longer than the limit shows the wait cursor and says what it is doing until
// the main window opens, painted while the checks run; one that ends sooner shows nothing. Either
// way nothing of the wait is left behind.
TEST_F(Login, LongLoginShowsItsWait) {
    struct Caso { int limite; bool mostra; };
    for (const Caso c : {Caso{0, true}, Caso{600000, false}}) {
        SCOPED_TRACE(c.limite);
        novoLogin();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.data()));
        auto* status = control<QLabel>(*janela, "lblStatus");
        QStringList pintados;
        struct Olho : QObject {
            QStringList* pintados;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Paint && !static_cast<QLabel*>(o)->text().isEmpty()) {
                    const QCursor* c = QApplication::overrideCursor();
                    *pintados << static_cast<QLabel*>(o)->text() +
                                     (c && c->shape() == Qt::WaitCursor ? " [wait cursor]" : " [no wait cursor]");
                }
                return false;
            }
        } olho;
        olho.pintados = &pintados;
        status->installEventFilter(&olho);
        EsperaLonga::definirLimite(c.limite);
        entrar("CONSULTA", "cons1234");
        EsperaLonga::definirLimite(500);
        ASSERT_NE(janela_principal::aberta(), nullptr) << s->texts().join('|').toStdString();
        if (c.mostra) {
            ASSERT_FALSE(pintados.isEmpty());
            EXPECT_EQ(pintados.first(), "Verificando o usuário e os seus acessos. Aguarde... [wait cursor]");
        } else {
            EXPECT_TRUE(pintados.isEmpty()) << pintados.join('|').toStdString();
        }
        if (janela) {
            EXPECT_TRUE(status->text().isEmpty());
            status->removeEventFilter(&olho);
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// A base that cannot be reached is told once, in its own sentence with the driver's words, and
// leaves the login usable.
TEST_F(Login, StatementFailureIsReportedOnce) {
    gravarConfiguracao("Zel#" + db->connectionString("zel_dados") + "\nVOZAZIVAV#Provider=PostgreSQL;Server=127.0.0.1;"
                       "Port=1;Database=nada;Uid=x;Pwd=y\n");
    delete janela.data();
    janela = new frmLogin;   // reads the file again at its load
    janela->show();
    entrar("Admin", "admin123");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith("Não foi possível conectar ao servidor de banco de dados. (")) << s->last().text.toStdString();
    EXPECT_EQ(s->last().title, "Erro");
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(control<QLineEdit>(*janela, "txtLogin")->isEnabled());
}

// A wrong then a right password and the menu of a restricted user: the statements are logged
// (the failure count and the access checks among them) and no password, typed, encoded or
// stored, reaches either log or the error file.
TEST_F(Login, LogsItsStatementsWithoutPasswords) {
    xdaSQL::gbStartLog = true;
    const QString guardada = usuario("Usu_Senha", "CONSULTA");
    entrar("CONSULTA", "errada99");
    entrar("CONSULTA", "cons1234");
    ASSERT_NE(janela_principal::aberta(), nullptr);
    xdaSQL::gbStartLog = false;

    odbc::Recordset rs = consulta("SELECT Auditoria_Ativ || ' ' || coalesce(Valor_Campos, '') FROM CNC_LOG_ATIVIDADE");
    QString atividade;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) atividade += rs.value(0).toString() + "\n";
    auto arquivos = [&](const char* filtro) {
        QString texto;
        for (const QString& n : QDir(pasta.path()).entryList({filtro}, QDir::Files)) {
            QFile f(pasta.filePath(n));
            if (f.open(QIODevice::ReadOnly)) texto += QString::fromUtf8(f.readAll());
        }
        return texto;
    };
    const QString comandos = arquivos("*.log"), erros = arquivos("*.err");
    for (const QString& log : {atividade.simplified(), comandos.simplified()}) {
        EXPECT_TRUE(log.contains("CNC_ATU_USUARIO NULL, NULL, NULL, NULL, 1, 'CONSULTA'")) << log.toStdString();
        EXPECT_TRUE(log.contains("KDW_Consultar_Opcao_Menu_Perfil")) << log.toStdString();
    }
    const QString senhas[] = {"errada99", "cons1234", funcs::FC_Cripto_Senha("cons1234", 12, true),
                              funcs::FC_Cripto_Senha("errada99", 12, true), guardada, guardada.trimmed()};
    for (const QString& senha : senhas) {
        ASSERT_FALSE(senha.trimmed().isEmpty());
        EXPECT_FALSE(atividade.contains(senha, Qt::CaseInsensitive)) << senha.toStdString();
        EXPECT_FALSE(comandos.contains(senha, Qt::CaseInsensitive)) << senha.toStdString();
        EXPECT_FALSE(erros.contains(senha, Qt::CaseInsensitive)) << senha.toStdString();
    }
    EXPECT_FALSE(atividade.contains("usu_senha", Qt::CaseInsensitive));
}

// Enter in the login box moves to the password; Cancelar ends the program without a row.
TEST_F(Login, EnterAndCancel) {
    auto* txtLogin = control<QLineEdit>(*janela, "txtLogin");
    janela->activateWindow();
    txtLogin->setFocus();
    txtLogin->setText("Admin");
    emit txtLogin->returnPressed();
    EXPECT_TRUE(s->messages().isEmpty());
    EXPECT_EQ(janela_principal::aberta(), nullptr);
    click(*janela, "cmdCancela");
    EXPECT_TRUE(encerrado);
    EXPECT_TRUE(avisos().isEmpty());
    EXPECT_EQ(control<QComboBox>(*janela, "CmbBancoConexao")->itemText(0), "Zel");
}

// Real keys: Enter in the login box moves to the password, Enter there confirms, and Escape
// is Cancelar on either panel.
TEST_F(Login, Keys) {
    QApplication::setActiveWindow(janela);
    auto* txtLogin = control<QLineEdit>(*janela, "txtLogin");
    auto* txtSenha = control<QLineEdit>(*janela, "txtSenha");
    txtLogin->setFocus();
    QTest::keyClicks(txtLogin, "CONSULTA");
    QTest::keyClick(txtLogin, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), txtSenha);
    EXPECT_TRUE(s->messages().isEmpty());
    QTest::keyClick(txtSenha, Qt::Key_Return);
    EXPECT_EQ(s->texts(), QStringList{"Digite seu Login e Senha."});
    EXPECT_FALSE(encerrado);
    QTest::keyClick(txtSenha, Qt::Key_Escape);
    EXPECT_TRUE(encerrado);
    EXPECT_TRUE(logTextos().isEmpty());
}

// A user whose password expired goes the whole way as at the keyboard, every key and click
// reaching the window with the event loop running between them: the new password, then the
// login with it. Once the password is changed the focus rests in the password box (no box takes
// it back from another), each key adds its letter, and Enter logs in.
TEST_F(Login, NovaSenhaEDepoisOLoginPeloTeclado) {
    QApplication::setActiveWindow(janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.data()));
    QWindow* w = janela->windowHandle();
    int trocas = 0;
    QObject::connect(qApp, &QApplication::focusChanged, janela, [&trocas] { ++trocas; });
    const auto rodar = [] {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    };
    const auto digitar = [&](const QString& texto) {
        for (const QChar c : texto) {
            QTest::keyClick(w, c.toLatin1());
            rodar();
        }
    };
    const auto tecla = [&](Qt::Key k) {
        QTest::keyClick(w, k);
        rodar();
    };
    const auto clicar = [&](const char* botao) {
        QTest::mouseClick(control<QPushButton>(*janela, botao), Qt::LeftButton);
        rodar();
    };
    const auto foco = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    auto* txtSenha = control<QLineEdit>(*janela, "txtSenha");

    rodar();
    ASSERT_EQ(foco(), "txtLogin");
    digitar("EXPIRADO");
    tecla(Qt::Key_Return);
    EXPECT_EQ(foco(), "txtSenha");
    digitar("venc1234");
    clicar("cmdConfirma");
    ASSERT_EQ(s->texts(), QStringList{"Senha Expirada.\r\rCrie Uma Nova Senha."});
    EXPECT_EQ(foco(), "txtNovaSenha");
    digitar("novo1234");
    tecla(Qt::Key_Tab);
    EXPECT_EQ(foco(), "txtConfNovaSenha");
    digitar("novo1234");
    s->clear();
    clicar("cmdConfirmaNovaSenha");
    ASSERT_EQ(s->texts(), QStringList{"Senha Alterada com Sucesso."});
    EXPECT_EQ(foco(), "txtSenha");
    trocas = 0;
    rodar();
    EXPECT_EQ(trocas, 0);
    EXPECT_EQ(foco(), "txtSenha");

    s->clear();
    digitar("novo1234");
    EXPECT_EQ(txtSenha->text(), "novo1234");
    EXPECT_EQ(control<QLineEdit>(*janela, "txtLogin")->text(), "EXPIRADO");
    tecla(Qt::Key_Return);
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    EXPECT_NE(janela_principal::aberta(), nullptr);
}
