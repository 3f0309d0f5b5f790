#pragma once
// "Consulta - Conciliação de Lotes de Transações": the filters of the batch inquiry; Localizar
// lists the batches found, each with its reconciliation status, in the batch list.
#include "forms/FilterForm.h"
#include "reconciliation/BuscaLote.h"

class PeriodWidget;
class QComboBox;
class QTabWidget;

class frmConcilConsLote : public inquiry::FilterForm {
    Q_OBJECT
public:
    explicit frmConcilConsLote(QWidget* parent = nullptr);
    ~frmConcilConsLote() override;

    // The filters as the controls hold them, with the tolerance of configuration entry 12.
    conciliacao::FiltrosLote filtros() const;

private:
    void carregar() override;
    void localizar() override;
    void limpar() override;

    QTabWidget* tabCons;
    PeriodWidget* periodo_;
    QComboBox *dcCaptura, *dcAdmin, *dcLoja, *dcProduto, *dcConcMV;
};
