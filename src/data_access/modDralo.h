#pragma once
// The systems (bases) the user may work on and how to reach each: the content of
// dbconfig.cfg, "name#connection string#name#connection string#...", read once at login,
// and the connection-string lookup every statement goes through.
#include "platform/core/AppError.h"
#include <QString>
#include <QStringList>

namespace modDralo {

// The entry that names the access-control base.
inline const QString kAcesso = QStringLiteral("VOZAZIVAV");

extern QString gsBufferConfig;

struct tCacheConexao {
    QString sNomeCache;
    QString sConexaoCache;
    bool bAcessoProcurado = false;
    bool bAcessoAchado = false;
};
extern tCacheConexao gtCacheConexao;

// Reads dbconfig.cfg of the program folder into gsBufferConfig (empty when there is none).
void carregarConfiguracao();
// The content of a configuration file: its lines joined, each entry closed by "#", so a
// file of one "name#connection string" per line reads as the one-line form.
QString fnLerArquivoConfiguracao(const QString& caminho);
// The names of the content, in file order (every name followed by its connection string).
QStringList fnNomesConfigurados();
// The login's list: "Zel", "ZelHml", then the other names of the content (the kit fills a
// combo with it: modDralo::sbCarregarSistemas, forms/FuncsControles.h).
QStringList fnListaSistemas();

// The connection string of a system, or of the access-control base with 'acesso' when the
// content has one. Empty for a name without entry.
QString fnStrConexao(const QString& sistema, bool acesso = false);
QString fnStrConexaoAcesso();

// A text value of a call text: between single quotes, inner quotes doubled.
QString fnAspas(const QString& texto);
// The error file of one data operation (".err" added to a name without extension).
void sbGravarErro(const QString& arquivo, const QString& texto, const AppError& erro, bool append);
// Six digits: four from a random number, two from it and the date.
QString fnCodigoChamada();

// Empties the content and the lookup cache (a new run, as far as this module knows).
void reiniciarEstado();

}  // namespace modDralo
