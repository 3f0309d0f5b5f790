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

namespace {
MassaDeLinhas& massaRegistrada() {
    static MassaDeLinhas m;
    return m;
}
}  // namespace

void definirMassaDeLinhas(MassaDeLinhas massa) { massaRegistrada() = std::move(massa); }

bool mostrarMassaDeLinhas(const odbc::Recordset& rs, const QString& legenda, bool parcelas, QWidget* parent) {
    if (!massaRegistrada()) {
        ui::MsgBox(QStringLiteral("A conciliação em massa não está disponível."), ui::vbOKOnly | ui::vbInformation);
        return false;
    }
    massaRegistrada()(rs, legenda, parcelas, parent);
    return true;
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

}  // namespace conciliacao
