#pragma once
// "Listagem - Conciliação em Massa de Ajustes": the adjustments of a result with a tick in front
// of each; Conciliar asks the adjustment dialog for the choices (mode "S") and reconciles the
// ticked ones in one database transaction; Selecionar opens the adjustment detail.
#include "forms/TickListForm.h"
#include "reconciliation/frmConcilManualAjustes.h"
#include "platform/odbc/Recordset.h"
#include <QWidget>
#include <functional>

class frmConcilMassaAjustes : public TickListForm {
    Q_OBJECT
public:
    // 'rs': the adjustment list's own result (sorted here, never written).
    explicit frmConcilMassaAjustes(const odbc::Recordset& rs, QWidget* parent = nullptr);

    // Shows the list modally over 'rs'.
    static void mostrar(const odbc::Recordset& rs, QWidget* parent);

    odbc::Recordset resultado() const override { return rs_; }

private:
    void ativar() override;
    void selecionar() override;
    bool podeSelecionar() const override;   // a detail is given
    void conciliar() override;

    odbc::Recordset rs_;
};
