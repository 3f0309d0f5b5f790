#pragma once
// "Visualizar - Ajustes": one adjustment in full on two tabs (its data and its transaction;
// its letter, its export files and its financial-movement reconciliation), with the manual
// reconciliation of that adjustment and the detail of its sales transaction. Every window
// opens it with the whole adjustment key.
#include "adjustments/ChaveAjuste.h"
#include "forms/DetailForm.h"
#include <QDateTime>
#include <functional>

class QPushButton;
class QTabWidget;
class ResultGrid;

class frmAjustes_Det : public inquiry::DetailForm {
    Q_OBJECT
public:
    frmAjustes_Det(const inquiry::ChaveAjuste& chave, QWidget* parent);

    // Shows the adjustment of 'chave' modally. A key that
    // matches no adjustment shows the detail's message and the detail closes; the opener
    // stays as it was, with no further box. True when the manual reconciliation ran from it:
    // the opener's rows may then show the adjustment's status of before.
    static bool mostrar(const inquiry::ChaveAjuste& chave, QWidget* parent);

    bool bPrevisao() const { return chave_.previsao; }
    const inquiry::ChaveAjuste& chave() const { return chave_; }
    bool bReload = false;   // set when the dialog ran; the detail reloads and resets it

    // Reads the adjustment and writes every box from it; false when it no longer exists (the
    // message has been shown).
    bool sbCarregaAjuste();

private:
    void carregar() override;
    void conciliar();
    void transacao();
    void limpar();

    inquiry::ChaveAjuste chave_;
    bool conciliado_ = false;   // the dialog ran at least once
    // The adjustment's transaction, from the last load.
    QString nsuTransacao_, adminTransacao_, lojaTransacao_;
    QDateTime dataTransacao_;
    QTabWidget* sstAjustes;
    ResultGrid* dgSaida;
    QPushButton* cmdConciliar;
    QPushButton* cmdTransacao;
};
