#include "reconciliation/DialogoManual.h"

#include "platform/ui/MsgBox.h"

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

int perguntarConciliacaoEmMassa() {
    return ui::MsgBox(
        QStringLiteral("Deseja aplicar a conciliação manual em todas as transações retornadas pela consulta?") +
            QStringLiteral("\r\rClique em:\r") +
            QStringLiteral(" - 'SIM' para conciliar TODAS as transações da consulta;\r") +
            QStringLiteral(" - 'NÃO' para SELECIONAR quais as transações que devem ser afetadas pela conciliação;\r") +
            QStringLiteral(" - 'CANCELA' para retornar ao grid de transações."),
        ui::vbYesNoCancel | ui::vbQuestion | ui::vbDefaultButton3, QStringLiteral("Conciliação Manual em Massa"));
}

bool conciliarTodas(const odbc::Recordset& resultado, bool parcela, QWidget* parent) {
    PedidoManual pedido;
    pedido.modo = QStringLiteral("C");
    pedido.parcela = parcela;
    pedido.resultado = resultado;
    return mostrarDialogoManual(pedido, parent);
}

}  // namespace conciliacao
