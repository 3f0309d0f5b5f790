#pragma once
// How a name reads to a person. Every name a person picks a row by (a user, a profile, a store,
// an administrator) is held against the names the base already holds as it reads, not as the
// base compares texts: two rows whose names read as one (a Cyrillic "С" for a "C", a zero for an
// "O", an invisible character, a combining accent) would be one row to whoever picks. Admin's own
// name is tested by funcs::fnUsuarioAdmin alone; a name that only reads as it is refused as a new
// name here, never given his rights.
#include "platform/odbc/Recordset.h"
#include <QString>
#include <functional>

namespace nomes {

// A name that reads as "Admin", which no other user may take: compatibility forms (full width),
// blanks and invisible characters, case, accents and the look-alike letters of other scripts
// (Cyrillic, Greek, a dotless ı) folded away before the comparison.
bool pareceAdmin(const QString& nome);
// Two names a reader takes for one another: the same once folded as above, or of the same
// confusables skeleton ("0PERADOR" and "OPERADOR", a Cyrillic "О" and a Latin "O").
bool seLeComo(const QString& nome, const QString& outro);
// A character no user name holds: a control, an invisible (format) character, or a blank other
// than the plain space.
bool temCaractereInvisivel(const QString& nome);

// The first row of 'linhas' whose column 'coluna' reads as 'nome' (seLeComo), leaving out the
// rows 'propria' says are the record itself (on a change: its own name stays its own): that
// row's name, trimmed; empty when no row reads as it. The recordset's cursor is left alone.
QString nomeParecido(const odbc::Recordset& linhas, const QString& coluna, const QString& nome,
                     const std::function<bool(const odbc::Recordset&)>& propria = {});

}  // namespace nomes
