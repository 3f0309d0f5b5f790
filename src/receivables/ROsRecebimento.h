#pragma once
// The forecasts (ROs) of one receipt as the receipt detail found them, with their four totals
// and the values of the search, handed whole to the list of a receipt's forecasts and to the
// mass reconciliation of a receipt. The run-wide variables are kept in step while the called
// window is open and released when it returns.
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

namespace globals {
extern odbc::Recordset grsROsRecebimento;
extern double gdTotBrutoROs, gdTotLiquidoROs, gdTotAjustadoROs, gdTotCreditoROs;
extern QDate gdtIniROs, gdtFimROs;
extern QString gsAdminROs, gsLojasROs;
extern qint16 giBancoROs;
}  // namespace globals

namespace receivables {

struct ROsRecebimento {
    odbc::Recordset ros;
    // Sums of PRec_Valor_Bruto, _Liquido, _Ajustado and _Credito, rounded to two decimals.
    Amount bruto, liquido, ajustado, credito;
    // The search: the payment date at both ends, the administrator, the store's hierarchy, the bank.
    QDate inicio, fim;
    QString admin, lojas;
    qint16 banco = 0;

    void publicar() const;       // into the run-wide variables
    static void liberar();       // the run-wide result set released
};

struct ConciliacaoRecebimento {
    // The dialog "Conciliação Manual de Recebimentos" in mode "U" on the receipt of the key;
    // true when it asks the receipt detail to reload (it handled a confirmation).
    std::function<bool(const ChaveRecebimento& chave, QWidget* pai)> manual;
    // The mass reconciliation of the receipt's forecasts, starting from 'ros'.
    std::function<void(ROsRecebimento& ros, QWidget* pai)> massa;
};

ConciliacaoRecebimento& conciliacaoRecebimento();

}  // namespace receivables
