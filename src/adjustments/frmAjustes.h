#pragma once
// "Ajustes": the analytic list of adjustments a caller has read (the adjustment inquiry, the
// monthly rental list, the forecast detail), with the count and the total in the status bar.
// It never queries by itself: it shows the caller's result, shared, not copied.
#include "platform/core/Amount.h"
#include "forms/InquiryStatement.h"
#include "platform/odbc/Recordset.h"

#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class FormHelper;
class QLabel;
class QPushButton;
class QProgressBar;
class ResultGrid;
namespace forms {
class AcoesSobreLinhas;
}

class frmAjustes : public QWidget {
    Q_OBJECT
public:
    // 'rs' the rows, 'total' the sum of their Aj_Valor_Ajuste, as the caller computed it.
    frmAjustes(const odbc::Recordset& rs, const Amount& total, QWidget* parent = nullptr);
    ~frmAjustes() override;

    // Set by the caller before showing; false and empty unless that caller sets them.
    bool bPrevisao = false;   // the rows are forecast adjustments (VW_AJUSTES_GRID_AUX)
    QString strWhere;         // the conditions of the statement that filled the list

    odbc::Recordset resultado() const { return rs_; }
    // Forecast adjustments: no reconciliation is offered on them ("&Conciliar" and
    // "Concil. Au&t." disabled).
    void semConciliacao();

    // Runs an analytic statement of the inquiry and shows its rows modally, captioned as the
    // inquiries caption it and carrying the statement's own conditions; 'ajustar' sets what
    // else the caller gives the list. No rows: "Não foram encontrados registros!".
    static void consultar(const inquiry::InquiryStatement& q, QWidget& pai,
                          const std::function<void(frmAjustes&)>& ajustar = {});

private:
    void carregar();
    void selecionar();
    void conciliar();
    void exportar();
    void concilAuto();

    odbc::Recordset rs_;
    Amount total_;
    // The inquiry that filled the list, when one did: the complete export selects by it again.
    std::optional<inquiry::InquiryStatement> consulta_;
    // The adjustments the automatic reconciliation updated from this list, which still shows
    // them pending.
    QSet<QString> conciliadosAuto_;
    FormHelper* base_;
    ResultGrid* dgCons;
    QProgressBar* pbConcilAuto;
    QPushButton* cConcilAuto;
    QPushButton* cmdExporta;
    QPushButton* cmdConciliar;
    QPushButton* cmdSelecionar;
    QLabel* lblAviso;
    // Conciliar, Concil. Aut. and Exportar off, and why, after a reconciliation from the list
    // or from the detail it opened.
    std::unique_ptr<forms::AcoesSobreLinhas> acoes_;
};
