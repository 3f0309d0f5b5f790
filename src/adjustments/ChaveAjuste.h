#pragma once
// The adjustment a list hands to the adjustment detail, and the detail to the manual
// reconciliation of one adjustment: read whole from the chosen row. A Null field gives an
// empty value, never a key read halfway.
#include "platform/odbc/Recordset.h"
#include "session/Envio.h"
#include "session/Visibilidade.h"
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
    // A read of this adjustment, refused unless the rule sees its administrator and store (its
    // administrator alone when the key holds no store).
    database::Envio envio(const visibilidade::Regra& regra, const QString& texto) const;
};

}  // namespace inquiry
