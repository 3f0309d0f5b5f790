/*
 * Declares the stratification filters, some as single controls and some as groups held by value,
 * which the constructor assigns and the two overrides work on.
 */
#pragma once
#include "reports/PainelRelatorio.h"

// The stratification panel (4612).
class framFiltros2 : public PainelRelatorio {
    Q_OBJECT
public:
    static constexpr const char* kNome = "framFiltros2";
    explicit framFiltros2(QWidget* pai);
    // Passes straight to the export group's aplicar; the other controls get nothing from it.
    void carregar() override;
    void limpar() override;

    QComboBox* dcAdmin2;
    QComboBox* dcLoja2;
    QComboBox* dcProduto2;
    QComboBox* cboTipoPlano2;
    Conciliacao conciliacao2;   // dcConcMV2, dcConcMF2, dcConcMB2
    Exportacao exportacao2;     // chkFiltroExportacao2, optStatusExportacao2(0|1), dcExportador2
    PeriodWidget* periodo2;     // chkPeriodo2, dtpDataInic2, dtpDataFim2
    // The second of this pair is the one checked again on clearing.
    QRadioButton* OptRelEstratifPorDataContab;
    QRadioButton* OptRelEstratifPorDataTrans;
    QCheckBox* chkQuebraEstratificacao;
    QCheckBox* chkEscondeDetalhe;
};
