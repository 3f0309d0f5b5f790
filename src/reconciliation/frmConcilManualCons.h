#pragma once
// "Conciliações Manuais - Estatístico": the manual reconciliations counted by justification
// under the filters, with their shares of the table and of the inquiry; Imprimir lists them in
// the report REL_CR_JUSTIFICATIVAS.
#include "reconciliation/EstatisticaConcilManual.h"
#include <QWidget>

class FormHelper;
class PeriodWidget;
class QComboBox;
class ResultGrid;

class frmConcilManualCons : public QWidget {
    Q_OBJECT
public:
    explicit frmConcilManualCons(QWidget* parent = nullptr);
    ~frmConcilManualCons() override;

    conciliacao::FiltrosEstatistica filtros() const;

private:
    void carregar();
    void localizar();
    void imprimir();
    void limpar();
    // The count a statement answered in 'campo' (0 for none).
    static qint64 contar(const odbc::Recordset& rs, const char* campo);

    FormHelper* base_;
    QComboBox *dcAdmin, *dcLoja, *dcUsuario, *dcJust, *dcConc;
    PeriodWidget* periodo_;
    ResultGrid* dgLista;
};
