#pragma once
// "Auditor": the choice of one of the four consistency audits, an administrator, a store and
// a period; Localizar shows the audit's rows on their tab of the audit result form.
#include "reconciliation/Auditoria.h"
#include <QWidget>

class FormHelper;
class PeriodWidget;
class QButtonGroup;
class QComboBox;
class QTabWidget;

class frmAuditor : public QWidget {
    Q_OBJECT
public:
    explicit frmAuditor(QWidget* parent = nullptr);
    ~frmAuditor() override;

    conciliacao::FiltrosAuditor filtros() const;

private:
    void carregar();
    void localizar();
    void limpar();

    FormHelper* base_;
    QTabWidget* tabCons;
    QButtonGroup* auditorias_;
    QComboBox *dcAdmin, *dcLoja;
    PeriodWidget* periodo_;
};
