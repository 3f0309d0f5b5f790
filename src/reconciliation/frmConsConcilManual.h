#pragma once
// "Consulta - Conciliações Manuais (Analítico)": the filters of the inquiry of what was
// reconciled by hand, by kind of item; Localizar shows the reconciliations found in their list.
#include "reconciliation/ConcilManual.h"
#include <QWidget>

class FormHelper;
class PeriodWidget;
class QComboBox;
class QLineEdit;
class QTabWidget;

class frmConsConcilManual : public QWidget {
    Q_OBJECT
public:
    explicit frmConsConcilManual(QWidget* parent = nullptr);
    ~frmConsConcilManual() override;

    // The filters as the controls hold them (a disabled list gives no choice).
    conciliacao::FiltrosManual filtros() const;

private:
    void carregar();
    void localizar();
    void limpar();
    // The lists and their enabling for the kind shown.
    void configurarTipo();
    void divergencia();

    FormHelper* base_;
    QTabWidget* tabCons;
    QComboBox *cboVisualizar, *dcAdmin, *dcLoja, *dcProduto;
    QComboBox *dcConcMV, *dcConcMF, *dcConcMB, *dcConcEF, *dcConcLT, *cboTipoDivergencia;
    QComboBox *dcJust, *dcUsuario;
    PeriodWidget *periodo_, *periodoCMan_;
    QLineEdit* txtNsuAdmin;
};
