/*
 * Declares two lists, a report type pair and a period; the pointers hold nothing usable before the
 * constructor has run.
 */
#pragma once
#include "reports/PainelRelatorio.h"

// The anticipations panel (4614).
class framFiltros4 : public PainelRelatorio {
    Q_OBJECT
public:
    static constexpr const char* kNome = "framFiltros4";
    explicit framFiltros4(QWidget* pai);
    void limpar() override;

    QComboBox* dcAdmin4;
    QComboBox* dcLoja4;
    DuasOpcoes optTipoRelatorio4;
    PeriodWidget* periodo4;   // chkPeriodo4, dtpDataInic4, dtpDataFim4
};
