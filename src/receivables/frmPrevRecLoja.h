#pragma once
// "Previsão de Recebimentos - Visão Loja": the store's side of the forecast. Its filters on
// one tab, and the search that totals the lines found and shows them in their list
// (frmPrecLojaConsGrid).
#include "forms/FilterForm.h"
#include "receivables/ConsultaPrevRecLoja.h"

class PeriodWidget;
class QComboBox;
class QLineEdit;

class frmPrevRecLoja : public inquiry::FilterForm {
    Q_OBJECT
public:
    explicit frmPrevRecLoja(QWidget* parent = nullptr);
    ~frmPrevRecLoja() override;

    // The filters as the search reads them.
    receivables::FiltrosPrevRecLoja filtros() const;

private:
    void carregar() override;
    void localizar() override;
    void limpar() override;

    QComboBox* dcAdmin;
    QComboBox* dcLoja;
    QComboBox* dcProduto;
    QComboBox* cmbConcMV;
    QComboBox* dcConcMF;
    QComboBox* dcConcMB;
    PeriodWidget* movimento_;     // chkIntervaloMovto
    PeriodWidget* pagamento_;     // chkIntervaloPagto
    PeriodWidget* pagamentoAdm_;  // chkIntervaloPagtoAdm
    QLineEdit* txtRO;
    QComboBox* cmbValoresDivergentes;
    QLineEdit* txtDiferenca;
};
