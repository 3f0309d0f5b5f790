#pragma once
// The windows the forecast detail opens, each modally: the analytic adjustment list with the
// adjustments of its RV, the shared transaction list with its related transactions, and the
// manual reconciliation of the forecast. The adjustment list is the adjustments' own, the
// transaction list the reconciliation's; tests put their own in their place.
#include "platform/core/Amount.h"
#include "platform/odbc/Recordset.h"
#include "receivables/ChavePrevisao.h"
#include "reconciliation/frmConcilConsGrid.h"
#include <QString>
#include <functional>

class QWidget;

namespace receivables {

// What the shared transaction list shows besides the rows: set whole by each caller, never
// left from an earlier inquiry.
using VisaoTransacoes = conciliacao::VisaoLista;

struct ListasDaPrevisao {
    std::function<void(const odbc::Recordset& ajustes, const Amount& total, QWidget* pai)> ajustes;
    std::function<void(const odbc::Recordset& transacoes, const Amount& total, const QString& legenda,
                       const VisaoTransacoes& visao, QWidget* pai)>
        transacoes;
    // Mode "U": the one forecast of the key.
    std::function<void(const ChavePrevisao& chave, QWidget* pai)> conciliar;
};

ListasDaPrevisao& listasDaPrevisao();

}  // namespace receivables
