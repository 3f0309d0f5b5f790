#pragma once
// "Listagem - Recebimento por Transação": the transactions the forecast-by-transaction inquiry
// found, with their RV, its payment date and their statuses. From here the detail of one
// transaction, the manual reconciliation of all of them or of chosen ones, and their export.
// The list works on the inquiry's own result: a sort here is the order the inquiry then reads.
#include "forms/ListForm.h"
#include "platform/core/Amount.h"
#include "platform/odbc/Recordset.h"

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
namespace forms {
class AcoesSobreLinhas;
}

class frmConcilConsGridRecTrans : public inquiry::ListForm {
    Q_OBJECT
public:
    // 'rs' the inquiry's result with at least one row, 'total' the sum of its Valor_Valido;
    // 'reler' runs the inquiry's statement again when a window opened here changed data;
    // 'cancelamentos' the cancellation columns in place of the reconciliation ones (the
    // inquiry states it: it is never left over from another window).
    frmConcilConsGridRecTrans(const odbc::Recordset& rs, const Amount& total, std::function<odbc::Recordset()> reler,
                              bool cancelamentos = false, QWidget* parent = nullptr);
    ~frmConcilConsGridRecTrans() override;

    // Set by a window opened from the list that changed data; read and cleared after each.
    bool bReload = false;

private:
    void carregar() override;
    void escreverPaineis() override;
    void selecionar() override;
    void exportar() override;
    QVariantList chaveDaLinha(const odbc::Recordset& rs, int linha) const override;
    // The panels keep what the load wrote: the count and the total of the rows the inquiry found.
    // Read again, the rows say what the base holds: every action is offered again.
    void depoisDeReler() override;
    void conciliar();

    Amount total_;
    bool cancelamentos_;
    ResultGrid* dgCons;
    QProgressBar* pgbProgresso;
    QPushButton* cmdConciliar;
    QPushButton* cmdExportar;
    QLabel* lblAviso;
    // Conciliar and Exportar off, and why, while the rows are older than a reconciliation.
    std::unique_ptr<forms::AcoesSobreLinhas> acoes_;
};
