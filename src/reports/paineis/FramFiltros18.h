#pragma once
#include "reports/PainelRelatorio.h"

// The administrator-balance panel (4634): its period has no box.
class FramFiltros18 : public PainelRelatorio {
    Q_OBJECT
public:
    static constexpr const char* kNome = "FramFiltros18";
    explicit FramFiltros18(QWidget* pai);

    QComboBox* dcAdmin18;
    QComboBox* dcLoja18;
    QDateEdit* dtpCorte18;
    PeriodWidget* periodo18;   // dtpDataInic18, dtpDataFim18
};
