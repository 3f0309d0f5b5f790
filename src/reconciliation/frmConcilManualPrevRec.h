#pragma once
// "Conciliação Manual de Previsões de Recebimento": the financial (MF) or bank (MB) movement of
// one forecast by hand, with a correction of its credited (MF) or deposited (MB) value. Mode "U"
// only: the header, the item, the statuses, the value and the carry-over to the forecast's
// transactions in one database transaction.
#include "platform/core/Amount.h"
#include "reconciliation/ConciliacaoItens.h"
#include "reconciliation/DialogoConciliacaoItem.h"

class QRadioButton;

namespace conciliacao {
// The forecast: administrator, RO number, RO date and payment date (date texts), store; its MF
// and MB statuses as the window read them, and what it read of the sales and instalments its
// carry-over writes (without them the dialog reads them as it opens).
struct Previsao {
    QString admin, numeroRO, dataRO, dataPag, loja;
    QString statusMF, statusMB;
    std::optional<LidasAbaixo> abaixo;
};
}  // namespace conciliacao

class frmConcilManualPrevRec : public conciliacao::DialogoConciliacaoItem {
    Q_OBJECT
public:
    explicit frmConcilManualPrevRec(QWidget* parent = nullptr);

    // Mode "U": shows the dialog modally over the forecast 'previsao'.
    static void mostrar(const conciliacao::Previsao& previsao, QWidget* parent);

    // The amount typed: the leading number of the text with "," read as the decimal point.
    static Amount valorDigitado(const QString& texto);

protected:

private:
    void confirmar() override;
    void tipoEscolhido() override;
    void aoCarregar() override;
    void modoU();

    QLineEdit* txtValor;
    QRadioButton* OptCredito;
    QRadioButton* OptDebito;
    conciliacao::Previsao previsao_;
};
