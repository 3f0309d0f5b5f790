#pragma once
// The rule's third form, beside the condition of a statement (Regra::clausula) and a report's
// selection formula (Regra::formula): the filter on the rows a list already holds, in the
// criteria odbc::Recordset::setFilter reads. It is written from the rule's administrators here
// and nowhere else.
#include "session/Visibilidade.h"

#include <QString>

namespace registries {

// The rows of 'coluna' (an administrator code) the rule sees: "" when he sees every one (nothing
// filtered), one equality per code joined by OR, and for none a criterion no row meets. The
// filter's language has no constant condition, so "nothing" is a column equal to the empty text
// and different from it at once (a Null meets neither).
QString filtroDaRegra(const visibilidade::Regra& regra, const QString& coluna);

}  // namespace registries
