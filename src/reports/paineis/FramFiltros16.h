#pragma once
#include "reports/PainelRelatorio.h"

// The manual reconciliations by justification panel (4632). Its period boxes only record a
// choice: their pickers stay enabled.
class FramFiltros16 : public PainelRelatorio {
    Q_OBJECT
public:
    static constexpr const char* kNome = "FramFiltros16";
    explicit FramFiltros16(QWidget* pai);
    void limpar() override;

    QComboBox* dcAdmin16;
    QComboBox* dcLoja16;
    QComboBox* dcJustificativa;
    QComboBox* cboTipoConciliacao;
    PeriodWidget* movimento;   // chkPeriodo16, dtpDataInic12, dtpDataFim12
    PeriodWidget* pagamento;   // chkPeriodo18, dtpDataInic14, dtpDataFim14
    QCheckBox* chkAjustes16;
};
