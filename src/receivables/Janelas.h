#pragma once
// What the forecast and receipt windows open of the layers below them: the forecast detail,
// each modally, the analytic adjustment list with the adjustments of its RV, the shared
// transaction list with its related transactions, and the manual reconciliation of the
// forecast; the receipt detail the manual and the mass reconciliation of the receipt. Named
// here, so that a test may put a stand-in in their place, or none (the window then says the
// choice is not offered): platform/core/Ligacao.h.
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
    Janelas();   // the adjustments' list and the reconciliation's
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
