#pragma once
// "Auditor": the result of one audit on its own tab. Transactions and instalments open the
// transaction detail, are reconciled by hand (all rows, or the ticked ones) and show the
// discards logged for the current transaction; the sales and financial movements only show
// their rows, the sales movement with its count and three totals.
#include "forms/ListForm.h"
#include "platform/core/Amount.h"
#include "platform/odbc/Recordset.h"
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class ResultGrid;
namespace forms {
class AcoesSobreLinhas;
}

class frmAuditor_Det : public inquiry::ListForm {
    Q_OBJECT
public:
    // The three totals of a sales-movement result: store, TEF and administrator gross sums.
    struct TotaisMV {
        Amount bruto, tef, admin;
    };
    // 'reler' runs the audit again when a detail opened from the list changed data.
    frmAuditor_Det(const odbc::Recordset& rs, int iAbaDisplay, const TotaisMV& totais,
                   std::function<odbc::Recordset()> reler, QWidget* parent = nullptr);
    ~frmAuditor_Det() override;

    static void mostrar(const odbc::Recordset& rs, int iAbaDisplay, const TotaisMV& totais,
                        std::function<odbc::Recordset()> reler, QWidget* parent);

private:
    void carregar() override;
    void selecionar() override;
    QVariantList chaveDaLinha(const odbc::Recordset& rs, int linha) const override;
    void depoisDeReler() override;
    void conciliar();
    void descartes();

    int aba_;
    TotaisMV totais_;
    QTabWidget* ssTabAuditor;
    ResultGrid *dgCons, *dgDescartes, *dgConsMV, *dgConsMF;
    QPushButton* cmdConciliar;
    QLabel* lblAviso;
    // Conciliar off, and why, while the tab shows statuses a reconciliation may have changed.
    std::unique_ptr<forms::AcoesSobreLinhas> acoes_;
};
