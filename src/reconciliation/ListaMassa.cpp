#include "reconciliation/ListaMassa.h"
#include "reconciliation/Janelas.h"

namespace conciliacao {

bool temListaMassa() { return bool(janelas().listaMassa); }
bool mostrarListaMassa(const odbc::Recordset& rs, const Amount& total, const PedidoMassa& pedido, QWidget* parent) {
    const auto& lista = janelas().listaMassa;
    if (!lista) return false;
    lista(rs, total, pedido, parent);
    return true;
}

}  // namespace conciliacao
