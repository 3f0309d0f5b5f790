#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"
#include <vector>

namespace globals {
QString gsUsuario;
QString gsSistema;
qint32 glOpcaoMenuAtual = 0;
bool gbLogAtivo = false;
cConexaoSQL* goConexaoSQL = nullptr;
qint16 giFormsAbertos = 0;

namespace {
// Made on first use: the layers add their parts while the program's globals are made.
std::vector<void (*)()>& partes() {
    static std::vector<void (*)()> lista;
    return lista;
}

void resetDataAccess() {
    gsUsuario.clear();
    gsSistema.clear();
    glOpcaoMenuAtual = 0;
    gbLogAtivo = false;
    xdaSQL::gbStartLog = false;
    modDralo::reiniciarEstado();
}
[[maybe_unused]] const bool kDataAccess = addSessionReset(&resetDataAccess);
}  // namespace

bool addSessionReset(void (*reset)()) {
    partes().push_back(reset);
    return true;
}

void resetSession() {
    for (auto reset : partes()) reset();
}

}  // namespace globals
