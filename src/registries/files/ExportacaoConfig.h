#pragma once
// The configuration entries 601 to 615: the administrator codes linked to each export type,
// joined by "," with no blanks, in the linked list's order. Their readers turn a value into a
// quoted list for an IN group; the export configurations write them back under the row's stamp.
#include <QString>
#include <QStringList>

#include "session/Visibilidade.h"

namespace exportacao {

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
