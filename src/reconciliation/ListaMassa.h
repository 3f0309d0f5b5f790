#pragma once
// The mass-reconciliation list of transactions (frmConcilMassa), as the lists of transactions
// open it for their rows: listaMassa of Janelas.h; a test may take it away, and
// without it the lists say the choice is not offered.
#include "platform/core/Amount.h"
#include "platform/odbc/Recordset.h"
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace conciliacao {

// A batch of the batch list, as texts.
struct ChaveLote {
    QString codAdmin, data, loja, tipoCaptura, produto;
    QString statusConc;   // "00" reconciled, two blanks not
    static ChaveLote daLinha(const odbc::Recordset& rs);   // the current row
    bool conciliado() const { return !statusConc.trimmed().isEmpty(); }
};

// Each opener states the whole request: nothing is taken from an earlier inquiry.
struct PedidoMassa {
    bool parcela = false;             // the rows are instalments; false: whole transactions
    std::optional<ChaveLote> lote;    // the rows are this batch's (its "&Filtros" then applies)
    // Set by the list when it wrote anything (a run, or a detail opened from it): the opener's
    // rows then no longer say what the base holds.
    bool* gravou = nullptr;
};

// Shows the list modally over 'parent' with the opener's rows and their total.
using ListaMassa = std::function<void(const odbc::Recordset& rs, const Amount& total, const PedidoMassa& pedido,
                                      QWidget* parent)>;

// The list is the reconciliation's own, reached through Janelas.h (a test's none: not offered).
bool temListaMassa();
// False, without showing anything, when no list is registered. 'gravou' (when given) tells
// whether the list wrote anything.
bool mostrarListaMassa(const odbc::Recordset& rs, const Amount& total, const PedidoMassa& pedido, QWidget* parent,
                       bool* gravou = nullptr);

}  // namespace conciliacao
