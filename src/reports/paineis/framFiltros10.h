#pragma once
#include "reports/PainelRelatorio.h"

// The movement-evolution panel (4620, 4621, 4622).
class framFiltros10 : public PainelRelatorio {
    Q_OBJECT
public:
    static constexpr const char* kNome = "framFiltros10";
    explicit framFiltros10(QWidget* pai);
    void carregar() override;
    void limpar() override;
    // Choosing one of its reports: the "Administradora" / "Meio Pagto" frame shown or hidden,
    // "Quantidade" chosen in "Visualizar por:".
    void escolher(bool admProd);

    QComboBox* dcAdmin10;
    QComboBox* dcLoja10;
    QComboBox* dcProduto10;
    QComboBox* cboTipoPlano7;
    Conciliacao conciliacao10;
    Exportacao exportacao10;
    QComboBox* cmbVisualizar;
    PeriodWidget* periodo10;   // chkPeriodo10, dtpDataInic10, dtpDataFim10
    DuasOpcoes optTipoRelatorio10;
    QWidget* Frame14;
    QRadioButton* optAdmProd10_0;   // "Administradora"
    QRadioButton* optAdmProd_1;     // "Meio Pagto"
};
