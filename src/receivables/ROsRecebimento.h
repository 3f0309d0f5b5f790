#pragma once
// The forecasts (ROs) of one receipt as the receipt detail found them, with their four totals
// and the values of the search, handed whole to the list of a receipt's forecasts and to the
// mass reconciliation of a receipt.
#include "platform/core/Amount.h"
#include "platform/odbc/Recordset.h"
#include "receivables/ChaveRecebimento.h"
#include <QDate>
#include <QString>

namespace receivables {

struct ROsRecebimento {
    odbc::Recordset ros;
    // Sums of PRec_Valor_Bruto, _Liquido, _Ajustado and _Credito, rounded to two decimals.
    Amount bruto, liquido, ajustado, credito;
    // The search: the payment date at both ends, the administrator, the store's hierarchy, the bank.
    QDate inicio, fim;
    QString admin, lojas;
    qint16 banco = 0;
};

}  // namespace receivables
