/*
 * Declares a panel that mixes single lists with groups held by value, all filled by the
 * constructor.
 */
#pragma once
#include "reports/PainelRelatorio.h"

// The payment-differences panel (4613).
class framFiltros3 : public PainelRelatorio {
    Q_OBJECT
public:
    static constexpr const char* kNome = "framFiltros3";
    explicit framFiltros3(QWidget* pai);
    void carregar() override;
    void limpar() override;

    QComboBox* dcAdmin3;
    QComboBox* dcLoja3;
    QComboBox* dcProduto3;
    // Not reset by limpar, so a plan type chosen earlier outlives a clearing.
    QComboBox* cboTipoPlano3;
    Conciliacao conciliacao3;   // dcConcMV3, dcConcMF3, dcConcMB3
    Exportacao exportacao3;
    DuasOpcoes optTipoRelatorio3;   // "Analitico", "Sintético"
    PeriodWidget* periodo3;         // chkPeriodo3, dtpDataInic3, dtpDataFim3
};
