#pragma once
// "Listagem - Previsão de Recebimentos": the forecasts (ROs) of one receipt with their count
// and the four totals the receipt detail summed; Selecionar opens the forecast detail, Exportar
// writes the 18 columns of the list file. The list never re-reads.
#include "receivables/ROsRecebimento.h"
#include <QDialog>

class FormHelper;
class ResultGrid;
namespace inquiry { class InquiryResult; }

class frmRecConsGrid : public QDialog {
    Q_OBJECT
public:
    explicit frmRecConsGrid(const receivables::ROsRecebimento& ros, QWidget* parent = nullptr);
    odbc::Recordset resultado() const;

private:
    void carregar();
    void selecionar();
    receivables::ROsRecebimento ros_;
    ResultGrid* lista_;
    inquiry::InquiryResult* consulta_;
    FormHelper* base_;
};
