#pragma once
// The forecast that an opener hands to the forecast detail's constructor: administrator, RO
// number, RO date, forecast payment date and store, taken in one step from the chosen row.
#include "platform/odbc/Recordset.h"
#include "reconciliation/ConciliacaoItens.h"
#include <QString>

namespace receivables {

struct ChavePrevisao {
    QString admin, numeroRO, dataRO, dataPag, loja;
    // Its MF and MB statuses as the detail last read them (what a reconciliation checks against).
    QString statusMF, statusMB;
    // What the detail read, without showing it, of the sales and instalments the forecast's
    // reconciliation carries its status over to.
    std::optional<conciliacao::LidasAbaixo> abaixo;
    // From the current row of a forecast result; a Null field gives an empty value.
    static ChavePrevisao daLinha(const odbc::Recordset& rs);
};

}  // namespace receivables
