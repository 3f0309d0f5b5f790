#pragma once
// What the forecast and receipt windows open from elsewhere: the program's root hands it over.
// The forecast detail opens, each modally, the analytic adjustment list with the adjustments
// of its RV, the shared transaction list with its related transactions, and the manual
// reconciliation of the forecast; the receipt detail the manual and the mass reconciliation of
// the receipt. The two lists are the adjustments' and the reconciliation's own
// (ligacoesProprias()); the reconciliation dialogs sit above this subsystem.
#include "platform/core/Amount.h"
#include "platform/core/Ligacao.h"
#include "platform/odbc/Recordset.h"
#include "receivables/ChavePrevisao.h"
#include "receivables/ChaveRecebimento.h"
#include "reconciliation/frmConcilConsGrid.h"
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace receivables {

struct ROsRecebimento;

// What the shared transaction list shows besides the rows: set whole by each caller, never
// left from an earlier inquiry.
using VisaoTransacoes = conciliacao::VisaoLista;

struct Ligacoes {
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

    QStringList faltando() const {
        QStringList f;
        if (!ajustes) f << QStringLiteral("receivables::ajustes");
        if (!transacoes) f << QStringLiteral("receivables::transacoes");
        if (!conciliar) f << QStringLiteral("receivables::conciliar");
        if (!conciliarRecebimento) f << QStringLiteral("receivables::conciliarRecebimento");
        if (!conciliarRecebimentoEmMassa) f << QStringLiteral("receivables::conciliarRecebimentoEmMassa");
        return f;
    }
};

inline const Ligacoes& ligacoes() { return Ligacao<Ligacoes>::atual(); }

}  // namespace receivables
