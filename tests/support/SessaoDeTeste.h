#pragma once
// Where every test of a session starts: the session's globals at their start values, a program
// folder of its own (logs, error files, dbconfig.cfg), the command log off, a connection object
// of its own as the shared one, the program's locale, title and the real clock. A fixture adds its database, its
// configuration and its UI script on top.
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/xdaSQL.h"
#include "platform/core/Clock.h"
#include "platform/core/Startup.h"
#include "platform/ui/MsgBox.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class SessaoDeTeste : public ::testing::Test {
protected:
    QTemporaryDir pasta;
    std::unique_ptr<cConexaoSQL> conexao;

    void SetUp() override {
        globals::resetSession();
        startup::setLocale();
        xdaSQL::setProgramFolder(pasta.path());
        conexao = std::make_unique<cConexaoSQL>();
        globals::goConexaoSQL = conexao.get();
    }
    void TearDown() override {
        globals::goConexaoSQL = nullptr;
        conexao.reset();
        xdaSQL::setProgramFolder(QString());
        globals::resetSession();
        startup::setLocale();
        Clock::unpin();
        ui::setAppTitle({});
    }
};
