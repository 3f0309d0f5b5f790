/*
 * Holds the session's variables and puts them back to their starting values, together with the
 * open-window count, the menu table and the configuration cache. A variable added here needs its
 * line in resetSessao, or its value outlives the reset.
 */
#include "session/globals.h"
#include "session/funcs.h"
#include "session/mainmod.h"

namespace globals {
QString gsSenhaUsuario;
bool gbSenhaMaiuscula = false;
qint16 giDiasInatividade = 0;
qint16 giMaxTentativas = 0;
qint16 giDiasValidadeSenha = 0;
qint16 giDiasAvisoSenha = 0;
bool gbBloqueiaExportados = false;
bool gbAlteraConcilAutomatica = false;

void resetSessao() {
    gsSenhaUsuario.clear();
    gbSenhaMaiuscula = false;
    giDiasInatividade = 0;
    giMaxTentativas = 0;
    giDiasValidadeSenha = 0;
    giDiasAvisoSenha = 0;
    giFormsAbertos = 0;
    gbBloqueiaExportados = false;
    gbAlteraConcilAutomatica = false;
    mainmod::gtOpcoesMenu.clear();
    funcs::sbLimparCacheConfig();
}
}  // namespace globals
