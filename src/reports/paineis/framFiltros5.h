#pragma once
#include "reports/PainelRelatorio.h"

// The administrators' debits and credits panel (4615).
class framFiltros5 : public PainelRelatorio {
    Q_OBJECT
public:
    static constexpr const char* kNome = "framFiltros5";
    explicit framFiltros5(QWidget* pai);
    void limpar() override;

    QComboBox* dcAdmin5;
    QComboBox* dcLoja5;
    QComboBox* dcProduto5;
    DuasOpcoes optTipoRelatorio5;
    PeriodWidget* periodo5;   // chkPeriodo5, dtpDataInic5, dtpDataFim5
};
