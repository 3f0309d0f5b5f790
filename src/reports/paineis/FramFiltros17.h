/*
 * A panel whose controls are public pointers without an initialiser, so they may be read only once
 * the constructor has assigned them.
 */
#pragma once
#include "reports/PainelRelatorio.h"

// The accounting-forecast panel (4633).
class FramFiltros17 : public PainelRelatorio {
    Q_OBJECT
public:
    static constexpr const char* kNome = "FramFiltros17";
    explicit FramFiltros17(QWidget* pai);
    void limpar() override;

    QComboBox* dcAdmin17;
    QComboBox* dcLoja17;
    QDateEdit* dtpDataRef;
    PeriodWidget* periodo17;   // chkPeriodo17, dtpDataInic13, dtpDataFim13
};
