/*
 * Declares a panel that only adds controls: loading and clearing it run the base class's
 * carregar() and limpar().
 */
#pragma once
#include "reports/PainelRelatorio.h"

// The circularization-letter panel (4626).
class FramFiltros13 : public PainelRelatorio {
    Q_OBJECT
public:
    static constexpr const char* kNome = "FramFiltros13";
    explicit FramFiltros13(QWidget* pai);

    QComboBox* dcAdmin13;
    QComboBox* dcProduto13;
    QDateEdit* dtpDataBase;   // month and year
    QCheckBox* chkAjustes;
};
