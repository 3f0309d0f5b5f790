#pragma once
// The forecast that an opener hands to the forecast detail: administrator, RO number, RO date,
// forecast payment date and store, taken in one step from the chosen row. The run-wide
// variables are kept in step, as every opener of the detail has always left them.
#include "platform/odbc/Recordset.h"
#include <QString>

namespace globals {
// The forecast key (never cleared).
extern QString gsPRecCodAdmin, gsPRecNumeroRO, gsPRecDataRO, gsPRecDataPag, gsPRecLoja;
}  // namespace globals

namespace receivables {

struct ChavePrevisao {
    QString admin, numeroRO, dataRO, dataPag, loja;
    // From the current row of a forecast result; a Null field gives an empty value.
    static ChavePrevisao daLinha(const odbc::Recordset& rs);
    static ChavePrevisao atual();   // the run-wide variables
    void publicar() const;          // into the run-wide variables
};

}  // namespace receivables
