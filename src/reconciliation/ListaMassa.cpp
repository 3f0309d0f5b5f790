/*
 * Opens the mass list through the hook in Janelas, reporting an empty hook as false.
 */
#include "reconciliation/ListaMassa.h"
#include "reconciliation/Janelas.h"

namespace conciliacao {

bool temListaMassa() { return bool(janelas().listaMassa); }
bool mostrarListaMassa(const odbc::Recordset& rs, const Amount& total, const PedidoMassa& pedido, QWidget* parent,
                       bool* gravou) {
    if (gravou) *gravou = false;
    const auto& lista = janelas().listaMassa;
    if (!lista) return false;
    PedidoMassa p = pedido;
    // Without a flag from the caller, the pointer already in the request stays in force.
    if (gravou) p.gravou = gravou;
    lista(rs, total, p, parent);
    return true;
}

}  // namespace conciliacao
