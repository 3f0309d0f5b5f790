#pragma once
#include "reports/PainelRelatorio.h"

// The daily auxiliary ledgers panel (4623, 4624).
class framFiltros11 : public PainelRelatorio {
    Q_OBJECT
public:
    static constexpr const char* kNome = "framFiltros11";
    explicit framFiltros11(QWidget* pai);
    void limpar() override;

    QComboBox* dcAdmin11;
    QComboBox* dcLoja11;
    PeriodWidget* periodo11;   // chkPeriodo11, dtpDataInic11, dtpDataFim11
};
