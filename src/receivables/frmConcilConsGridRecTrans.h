#pragma once
// "Listagem - Recebimento por Transação": the transactions the forecast-by-transaction inquiry
// found, with their RV, its payment date and their statuses. From here the detail of one
// transaction, the manual reconciliation of all of them or of chosen ones, and their export.
// The list works on the inquiry's own result: a sort here is the order the inquiry then reads.
#include "platform/core/Amount.h"
#include "platform/odbc/Recordset.h"

#include <QWidget>
#include <functional>

class FormHelper;
class QProgressBar;
class QPushButton;
class ResultGrid;

class frmConcilConsGridRecTrans : public QWidget {
    Q_OBJECT
public:
    // 'rs' the inquiry's result with at least one row, 'total' the sum of its Valor_Valido;
    // 'reler' runs the inquiry's statement again when a window opened here changed data;
    // 'cancelamentos' the cancellation columns in place of the reconciliation ones (the
    // inquiry states it: it is never left over from another window).
    frmConcilConsGridRecTrans(const odbc::Recordset& rs, const Amount& total, std::function<odbc::Recordset()> reler,
                              bool cancelamentos = false, QWidget* parent = nullptr);
    ~frmConcilConsGridRecTrans() override;

    // The result as the list leaves it (requeried, sorted, on its current row).
    odbc::Recordset resultado() const { return rs_; }

    // Set by a window opened from the list that changed data; read and cleared after each.
    bool bReload = false;

private:
    void carregar();
    void selecionar();
    void conciliar();
    void exportar();
    void reler(bool mesmaLinha);

    odbc::Recordset rs_;
    Amount total_;
    std::function<odbc::Recordset()> reler_;
    bool cancelamentos_;
    FormHelper* base_;
    ResultGrid* dgCons;
    QProgressBar* pgbProgresso;
    QPushButton* cmdConciliar;
    QPushButton* cmdExportar;
    QPushButton* cmdSelecionar;
};
