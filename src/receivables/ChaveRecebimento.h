#pragma once
// The receipt that an opener hands to the receipt detail, and the detail to the receipt's
// reconciliation windows: administrator, store, payment date and bank, taken in one step from
// the chosen row.
#include "platform/odbc/Recordset.h"
#include "reconciliation/ConciliacaoItens.h"
#include <QString>

namespace receivables {

struct ChaveRecebimento {
    QString admin, loja, dataPag;
    qint16 banco = 0;
    // Its MB status as the detail last read it (what a reconciliation checks against).
    QString statusMB;
    // What the detail read, without showing it, of the rows the receipt's reconciliation writes
    // besides it: the other receipts of its day, its ROs, their sales and instalments.
    std::optional<conciliacao::LidasAbaixo> abaixo;
    // From the current row of a receipt result; a Null field gives an empty value. A bank
    // that is not a whole number of 16 bits is refused (error 13) before anything is written.
    static ChaveRecebimento daLinha(const odbc::Recordset& rs);
};

}  // namespace receivables
