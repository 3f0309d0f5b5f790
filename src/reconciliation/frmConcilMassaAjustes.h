#pragma once
// "Listagem - Conciliação em Massa de Ajustes": the adjustments of a result with a tick in front
// of each; Conciliar asks the adjustment dialog for the choices (mode "S") and reconciles the
// ticked ones in one database transaction; Selecionar opens the adjustment detail. The list is
// never read again: after a run it shows the status written on each row and takes their ticks
// off, and after the detail it shows the row's status as the base holds it, so runs may follow
// one another, each checked against the base.
#include "forms/TickListForm.h"
#include "reconciliation/frmConcilManualAjustes.h"
#include "platform/odbc/Recordset.h"
#include <QWidget>
#include <functional>

class frmConcilMassaAjustes : public TickListForm {
    Q_OBJECT
public:
    // 'rs': the adjustment list's own result (copied here, never written).
    explicit frmConcilMassaAjustes(const odbc::Recordset& rs, QWidget* parent = nullptr);

    // Shows the list modally over 'rs'.
    static void mostrar(const odbc::Recordset& rs, QWidget* parent);

    odbc::Recordset resultado() const override { return rs_; }

private:
    void ativar() override;
    void selecionar() override;
    bool podeSelecionar() const override;   // a detail is given
    void conciliar() override;
    // The row's adjustment, with the MF status the list shows.
    conciliacao::Ajuste ajusteDaLinha(int linha) const;

    odbc::Recordset rs_;
};
