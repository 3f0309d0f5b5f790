// The password change from the menu.
#include "SessaoShell.h"
#include "shell/frmAltSenha.h"
#include "shell/frmMudaSistema.h"
#include "support/JanelaPrincipal.h"
#include <QListWidget>
#include <QAction>
#include <QLineEdit>
#include <QTest>

namespace {
class AltSenha : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "OPERADOR";
    }
    // Opens the window modally and fills it.
    void alterar(const QString& antiga, const QString& nova, const QString& conf) {
        s->onModal([=](QWidget& w) {
            type(w, "txtOldPass", antiga);
            type(w, "txtNewPass", nova);
            type(w, "txtConfPass", conf);
            click(w, "cmdConfirmar");
        });
        auto* w = new frmAltSenha;
        w->setAttribute(Qt::WA_DeleteOnClose);
        FormHelper::mostrarModal(*w);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString senha() { return valorDoAcesso("SELECT Usu_Senha FROM cnc_usuario WHERE Usu_Nome_Usuario = 'OPERADOR'"); }
};
}  // namespace

// Refusals write nothing and give their message; the history refuses an earlier password.
TEST_F(AltSenha, Refusals) {
    struct Caso { const char* antiga; const char* nova; const char* conf; const char* mensagem; };
    const Caso casos[] = {
        {"oper1234", "nova1234", "nova4321", "A Senha de Confirmação Não Confere Com a Nova Senha!"},
        {"oper1234", "novasenha", "novasenha", "Senha Inválida.\rA senha deve conter letras e números."},
        {"oper1234", "oper0000", "oper0000", "Não é Permitido Repetir a Senha."},
        {"oper1234 ", "nova1234", "nova1234", "Senha Antiga Não Confere!"},
    };
    const QString antes = senha();
    for (const Caso& c : casos) {
        s->clear();
        alterar(c.antiga, c.nova, c.conf);
        EXPECT_EQ(s->texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(s->last().icon, ui::vbCritical);
        EXPECT_EQ(senha(), antes);
    }
}

// Success stores the new password, its history row, today's dates and a zero count.
TEST_F(AltSenha, Success) {
    db->exec("UPDATE cnc_usuario SET Usu_Qtd_Acesso_Neg = 2 WHERE Usu_Nome_Usuario = 'OPERADOR'");
    xdaSQL::gbStartLog = true;
    alterar("oper1234", "nova1234", "nova1234");
    xdaSQL::gbStartLog = false;
    // The writes are in the command log, the new password as "***".
    QString comandos;
    for (const QString& n : QDir(pasta.path()).entryList({"*.log"}, QDir::Files)) {
        QFile f(pasta.filePath(n));
        if (f.open(QIODevice::ReadOnly)) comandos += QString::fromUtf8(f.readAll());
    }
    EXPECT_TRUE(comandos.simplified().contains("SP_CNC_USUARIO_SENHAS_INC 'OPERADOR', '***'")) << comandos.toStdString();
    EXPECT_FALSE(comandos.contains(funcs::FC_Cripto_Senha("nova1234", 12, true)));
    EXPECT_EQ(s->texts(), QStringList{"Senha alterada com sucesso!"});
    EXPECT_EQ(funcs::FC_Cripto_Senha(senha(), 12, false).trimmed(), "nova1234");
    EXPECT_EQ(valorDoAcesso("SELECT count(*) FROM cnc_usuario_senhas WHERE Usu_Nome_Usuario = 'OPERADOR'"), "3");
    EXPECT_EQ(valor("SELECT Usu_Qtd_Acesso_Neg = 0 AND Usu_Data_Ativacao = zel_hoje() AND Usu_Data_Acesso = zel_hoje() "
                    "FROM cnc_usuario WHERE Usu_Nome_Usuario = 'OPERADOR'"), "1");
}

// The session holds the new password: the change of system that follows checks it, not the
// one typed at login.
TEST_F(AltSenha, TheChangeOfSystemAfterwardsTakesTheNewPassword) {
    globals::gsSenhaUsuario = "oper1234";
    alterar("oper1234", "nova1234", "nova1234");
    ASSERT_EQ(s->texts(), QStringList{"Senha alterada com sucesso!"});
    EXPECT_EQ(globals::gsSenhaUsuario, "nova1234");
    s->clear();
    s->onModal([](QWidget& w) {
        control<QListWidget>(w, "lstSistema")->setCurrentRow(1);
        click(w, "cmdOK");
    });
    auto* d = new frmMudaSistema;
    d->setAttribute(Qt::WA_DeleteOnClose);
    FormHelper::mostrarModal(*d);
    EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join("; ").toStdString();
    EXPECT_NE(globals::gsSistema, "Zel");
}

// A failure in the middle (the history insert refused) leaves the stored password as it was.
TEST_F(AltSenha, FailureInTheMiddleChangesNothing) {
    db->exec("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'histórico fora'; END $$;"
             "CREATE TRIGGER recusa BEFORE INSERT ON cnc_usuario_senhas FOR EACH ROW EXECUTE FUNCTION recusa()");
    const QString antes = senha();
    alterar("oper1234", "nova1234", "nova1234");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada.\r\rErro ("));
    EXPECT_TRUE(s->last().text.endsWith("histórico fora"));
    EXPECT_EQ(senha(), antes);
}

// The row missing at load: "Erro Interno" and the window closes (its show reports 364); opened
// from the menu, that box is the only one.
TEST_F(AltSenha, MissingRowClosesTheWindow) {
    globals::gsUsuario = "NINGUEM";
    auto* w = new frmAltSenha;
    w->setAttribute(Qt::WA_DeleteOnClose);
    try {
        FormHelper::mostrarModal(*w);
        ADD_FAILURE() << "the show did not fail";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, 364);
    }
    EXPECT_EQ(s->texts(), QStringList{"Erro Interno"});
    EXPECT_TRUE(s->modals().isEmpty());

    globals::gsUsuario = "CONSULTA";
    MDIMain& m = janela_principal::propria();
    m.show();
    s->clear();
    globals::gsUsuario = "NINGUEM";
    ASSERT_TRUE(m.item("mnuAltSenha")->isEnabled());
    m.item("mnuAltSenha")->trigger();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(s->texts(), QStringList{"Erro Interno"});
    EXPECT_EQ(FormHelper::aberta("frmAltSenha"), nullptr);
}

// Real keys: Enter in a box confirms once; Escape closes the window as Cancelar, writing nothing.
TEST_F(AltSenha, Keys) {
    const QString antes = senha();
    int mensagens = -1;
    bool aberta = true;
    s->onModal([&](QWidget& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        auto* nova = control<QLineEdit>(w, "txtNewPass");
        nova->setFocus();
        QTest::keyClick(nova, Qt::Key_Return);
        mensagens = int(s->messages().size());
        QTest::keyClick(nova, Qt::Key_Escape);
        aberta = w.isVisible();
    });
    auto* w = new frmAltSenha;
    w->setAttribute(Qt::WA_DeleteOnClose);
    FormHelper::mostrarModal(*w);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mensagens, 1);
    EXPECT_FALSE(aberta);
    EXPECT_EQ(senha(), antes);
}
