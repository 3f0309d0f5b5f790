/*
 * A panel of five lists, a period and two date options, all reached through public pointers set in
 * the constructor.
 */
#pragma once
#include "reports/PainelRelatorio.h"

// The synthetic-transactions panel (4611, 4637, 4638).
class framFiltros1 : public PainelRelatorio {
    Q_OBJECT
public:
    static constexpr const char* kNome = "framFiltros1";
    explicit framFiltros1(QWidget* pai);
    void limpar() override;

    QComboBox* dcAdmin1;
    QComboBox* dcLoja1;
    QComboBox* dcProduto1;
    QComboBox* dcConcMV1;
    QComboBox* cboTipoPlano1;
    PeriodWidget* periodo1;   // chkPeriodo1, dtpDataInic1, dtpDataFim1
    // These two are op0 and op1 of one pair, stored apart instead of as a DuasOpcoes.
    QRadioButton* OptRelSinteticoPorDataContab;
    QRadioButton* OptRelSinteticoPorDataTrans;
};
