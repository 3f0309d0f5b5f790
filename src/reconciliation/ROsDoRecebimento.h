#pragma once
// The forecasts (ROs) of one receipt as the receipt detail found them, with their four totals
// and the values of the search, handed whole to the list of a receipt's forecasts and to the
// mass reconciliation of a receipt (which leaves there the ROs and totals of a new search).
#include "platform/core/Amount.h"
#include "platform/odbc/Recordset.h"
#include "session/Visibilidade.h"
#include <QDate>
#include <QString>

namespace conciliacao {
struct ROsDoRecebimento {
    odbc::Recordset ros;
    Amount bruto, liquido, ajustado, credito;   // sums of PRec_Valor_Bruto, _Liquido, _Ajustado, _Credito
    QDate inicio, fim;                          // the search's real payment dates, at both ends
    QString admin;                              // the administrator
    visibilidade::Lojas lojas;                  // the store's hierarchy, checked
    qint32 banco = 0;
};
}  // namespace conciliacao
