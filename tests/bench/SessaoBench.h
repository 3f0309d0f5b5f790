#pragma once
// A benchmark's session on a database of its own: dbconfig.cfg in a folder of its own naming
// the base as "Zel", the command and activity logs off, "Admin" logged in with the menu-option
// table loaded and a connection object as the shared one; undone when it goes out of scope.
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"
#include "session/globals.h"
#include "session/mainmod.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class SessaoBench {
public:
    explicit SessaoBench(const TestDb::Fresh& db) {
        QFile cfg(QDir(pasta_.path()).filePath("dbconfig.cfg"));
        cfg.open(QIODevice::WriteOnly);
        cfg.write(("Zel#" + db.connectionString() + "\n").toUtf8());
        cfg.close();
        xdaSQL::setProgramFolder(pasta_.path());
        xdaSQL::gbStartLog = false;
        modDralo::reiniciarEstado();
        modDralo::carregarConfiguracao();
        globals::goConexaoSQL = &conexao;
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        globals::gbLogAtivo = false;
        mainmod::sbCarregaOpcoesMenu();
    }
    ~SessaoBench() {
        globals::goConexaoSQL = nullptr;
        xdaSQL::setProgramFolder(QString());
        modDralo::reiniciarEstado();
    }
    SessaoBench(const SessaoBench&) = delete;
    SessaoBench& operator=(const SessaoBench&) = delete;

    cConexaoSQL conexao;

private:
    QTemporaryDir pasta_;
};
