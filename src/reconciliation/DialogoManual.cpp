#include "reconciliation/DialogoManual.h"

namespace conciliacao {
namespace {
DialogoManual& registrado() {
    static DialogoManual d;
    return d;
}
}  // namespace

void definirDialogoManual(DialogoManual dialogo) { registrado() = std::move(dialogo); }
bool temDialogoManual() { return bool(registrado()); }
bool mostrarDialogoManual(const PedidoManual& pedido, QWidget* parent) {
    return registrado() ? registrado()(pedido, parent) : false;
}

}  // namespace conciliacao
