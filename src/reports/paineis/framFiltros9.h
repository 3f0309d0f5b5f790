/*
 * Declares a panel with two periods that can be set separately, beside its lists and report type.
 */
#pragma once
#include "reports/PainelRelatorio.h"

// The pending-reconciliations panel (4619).
class framFiltros9 : public PainelRelatorio {
    Q_OBJECT
public:
    static constexpr const char* kNome = "framFiltros9";
    explicit framFiltros9(QWidget* pai);
    void limpar() override;

    QComboBox* dcAdmin9;
    QComboBox* dcLoja9;
    QComboBox* dcProduto9;
    // Numbered apart from the other lists and not touched by limpar.
    QComboBox* cboTipoPlano6;
    DuasOpcoes optTipoRelatorio9;
    PeriodWidget* pagamento;   // chkPeriodo9, dtpDataInic9, dtpDataFim9
    PeriodWidget* movimento;   // chkPeriodo92, dtpDataInic91, dtpDataFim92
};
