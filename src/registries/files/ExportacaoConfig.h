#pragma once
// The configuration entries 601 to 615: the administrator codes linked to each export type,
// joined by "," with no blanks, in the linked list's order. Their readers turn a value into a
// quoted list for an IN group; the export configurations write them back under the row's stamp.
#include <QString>
#include <QStringList>

#include "session/Alcance.h"
#include "session/Visibilidade.h"

namespace exportacao {

// Whether a configuration entry is an export type's list of administrators (601 to 615): the
// same rule holds it in every window that reads or writes one.
bool listaDeAdministradoras(qint64 tipo);
// The codes of a list value, trimmed, the empty ones left out.
QStringList codigosDaLista(const QString& valor);
// What a user reads of a stored list: the codes of his administrators alone, in their order
// ("Admin", who holds every one: the value as stored).
QString valorDoUsuario(const QString& valor, const visibilidade::Administradoras& dele);
// The list as the log keeps it for a user who writes the others' codes back: each code not his
// masked ("***"), his own as written.
QString valorNoLog(const QString& valor, const visibilidade::Administradoras& dele);
// Inside a write of the reach on the data base (alcance::gravar, whose 'antes' runs for a user
// other than "Admin" alone): the entry's row held, each code he names ('escolhidos') held against
// his rule (one not his refuses the whole write, by name), and the list to write: the stored codes
// not his in their places, then his as he named them.
QStringList listaNoAlcance(alcance::Conferencia& c, qint64 tipo, const QStringList& escolhidos);
// The same row held for a delete: every code it holds must be his.
void conferirExclusao(alcance::Conferencia& c, qint64 tipo);
// Any other entry's row, nobody's, held all the same for its change or delete.
void travarEntrada(alcance::Conferencia& c, qint64 tipo);
// The row an inclusion writes, held by the administrators its list names (an entry that is no
// list: nobody's), each held against his rule.
void conferirInclusao(alcance::Conferencia& c, qint64 tipo, const QString& valor);

// "01,03" gives "'01','03'": each code trimmed and quoted on its own (inner quotes doubled),
// blank ones skipped; a value with no code gives "''".
QString listaAspas(const QString& valor);
// The codes a save writes: of the list the base holds ('lido', "01,03"), those not 'dele' in their
// places, then 'escolhidos' that are his, in their order. "Admin" (every one his): 'escolhidos'.
QStringList mesclar(const QString& lido, const QStringList& escolhidos, const visibilidade::Administradoras& dele);
// The value of a linked list: the codes joined by ",".
QString valorDaLista(const QStringList& codigos);
// "SP_CNC_CONFIG_ALT 'id'      ,'name'      , 'value'      , 'user'      , 'stamp'": all five quoted.
QString textoAlteracao(const QString& tipo, const QString& nome, const QString& valor, const QString& usuario,
                       const QString& carimbo);

}  // namespace exportacao
