#pragma once
// The windows of the libraries below that the forecast and receipt details open: from the
// forecast detail, the adjustments' analytic list (the adjustments of its RV), the
// reconciliation's transaction list (its related transactions) and the reconciliation's manual
// dialog on the forecast; from the receipt detail, the reconciliation's manual and mass dialogs
// on the receipt. Hooks held by platform/core/Ligacao.h, which the details call in production
// too: the constructor names the real windows; a test may put a stand-in in their place, or
// none (the detail then says the choice is not offered).
#include "platform/core/Amount.h"
#include "platform/core/Ligacao.h"
#include "platform/odbc/Recordset.h"
#include "receivables/ChavePrevisao.h"
#include "receivables/ChaveRecebimento.h"
#include "receivables/ROsRecebimento.h"
#include "reconciliation/frmConcilConsGrid.h"
#include <QString>
#include <functional>

class QWidget;

namespace receivables {

// What the shared transaction list shows besides the rows: set whole by each caller, never
// left from an earlier inquiry.
using VisaoTransacoes = conciliacao::VisaoLista;

struct Janelas {
    Janelas();   // the adjustments' list and the reconciliation's list and dialogs
    std::function<void(const odbc::Recordset& ajustes, const Amount& total, QWidget* pai)> ajustes;
    std::function<void(const odbc::Recordset& transacoes, const Amount& total, const QString& legenda,
                       const VisaoTransacoes& visao, QWidget* pai)>
        transacoes;
    // Mode "U": the one forecast of the key.
    std::function<void(const ChavePrevisao& chave, QWidget* pai)> conciliar;
    // The dialog "Conciliação Manual de Recebimentos" in mode "U" on the receipt of the key;
    // true when it asks the receipt detail to reload (it handled a confirmation).
    std::function<bool(const ChaveRecebimento& chave, QWidget* pai)> conciliarRecebimento;
    // The mass reconciliation of the forecasts of the receipt of the key, starting from 'ros';
    // a search in it leaves its ROs and totals in 'ros'.
    std::function<void(const ChaveRecebimento& chave, ROsRecebimento& ros, QWidget* pai)> conciliarRecebimentoEmMassa;
};

inline const Janelas& janelas() { return Ligacao<Janelas>::atual(); }

}  // namespace receivables
