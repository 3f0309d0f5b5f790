#pragma once
// The shared recording-driver session with the ordinary user "Ana" logged on: fixtures that
// check the registry windows' texts start here and add their answers and scripts.
#include "support/TextosGravados.h"

class TextosSqlServer : public TextosGravados {
protected:
    void SetUp() override {
        TextosGravados::SetUp();
        globals::gsUsuario = "Ana";
    }
};
