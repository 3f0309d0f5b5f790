#pragma once
// What a user holds, as the users and profiles windows compare it: no one but "Admin" acts on a
// user or a profile that holds more than he does, nor gives more than he holds. Every read here
// fails closed: a code that is no code, a profile or user not found, a read that returns no
// recordset give no answer (std::nullopt), and the window refuses.
#include "platform/odbc/Recordset.h"
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace registries {

// The security administration's own call on the access-control base (users, profiles, grants and
// the users' links, for every user of the company).
odbc::Recordset acesso(const QString& texto);

// A name a new login may take: one word of ASCII letters, digits and '.', '_', '-', starting with
// a letter or a digit, so that it reaches a command line as one argument and never as an option.
bool nomeDeLoginValido(const QString& login);

// A profile code as the calls take it: a whole number of 32 bits, without blanks or leading
// zeros (" 007" is 7); anything else is no code.
std::optional<qint32> codigoPerfil(const QString& texto);

// The grants of a profile in every system, as "SYSTEM|option". An empty code is no profile and
// grants nothing; a code that is no code or names no profile gives no answer.
std::optional<QSet<QString>> concessoesDoPerfil(const QString& codigo);

// A user's links as read: the administrators and the top stores he is linked to.
struct Vinculos {
    odbc::Recordset administradoras, lojas;
    QStringList codigosAdministradoras() const;
    QStringList codigosLojas() const;
    // "a,b|1,2": both lists sorted, as Localizar kept them.
    QString texto() const;
};
bool administradoraLigada(const odbc::Recordset& rs);
bool lojaLigada(const odbc::Recordset& rs);
Vinculos lerVinculos(const QString& login);

// What a user holds now: his profile's grants in every system and the administrators and top
// stores linked to him.
struct Direitos {
    QSet<QString> concessoes;
    QSet<QString> administradoras, lojas;
    bool contem(const Direitos& outro) const;
};
// Read again from the access-control base; no answer when his row or his profile cannot be read.
std::optional<Direitos> direitosDoUsuario(const QString& login);

// Whether the logged-in user may act on the user 'login' (change, reset, enable or delete him):
// "Admin" always; anyone else when both rights read and the other's are within his own.
enum class Alcance { Dentro, Alem, Ilegivel };
Alcance alcanceSobreUsuario(const QString& login);
// The same for a profile: its grants in every system within the logged-in user's own.
Alcance alcanceSobrePerfil(const QString& codigo);
// Whether the logged-in user may act on every user who holds the profile: a change of the
// profile reaches them all. "Admin", who may hold one, is beyond everyone else.
Alcance alcanceSobreUsuariosDoPerfil(const QString& codigo);
// Whether the logged-in user may change the menu option: "Admin" always; anyone else when his
// profile holds it (in any system).
Alcance alcanceSobreOpcao(const QString& codigo);
// Whether the user holds every grant there is: every grant any profile holds, in any system
// (whatever administrators and stores he is linked to). No answer when something cannot be read.
std::optional<bool> temTodosOsDireitos(const QString& login);

// The refusals, in the windows' style (warning icon, "Atenção!"), naming the logged-in user;
// 'alvo' is what he acted on, as "Usuário 'X'" or "Perfil 'X'" (entreAspas).
QString entreAspas(const QString& tipo, const QString& nome);
void recusar(const QString& frase);
// While one lives (a save's checks run again inside its write), a refusal is raised as the
// registry's (Recusa) in place of a box: the write ends there, nothing of it kept, and the window
// shows the sentence once.
class RecusaNaGravacao {
public:
    RecusaNaGravacao();
    ~RecusaNaGravacao();
    RecusaNaGravacao(const RecusaNaGravacao&) = delete;
    RecusaNaGravacao& operator=(const RecusaNaGravacao&) = delete;

private:
    bool antes_;
};
// What could not be read: "Não foi possível conferir o acesso do Usuário 'A' ao <alvo>. ..."
// ('ao' is the contraction the target takes: " à " for an "Opção de Menu").
void recusarIlegivel(const QString& alvo, const QString& ao = QStringLiteral(" ao "));
// "O Usuário 'A' não pode <verbo> o <alvo>, que tem <oQueTem>!"
void recusarAlem(const QString& verbo, const QString& alvo, const QString& oQueTem);

}  // namespace registries
