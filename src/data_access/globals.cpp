#include "data_access/globals.h"

namespace globals {
QString gsUsuario;
QString gsSistema;
qint32 glOpcaoMenuAtual = 0;
bool gbLogAtivo = false;
cConexaoSQL* goConexaoSQL = nullptr;
qint16 giFormsAbertos = 0;
}  // namespace globals
