#include "reconciliation/ListaMassa.h"
#include "reconciliation/Ligacoes.h"

namespace conciliacao {

bool temListaMassa() { return bool(ligacoes().listaMassa); }
bool mostrarListaMassa(const odbc::Recordset& rs, const Amount& total, const PedidoMassa& pedido, QWidget* parent) {
    const auto& lista = ligacoes().listaMassa;
    if (!lista) return false;
    lista(rs, total, pedido, parent);
    return true;
}

}  // namespace conciliacao
