#pragma once
// The open-balance item the inquiry hands to its detail: taken in one step from the chosen
// row and given to the detail's constructor.
#include "platform/odbc/Recordset.h"
#include <QString>

namespace inquiry {

struct ChaveSaldo {
    QString admin, numeroRO, dataRO, dataPag, loja, ordemCredito, parcela;
    // From the current row of an open-balance result; a Null field gives an empty value.
    static ChaveSaldo daLinha(const odbc::Recordset& rs);
};

}  // namespace inquiry
