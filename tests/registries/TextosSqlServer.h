#pragma once
// A session on no database: every statement goes to the recording driver as SQL Server would
// receive it, with the "Zel" system and the ordinary user "Ana" logged on. Fixtures that check
// the registry windows' texts start here and add their answers and scripts.
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "support/RecordingDriver.h"
#include "support/SessaoDeTeste.h"

class TextosSqlServer : public SessaoDeTeste {
protected:
    static inline const QString kSql = "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=zel;User ID=u;Password=p;";
    RecordingDriver::Install rec;
    void SetUp() override {
        SessaoDeTeste::SetUp();
        modDralo::gsBufferConfig = "Zel#" + kSql + "#";
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Ana";
    }
};
