#pragma once
// The adjustment a list hands to the adjustment detail, and the detail to the manual
// reconciliation of one adjustment: read whole from the chosen row. A Null field gives an
// empty value, never a key read halfway.
#include "platform/odbc/Recordset.h"
#include <QDate>
#include <QString>

namespace inquiry {

struct ChaveAjuste {
    QString admin, numeroRV;
    QDate dataAjuste;
    QDate dataPagto;        // the forecast's payment date (data_pagamento for forecast adjustments)
    QString dataPagtoUsada; // the payment date used, when it is another; empty otherwise
    QString loja, identificador;
    bool previsao = false;
    QString statusMF;       // as the detail last read it: what its reconciliation checks against

    // From the current row of an adjustment list; 'previsao': the rows are forecast adjustments.
    static ChaveAjuste daLinha(const odbc::Recordset& rs, bool previsao);

    // The reads of one adjustment by its six values: the procedure, 'aposNome', then
    // 'admin', 'RV', 'adjustment date', 'payment date', store and 'identifier', each after
    // 'separador' but the identifier, after six blanks and a comma. Values as they stand; a
    // Null date is ''.
    QString chamada(const QString& procedimento, const QString& aposNome, const QString& separador) const;
};

}  // namespace inquiry
