#pragma once
// A session on no database: every statement goes to the recording driver as a SQL Server (or
// Oracle) server would receive it, the "Zel" system on the bases given, "Admin" logged on and a
// UI script ready. Fixtures that check the texts a window or a routine sends start here, set
// their own user and answers, and compare what was sent.
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "session/Envio.h"
#include "support/RecordingDriver.h"
#include "support/SessaoDeTeste.h"
#include "support/UiScript.h"

#include <QApplication>
#include <functional>
#include <memory>

class TextosGravados : public SessaoDeTeste {
protected:
    static inline const QString kSql = "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=zel;User ID=u;Password=p;";
    static inline const QString kOra = "Provider=OraOLEDB.Oracle;Data Source=orcl;User ID=u;Password=p;";
    static inline const QString kAcessoSql =
        "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=acesso;User ID=u;Password=p;";

    RecordingDriver::Install rec;
    std::unique_ptr<UiScript> s;

    void SetUp() override {
        SessaoDeTeste::SetUp();
        base(kSql);
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        s = std::make_unique<UiScript>();
    }
    void TearDown() override {
        // Windows closed with deleteLater go before the script that watched them.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        s.reset();
        SessaoDeTeste::TearDown();
    }
    // The "Zel" system on this data base, and on this access-control base ("VOZAZIVAV") when given.
    static void base(const QString& dados, const QString& acesso = QString()) {
        modDralo::gsBufferConfig = "Zel#" + dados + "#" + (acesso.isEmpty() ? QString() : "VOZAZIVAV#" + acesso + "#");
    }
    // A composed text sent as the base of 'conn' receives it: through the check every send makes
    // before a text leaves the program, then to the recording driver. What the driver received;
    // the recording is left as it was, so that a test still reads the calls of its own window.
    QString enviado(const QString& conn, const QString& texto) {
        const qsizetype antes = rec->calls.size();
        database::naConexao(conn, database::Envio::daEmpresa("a text the tests compose, sent as the base receives it", texto));
        QString recebido;
        for (qsizetype i = antes; i < rec->calls.size(); ++i)
            if (rec->calls[i].kind == RecordedCall::Execute || rec->calls[i].kind == RecordedCall::ExecutePrepared)
                recebido = rec->calls[i].text;
        rec->calls.resize(antes);
        return recebido;
    }
    // The answers to the statements: the statement templates' lookup reads none, every other text
    // goes to 'responde', which fills the result it is given (left closed: no rows).
    void responder(std::function<void(const QString& texto, odbc::ExecResult& r)> responde) {
        rec->answer = [responde = std::move(responde)](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            if (!t.contains("CRM_TEMPLATES")) responde(t, r);
            return r;
        };
    }
};
