#pragma once
// The stand-in database as the system "Zel" with its access-control base, and the shared
// connection object, for tests of the security classes and the session services.
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"
#include "platform/ui/MsgBox.h"
#include "support/SessaoDeTeste.h"
#include "support/TestDb.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

class BaseDeTeste : public SessaoDeTeste {
protected:
    static inline std::unique_ptr<TestDb::Fresh> db;
    static void SetUpTestSuite() { db = std::make_unique<TestDb::Fresh>(); }
    static void TearDownTestSuite() { db.reset(); }

    QList<ui::Message> mensagens;

    void SetUp() override {
        SessaoDeTeste::SetUp();
        modDralo::gsBufferConfig = "Zel#" + db->connectionString("zel_dados") + "#VOZAZIVAV#" +
                                   db->connectionString("zel_acesso") + "#";
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        ui::setMessageHandler([this](const ui::Message& m) {
            mensagens << m;
            return int(ui::vbOK);
        });
    }
    void TearDown() override {
        ui::setMessageHandler(nullptr);
        SessaoDeTeste::TearDown();
    }
};

// The error a call raises (a failure when it raises none).
inline AppError erroDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const AppError& e) {
        return e;
    }
    ADD_FAILURE() << "no error was raised";
    return {};
}
