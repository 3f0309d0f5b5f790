/*
 * Holds session state for the data access code and puts it back to its start: this layer's own
 * values first, then the reset functions the layers above registered, in the order they were
 * added.
 */
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"
#include <algorithm>
#include <vector>

namespace globals {
QString gsUsuario;
QString gsSistema;
qint32 glOpcaoMenuAtual = 0;
bool gbLogAtivo = false;
cConexaoSQL* goConexaoSQL = nullptr;
qint16 giFormsAbertos = 0;

namespace {
// The parts of the layers above, as a test program's root adds them.
std::vector<void (*)()>& partes() {
    // Built on first use, so it is ready even if another file registers during static
    // initialisation.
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
}  // namespace

void addSessionReset(void (*reset)()) {
    auto& lista = partes();
    if (std::find(lista.begin(), lista.end(), reset) == lista.end()) lista.push_back(reset);
}

void resetSession() {
    resetDataAccess();
    for (auto reset : partes()) reset();
}

}  // namespace globals
