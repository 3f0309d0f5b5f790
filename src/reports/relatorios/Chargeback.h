#pragma once
// The chargeback report's SELECT text (4640).
#include "session/FormulasRelatorio.h"
#include "session/Envio.h"
#include <QDate>
#include <QString>

namespace Chargeback {

struct Filtros {
    QString admin, loja, produto;   // the chosen codes; empty: no filter
    bool periodo = false;           // the payment period applies
    QDate inicio, fim;
};

// "SELECT * FROM VW_REL_CHARGEBACK WHERE TA_CODIGO = 'CB' " and a condition per filter, each
// ending with a blank; a user other than "Admin" without an administrator (or a store) chosen
// is restricted to his own. The store is the adjustment's (Loj_Numero_Loja_Ajuste). The payment
// period in the form of the base (0 SQL Server).
QString sql(const Filtros& f, int tipoBanco, const visibilidade::Regra& v);
// The same as the report reads it: under the rule whose condition its text holds.
database::Envio envio(const Filtros& f, int tipoBanco, const visibilidade::Regra& v);

}  // namespace Chargeback
