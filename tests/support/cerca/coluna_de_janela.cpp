// A window that puts a condition of its own where an inquiry writes the user's rule over a
// column: only the inquiry statement makes one, from the rule it is given.
#include "forms/InquiryStatement.h"

void janela(inquiry::Clausula& c, const visibilidade::Regra& regra) {
    c.regra = visibilidade::RestricaoDeColuna(regra, false, QStringLiteral("a.Adm_Codigo_Admin"), {});
}
