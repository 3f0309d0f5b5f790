#pragma once
// "Auditor": the choice of one of the four consistency audits, an administrator, a store and
// a period; Localizar shows the audit's rows on their tab of the audit result form.
#include "forms/FilterForm.h"
#include "reconciliation/Auditoria.h"

class PeriodWidget;
class QButtonGroup;
class QComboBox;
class QTabWidget;

class frmAuditor : public inquiry::FilterForm {
    Q_OBJECT
public:
    explicit frmAuditor(QWidget* parent = nullptr);
    ~frmAuditor() override;

    conciliacao::FiltrosAuditor filtros() const;

private:
    void carregar() override;
    void localizar() override;
    void limpar() override;

    QTabWidget* tabCons;
    QButtonGroup* auditorias_;
    QComboBox *dcAdmin, *dcLoja;
    PeriodWidget* periodo_;
};
