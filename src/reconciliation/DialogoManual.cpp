/*
 * Opens the manual dialog through the function registered in janelas(), asks how a whole result is
 * to be treated, and swaps a list for a progress bar while its rows are processed.
 */
#include "reconciliation/DialogoManual.h"
#include "reconciliation/Janelas.h"

#include "platform/ui/MsgBox.h"

#include <QProgressBar>

namespace conciliacao {

bool temDialogoManual() { return bool(janelas().dialogoManual); }
bool mostrarDialogoManual(const PedidoManual& pedido, QWidget* parent) {
    // Calling an empty std::function would throw, so a missing dialog answers false, the same as
    // one left without confirming.
    const auto& dialogo = janelas().dialogoManual;
    return dialogo ? dialogo(pedido, parent) : false;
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

// Keeps references only, so the three controls must outlive this object.
ProgressoDaLista::ProgressoDaLista(QWidget& grade, QWidget& status, QProgressBar& barra)
    : grade_(grade), status_(status), barra_(barra) {}

// Each call needs a matching terminar(), or the grid and the status bar stay hidden.
void ProgressoDaLista::iniciar(int minimo, int maximo) {
    grade_.hide();
    status_.hide();
    barra_.setRange(minimo, maximo);
    barra_.setValue(minimo);
    barra_.show();
}

void ProgressoDaLista::avancar(int valor) { barra_.setValue(valor); }

void ProgressoDaLista::terminar() {
    barra_.hide();
    grade_.show();
    status_.show();
}

// The fields not set here keep their defaults, since mode "C" takes its rows from resultado.
bool conciliarTodas(const odbc::Recordset& resultado, bool parcela, QWidget* parent, ProgressoConciliacao* progresso) {
    PedidoManual pedido;
    pedido.progresso = progresso;
    pedido.modo = QStringLiteral("C");
    pedido.parcela = parcela;
    pedido.resultado = resultado;
    return mostrarDialogoManual(pedido, parent);
}

}  // namespace conciliacao
