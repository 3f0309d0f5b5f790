#pragma once
// The answer of a run of many commits (a load, a mass reconciliation) that an error stopped after
// some of them: what was written, what was not, and the cause once. A lost session or a server
// gone is said in Portuguese with the driver's words after it, never as "nada foi gravado".
#include "platform/core/AppError.h"
#include <QString>

namespace interrupcao {

// The statement or transaction whose session was lost did not complete; the driver's words
// follow in parentheses.
extern const QString kPerdaDeConexao;
// A session could not be opened: the server cannot be reached (stopped, or no network).
extern const QString kServidorInalcancavel;
// The source of an answer that says itself what was written: the error box shows it as it
// stands, not as an operation cancelled.
extern const QString kFonte;

// A sentence with the driver's words after it, in parentheses; the sentence alone without them.
QString comODriver(const QString& frase, const QString& doDriver);

// The driver's words a lost or unreachable session's error carries; empty for another error.
QString doDriver(const AppError& e);

// No session could be had for the call (the server stopped, no network), as against one lost
// under it.
bool semSessao(const AppError& e);

// An error that is one of the sentences above, the driver's words in it: the whole answer, shown
// as it stands, with no number or frame around it.
bool falaPorSi(const AppError& e);

// 'relato' says what the run wrote and what it did not, as the middle of a sentence
// ("12 de 20 feriados do arquivo foram gravados; a linha 13 e as seguintes não foram gravadas").
// The error keeps the cause's number and state and is shown as it stands (kFonte).
AppError apos(const AppError& causa, const QString& relato);

// The cause alone, one sentence: a lost connection, or none to be had, in Portuguese with the
// driver's words after it, any other error as "Erro (<number>): <description>".
QString causa(const AppError& e);

}  // namespace interrupcao
