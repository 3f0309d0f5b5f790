#pragma once
// "Consulta - Conciliações Manuais (Analítico)": the filters of the inquiry of what was
// reconciled by hand, by kind of item; Localizar shows the reconciliations found in their list.
#include "forms/FilterForm.h"
#include "reconciliation/ConcilManual.h"

class PeriodWidget;
class QComboBox;
class QLineEdit;
class QTabWidget;

class frmConsConcilManual : public inquiry::FilterForm {
    Q_OBJECT
public:
    explicit frmConsConcilManual(QWidget* parent = nullptr);
    ~frmConsConcilManual() override;

    // The filters as the controls hold them (a disabled list gives no choice).
    conciliacao::FiltrosManual filtros() const;

private:
    void carregar() override;
    void localizar() override;
    void limpar() override;
    // The lists and their enabling for the kind shown.
    void configurarTipo();
    void divergencia();

    QTabWidget* tabCons;
    QComboBox *cboVisualizar, *dcAdmin, *dcLoja, *dcProduto;
    QComboBox *dcConcMV, *dcConcMF, *dcConcMB, *dcConcEF, *dcConcLT, *cboTipoDivergencia;
    QComboBox *dcJust, *dcUsuario;
    PeriodWidget *periodo_, *periodoCMan_;
    QLineEdit* txtNsuAdmin;
};
