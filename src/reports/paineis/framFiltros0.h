#pragma once
#include "reports/PainelRelatorio.h"
#include "platform/core/Amount.h"
#include <optional>

// The value-range panel (4610). Its value boxes take amounts in the regional form
// ("1.000,50") and show them so; a text that is no amount is refused with a message.
class framFiltros0 : public PainelRelatorio {
    Q_OBJECT
public:
    static constexpr const char* kNome = "framFiltros0";
    explicit framFiltros0(QWidget* pai);
    void limpar() override;

    // The amount of a value box (MoneyBox::read); nothing for an empty box or a text that is no
    // amount.
    static std::optional<Amount> valor(const QLineEdit& caixa);

    QComboBox* dcAdmin0;
    QComboBox* dcLoja0;
    QComboBox* cboTipoPlano0;
    MoneyBox* txtIntervaloValor0;
    QCheckBox* chkValores0;
    MoneyBox* txtValorInic0;
    MoneyBox* txtValorFim0;
    PeriodWidget* periodo0;   // chkPeriodo0, dtpDataInic0, dtpDataFim0

private:
    // A box left empty, or the upper one holding what can no longer become an amount: the
    // message, and 0 in the box, selected so that what is typed next replaces it.
    void recusar(QLineEdit& caixa);
};
