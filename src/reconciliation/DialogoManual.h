#pragma once
// The manual-reconciliation dialog of one item (mode "U"), as the transaction detail and the
// instalment detail open it, or of every row of a result (mode "C"), as the transaction list
// opens it. The manual reconciliation registers its dialog here; until one is registered the
// details keep their "&Manual" and the list its "&Conciliar" disabled.
#include "platform/odbc/Recordset.h"
#include <QDate>
#include <functional>

class QWidget;

namespace conciliacao {

struct PedidoManual {
    bool parcela = false;    // one instalment (only MF and MB are offered)
    qint32 numParcela = 0;   // the instalment; 0: the whole transaction
    QDate dataContabil;      // the accounting date, fixed in the dialog; null: the dialog's own
    // Mode "C": every row of this result, as the transaction list opens the dialog (its
    // dgCons, stBar and pgbProgresso are the parent's); not open: mode "U".
    odbc::Recordset resultado;
};

// Shows the dialog modally over 'parent' for the transaction of the run-wide key; true when it
// confirmed a reconciliation (the detail then reloads and asks its opener to reload).
using DialogoManual = std::function<bool(const PedidoManual& pedido, QWidget* parent)>;

void definirDialogoManual(DialogoManual dialogo);   // null: none
bool temDialogoManual();
bool mostrarDialogoManual(const PedidoManual& pedido, QWidget* parent);

}  // namespace conciliacao
