/*
 * Gives the shared session, password and export settings their single definition and their values
 * before anything sets them.
 */
#include "shell/globals.h"

namespace globals {
QString gsSenhaUsuario;
bool gbSenhaMaiuscula = false;
qint16 giDiasInatividade = 0;
qint16 giMaxTentativas = 0;
qint16 giDiasValidadeSenha = 0;
qint16 giDiasAvisoSenha = 0;
// While these two counts are 0, the combo checks refuse a text that is not in the list.
qint32 glQtdAdminsSel = 0;
qint32 glQtdListaLojas = 0;
bool gbBloqueiaExportados = false;
bool gbAlteraConcilAutomatica = false;
QString gsNomeArqExportacao;
qint32 glSeqArqExportacao = 0;
}  // namespace globals
