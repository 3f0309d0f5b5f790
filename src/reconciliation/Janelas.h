#pragma once
// The reconciliation's own dialog and lists as the lists and details that open them reach them:
// named here, apart, so that those need not include them (they include those lists in turn).
// A test may put a stand-in in their place, or none (the opener then keeps its button disabled
// or says the choice is not offered): platform/core/Ligacao.h.
#include "platform/core/Amount.h"
#include "platform/core/Ligacao.h"
#include "platform/odbc/Recordset.h"
#include <functional>

class QWidget;
class frmConcilConsGrid;

namespace conciliacao {

struct PedidoManual;
struct PedidoMassa;

struct Janelas {
    Janelas();   // this library's windows
    // The manual-reconciliation dialog (frmConcilManual), shown modally over 'parent'; true when
    // it confirmed a reconciliation in mode "U" or "C" or its choices in "S"/"T" (see DialogoManual.h).
    std::function<bool(const PedidoManual& pedido, QWidget* parent)> dialogoManual;
    // The mass list (frmConcilMassa) with the opener's rows and their total.
    std::function<void(const odbc::Recordset& rs, const Amount& total, const PedidoMassa& pedido, QWidget* parent)>
        listaMassa;
    // The transaction list's "Corres&pondências" (frmConcilMassa2).
    std::function<void(frmConcilConsGrid& lista, const odbc::Recordset& rs)> correspondencias;
};

inline const Janelas& janelas() { return Ligacao<Janelas>::atual(); }

}  // namespace conciliacao
