#pragma once
// "Recebimento": the bank credits the administrators paid to the stores, filtered by
// administrator, store, bank-movement status and payment period, with their count and credit
// total; Selecionar opens the receipt detail and Exportar writes the list file.
#include "forms/InquiryForm.h"

class PeriodWidget;
class QComboBox;

class frmRecebimentos : public inquiry::InquiryForm {
    Q_OBJECT
public:
    explicit frmRecebimentos(QWidget* parent = nullptr);
    ~frmRecebimentos() override;
    bool filtros(inquiry::InquiryStatement& q, const QString& conn) override;

private:
    void carregar() override;
    bool validar() override;
    void limparFiltros() override;
    void abrir(const odbc::Recordset& rs) override;

    QComboBox* dcAdmin;
    QComboBox* dcLoja;
    QComboBox* dcConcMB;
    PeriodWidget* periodo_;
};
