#pragma once
// The open-balance item the inquiry hands to its detail: taken in one step from the chosen
// row and given to the detail's constructor. The run-wide variables are kept in step, as the
// inquiry has always left them.
#include "platform/odbc/Recordset.h"
#include <QString>

namespace globals {
// The open-balance item (never cleared).
extern QString gsSldAdmin, gsSldNumeroRO, gsSldDataRO, gsSldDataPag, gsSldLoja, gsSldOrdemCredito, gsSldParcela;
}  // namespace globals

namespace inquiry {

struct ChaveSaldo {
    QString admin, numeroRO, dataRO, dataPag, loja, ordemCredito, parcela;
    // From the current row of an open-balance result; a Null field gives an empty value.
    static ChaveSaldo daLinha(const odbc::Recordset& rs);
    static ChaveSaldo atual();   // the run-wide variables
    void publicar() const;       // into the run-wide variables
};

}  // namespace inquiry
