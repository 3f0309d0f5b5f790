#pragma once
#include "reports/PainelRelatorio.h"

class QSpinBox;

// The open-aging panel (4627). The days box and its arrows follow each other; the levels
// box is brought between 2 and 12 on leaving it while its arrows reach 2 to 15.
class FramFiltros14 : public PainelRelatorio {
    Q_OBJECT
public:
    static constexpr const char* kNome = "FramFiltros14";
    explicit FramFiltros14(QWidget* pai);
    void carregar() override;
    void limpar() override;

    QComboBox* dcAdmin14;
    QComboBox* dcLoja14;
    QComboBox* dcProduto14;
    QDateEdit* dtpDataBase14;
    DuasOpcoes optTipoAging;   // "A Vencer", "Vencido"
    QLineEdit* txtRangeDias;
    QSpinBox* UpDnEvento;
    QLineEdit* txtQtdRange;
    QSpinBox* UpDnQtdRange;
    QCheckBox* chkAjusteAging;

private:
    bool eventFilter(QObject* o, QEvent* e) override;
    // Sets one of a pair without its partner following back.
    void semEco(const std::function<void()>& f);
    bool sincronizando_ = false;
};
