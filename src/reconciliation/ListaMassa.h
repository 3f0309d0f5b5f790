#pragma once
// The mass-reconciliation list of transactions (frmConcilMassa), as the lists of transactions
// open it for their rows. The mass reconciliation registers its list here; until one is
// registered the lists say the choice is not offered.
#include "platform/core/Amount.h"
#include "platform/odbc/Recordset.h"
#include <functional>

class QWidget;

namespace conciliacao {

// Each opener states the whole request: nothing is taken from an earlier inquiry.
struct PedidoMassa {
    bool parcela = false;   // the rows are instalments; false: whole transactions
    bool lote = false;      // the rows are one batch (its "&Filtros" then applies)
};

// Shows the list modally over 'parent' with the opener's rows and their total.
using ListaMassa = std::function<void(const odbc::Recordset& rs, const Amount& total, const PedidoMassa& pedido,
                                      QWidget* parent)>;

void definirListaMassa(ListaMassa lista);   // null: none
bool temListaMassa();
// False, without showing anything, when no list is registered.
bool mostrarListaMassa(const odbc::Recordset& rs, const Amount& total, const PedidoMassa& pedido, QWidget* parent);

}  // namespace conciliacao
