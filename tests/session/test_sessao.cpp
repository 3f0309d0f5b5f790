// The session's start: what a new login (or a new test) begins from.
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"
#include "session/globals.h"
#include "session/mainmod.h"
#include <gtest/gtest.h>

// Nothing the last session left survives a reset, whichever layer keeps it: a stale user, a
// held password, an open-window count or a menu table from another base would leak into the next.
TEST(InicioDeSessao, ReinicioVoltaTudoAoComeco) {
    globals::gsUsuario = "ana";
    globals::gsSistema = "Zel";
    globals::glOpcaoMenuAtual = 4100;
    globals::gbLogAtivo = true;
    xdaSQL::gbStartLog = true;
    modDralo::gsBufferConfig = "Zel#Provider=SQLOLEDB;#";
    globals::gsSenhaUsuario = "segredo";
    globals::gbSenhaMaiuscula = true;
    globals::giMaxTentativas = 3;
    globals::giFormsAbertos = 2;
    globals::gbBloqueiaExportados = true;
    mainmod::gtOpcoesMenu.append({QStringLiteral("frmLogin"), 600035, true});

    globals::resetSession();

    EXPECT_TRUE(globals::gsUsuario.isEmpty());
    EXPECT_TRUE(globals::gsSistema.isEmpty());
    EXPECT_EQ(globals::glOpcaoMenuAtual, 0);
    EXPECT_FALSE(globals::gbLogAtivo);
    EXPECT_FALSE(xdaSQL::gbStartLog);
    EXPECT_TRUE(modDralo::gsBufferConfig.isEmpty());
    EXPECT_TRUE(globals::gsSenhaUsuario.isEmpty());
    EXPECT_FALSE(globals::gbSenhaMaiuscula);
    EXPECT_EQ(globals::giMaxTentativas, 0);
    EXPECT_EQ(globals::giFormsAbertos, 0);
    EXPECT_FALSE(globals::gbBloqueiaExportados);
    EXPECT_TRUE(mainmod::gtOpcoesMenu.isEmpty());
}
