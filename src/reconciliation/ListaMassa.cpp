#include "reconciliation/ListaMassa.h"

namespace conciliacao {
namespace {
ListaMassa& registrada() {
    static ListaMassa l;
    return l;
}
}  // namespace

void definirListaMassa(ListaMassa lista) { registrada() = std::move(lista); }
bool temListaMassa() { return bool(registrada()); }
bool mostrarListaMassa(const odbc::Recordset& rs, const Amount& total, const PedidoMassa& pedido, QWidget* parent) {
    if (!registrada()) return false;
    registrada()(rs, total, pedido, parent);
    return true;
}

}  // namespace conciliacao
