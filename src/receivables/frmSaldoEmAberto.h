#pragma once
// "Saldo em Aberto": the open balance of the administrators, item by item, with the count
// and four totals, the detail of one item and the export of the list.
#include "forms/InquiryForm.h"

class PeriodWidget;
class QComboBox;
class QLineEdit;

class frmSaldoEmAberto : public inquiry::InquiryForm {
    Q_OBJECT
public:
    explicit frmSaldoEmAberto(QWidget* parent = nullptr);
    ~frmSaldoEmAberto() override;
    bool filtros(inquiry::InquiryStatement& q, const QString& conn) override;

private:
    void carregar() override;
    bool validar() override;
    void limparFiltros() override;
    void abrir(const odbc::Recordset& rs) override;

    QComboBox* dcAdmin;
    QComboBox* dcLoja;
    QLineEdit* txtRO;
    QLineEdit* txtOrdemCredito;
    PeriodWidget* mov_;
    PeriodWidget* pag_;
};
