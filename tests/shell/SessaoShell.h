#pragma once
// A fresh stand-in database as the systems "Zel" and "ZelHml" with a separate access-control
// entry, written as dbconfig.cfg in a temporary program folder; the shared connection object;
// the UI script; and the program's end caught instead of taken.
#include "support/ChaveDosTestes.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"
#include "platform/core/Clock.h"
#include "platform/ui/Modal.h"
#include "forms/FormHelper.h"
#include "shell/MDIMain.h"
#include "session/funcs.h"
#include "session/globals.h"
#include "session/mainmod.h"
#include "support/SessaoDeTeste.h"
#include "support/TestDb.h"
#include "support/UiScript.h"
#include "support/JanelaPrincipal.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class SessaoShell : public SessaoDeTeste {
protected:
    std::unique_ptr<TestDb::Fresh> db;
    std::unique_ptr<UiScript> s;
    bool encerrado = false;

    void SetUp() override {
        db = std::make_unique<TestDb::Fresh>();
        SessaoDeTeste::SetUp();
        gravarConfiguracao("Zel#" + db->connectionString("zel_dados") + "\nZelHml#" + db->connectionString("zel_dados") +
                           "\nVOZAZIVAV#" + db->connectionString("zel_acesso") + "\n");
        modDralo::carregarConfiguracao();
        s = std::make_unique<UiScript>();
        // The windows check themselves against the table the login would have loaded.
        globals::gsSistema = "Zel";
        mainmod::sbCarregaOpcoesMenu();
        globals::gsSistema.clear();
        // The client's today is the stand-in's.
        Clock::pin(QDateTime(QDate::fromString(valor("SELECT zel_hoje()"), Qt::ISODate), QTime(10, 0)));
        MDIMain::setEncerramento([this] { encerrado = true; });
    }
    void TearDown() override {
        while (MDIMain* m = janela_principal::aberta()) {
            // The log-off row needs the connection; the window goes before it.
            m->close();
            delete m;
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MDIMain::setEncerramento(nullptr);
        s.reset();
        SessaoDeTeste::TearDown();
        db.reset();
    }

    // A fresh demo base in place of the one in use, the system "Zel" on it alone: each case of a
    // table starts from the demo.
    void baseNova() {
        db = std::make_unique<TestDb::Fresh>();
        conexao = std::make_unique<cConexaoSQL>();
        globals::goConexaoSQL = conexao.get();
        gravarConfiguracao("Zel#" + db->connectionString("zel_dados") + "\n");
        modDralo::carregarConfiguracao();
    }
    void gravarConfiguracao(const QString& texto) {
        QFile f(QDir(pasta.path()).filePath("dbconfig.cfg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
    }

    // A query for the test's own checks, kept out of the activity log; through the data login
    // unless another is named (the access-control one reads the passwords, the data one none).
    odbc::Recordset consulta(const QString& sql, const QString& login = "zel_dados") {
        const bool log = globals::gbLogAtivo;
        globals::gbLogAtivo = false;
        odbc::Recordset rs = conexao->ExecutarQuerySQL(sql, db->connectionString(login), database::ChaveDosTestes::chave());
        globals::gbLogAtivo = log;
        return rs;
    }
    QString valor(const QString& sql, const QString& login = "zel_dados") {
        odbc::Recordset rs = consulta(sql, login);
        return rs.recordCount() ? rs.value(0).toString().trimmed() : QString("<nenhuma>");
    }
    QString valorDoAcesso(const QString& sql) { return valor(sql, "zel_acesso"); }
    // The activity-log texts, in order.
    QStringList logTextos(int codigo = 600035) {
        odbc::Recordset rs = consulta(QString("SELECT Auditoria_Ativ FROM CNC_LOG_ATIVIDADE WHERE Cod_Opcao_Menu = %1 "
                                        "ORDER BY LogA_Sequencial").arg(codigo));
        QStringList r;
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) r << rs.value(0).toString();
        return r;
    }
};
