#pragma once
#include "reports/PainelRelatorio.h"

// The synthetic transactions by period panel (4639): its period has no box.
class FramFiltros22 : public PainelRelatorio {
    Q_OBJECT
public:
    static constexpr const char* kNome = "FramFiltros22";
    explicit FramFiltros22(QWidget* pai);

    QCheckBox* ChkLoja22;
    PeriodWidget* periodo22;   // dtpDataInic22, dtpDataFim22
};
