/*
 * Declares a panel whose pointers are set in its constructor; clearing is overridden, while
 * loading runs the base class's carregar().
 */
#pragma once
#include "reports/PainelRelatorio.h"

// The payment-delay panel (4628).
class FramFiltros15 : public PainelRelatorio {
    Q_OBJECT
public:
    static constexpr const char* kNome = "FramFiltros15";
    explicit FramFiltros15(QWidget* pai);
    void limpar() override;

    QComboBox* dcAdmin15;
    QComboBox* dcLoja15;
    QDateEdit* dtpDataBase15;
};
