#pragma once
// The receipt that an opener hands to the receipt detail: administrator, store, payment date
// and bank, taken in one step from the chosen row. The run-wide variables are kept in step for
// the receipt reconciliation dialog, which reads them.
#include "platform/odbc/Recordset.h"
#include <QString>

namespace globals {
// The receipt key (never cleared).
extern QString gsRecCodAdmin, gsRecLoja, gsRecDataPag;
extern qint16 giRecBanco;
}  // namespace globals

namespace receivables {

struct ChaveRecebimento {
    QString admin, loja, dataPag;
    qint16 banco = 0;
    // From the current row of a receipt result; a Null field gives an empty value. A bank
    // that is not a whole number of 16 bits is refused (error 13) before anything is written.
    static ChaveRecebimento daLinha(const odbc::Recordset& rs);
    static ChaveRecebimento atual();   // the run-wide variables
    void publicar() const;             // into the run-wide variables
};

}  // namespace receivables
