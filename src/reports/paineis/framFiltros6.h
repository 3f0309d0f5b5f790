/*
 * Declares the panel of three reports, with groups held by value beside the single lists and the
 * period.
 */
#pragma once
#include "reports/PainelRelatorio.h"

// The reconciliations-performed panel (4616, 4617, 4618).
class framFiltros6 : public PainelRelatorio {
    Q_OBJECT
public:
    static constexpr const char* kNome = "framFiltros6";
    explicit framFiltros6(QWidget* pai);
    void carregar() override;
    void limpar() override;

    QComboBox* dcAdmin6;
    QComboBox* dcLoja6;
    QComboBox* dcProduto6;
    // Carries the number 5 it is created with, so the panel's 6 does not find it.
    QComboBox* cboTipoPlano5;
    Conciliacao conciliacao6;   // dcConcMV6, dcConcMF6, dcConcMB6
    Exportacao exportacao6;
    DuasOpcoes optTipoRelatorio6;
    PeriodWidget* periodo6;   // chkPeriodo6, dtpDataInic6, dtpDataFim6
};
