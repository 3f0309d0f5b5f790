#pragma once
// The forecasts (ROs) of one receipt as the receipt detail found them, with their four totals
// and the values of the search, handed whole to the list of a receipt's forecasts and to the
// mass reconciliation of a receipt.
//
// The reconciliation windows of a receipt belong to the reconciliation subsystem, which sets
// them here; until it does, "&Conciliar" of the receipt detail says they are not available.
#include "platform/core/Amount.h"
#include "platform/odbc/Recordset.h"
#include "receivables/ChaveRecebimento.h"
#include <QDate>
#include <QString>
#include <functional>

class QWidget;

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

struct ConciliacaoRecebimento {
    // The dialog "Conciliação Manual de Recebimentos" in mode "U" on the receipt of the key;
    // true when it asks the receipt detail to reload (it handled a confirmation).
    std::function<bool(const ChaveRecebimento& chave, QWidget* pai)> manual;
    // The mass reconciliation of the forecasts of the receipt of the key, starting from 'ros';
    // a search in it leaves its ROs and totals in 'ros'.
    std::function<void(const ChaveRecebimento& chave, ROsRecebimento& ros, QWidget* pai)> massa;
};

ConciliacaoRecebimento& conciliacaoRecebimento();

}  // namespace receivables
