#pragma once
#include "reports/PainelRelatorio.h"

// The instalment-sales panel (4625). Its export box has no rule: the options and the
// exporter list stay enabled whatever its state.
class FramFiltros12 : public PainelRelatorio {
    Q_OBJECT
public:
    static constexpr const char* kNome = "FramFiltros12";
    explicit FramFiltros12(QWidget* pai);
    void limpar() override;

    QComboBox* dcAdmin12;
    QComboBox* dcLoja12;
    QComboBox* dcProduto12;
    QComboBox* cboTipoPlano8;
    Conciliacao conciliacao12;
    Exportacao exportacao12;
    QLineEdit* txtParcelas;
    QRadioButton* OptRelVendasParcLoja;
    QRadioButton* OptRelVendasParcData;
    QCheckBox* chkVenParcLojaEmLinha;   // "Cross-Tab", enabled only under "Por Loja"
    PeriodWidget* periodo12;            // chkPeriodo12, dtDataIni, dtDataFin (month and year)
    QRadioButton* OptRelVendasParcPorDataContab;
    QRadioButton* OptRelVendasParcPorDataTrans;
};
