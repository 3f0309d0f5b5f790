/*
 * Declares three lists and one period as public pointers that the constructor fills, with a
 * clearing of its own.
 */
#pragma once
#include "reports/PainelRelatorio.h"

// The chargeback panel (4640).
class FramFiltros19 : public PainelRelatorio {
    Q_OBJECT
public:
    static constexpr const char* kNome = "FramFiltros19";
    explicit FramFiltros19(QWidget* pai);
    void limpar() override;

    QComboBox* dcAdmin19;
    QComboBox* dcLoja19;
    QComboBox* dcProduto19;
    PeriodWidget* periodo19;   // chkPeriodo19, dtpDataInic19, dtpDataFim19
};
