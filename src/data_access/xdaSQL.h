#pragma once
// What the connection object needs outside the database: the data-access settings of the
// settings store (the server, database and login used when a statement gets no connection
// string), the local error log and the daily command log of the program folder.
#include "platform/core/AppError.h"
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace xdaSQL {

extern QString gsNomeServer;
extern QString gsDatabase;
extern QString gsParm01;   // login; blank selects integrated security
extern QString gsParm02;   // its password
extern bool gbStartLog;    // the daily command log is on

// The settings store that stands in for the Windows registry: an INI file whose keys are
// paths such as "HKEY_LOCAL_MACHINE/SOFTWARE/VKT/ORLE/NomeServer". The functions below keep
// the names the system gives them ("...Registry").
QSettings& settingsStore();
void setSettingsStoreFile(const QString& iniPath);   // empty: back to the machine-wide file

void sbLerRegistry();
QString fnLerParametroRegistry(const QString& nome);
// A text, a 32-bit number, or empty (absent, or of another type).
QVariant fnObterValorRegistry(const QString& hive, const QString& subkey, const QString& nome);

// Where the logs and dbconfig.cfg live; the folder of the program unless set.
QString programFolder();
void setProgramFolder(const QString& folder);

void sbGravarLogErro(const QString& arquivo, const QString& nomeLogico, const QString& comando,
                     const AppError& erro, bool append);
void sbGravarLogComando(const QString& alias, const QString& comando, bool ligado);

// Shared by the log writers of the layer.
// The name with ".err" added when it has no three-letter extension.
QString nomeComExtensaoErr(const QString& arquivo);
// "<number>-<source>-<description>" as the error files write an error.
QString textoDoErro(const AppError& erro);
// Writes the lines, each closed by CR LF, to the named file of the program folder; a file
// that cannot be opened or written raises the file error with the given source.
void gravarLinhas(const QString& arquivo, const QStringList& linhas, bool append,
                  const QString& fonte);
// A run-time error with the number and English text the language gives it (5, 9, 53, 61,
// 70, 75, 76, 91).
AppError erroDeExecucao(qint32 numero, const QString& fonte);

}  // namespace xdaSQL
