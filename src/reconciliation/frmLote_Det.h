#pragma once
// "Visualizar - Lotes de Transações": one batch read again by its key, with the processed
// store file it came from; "Transações" lists a reconciled batch's transactions in the shared
// transaction list, "Conciliar" opens a batch not reconciled in the mass reconciliation.
#include "forms/DetailForm.h"
#include "platform/odbc/Recordset.h"
#include "reconciliation/ListaMassa.h"

class QCheckBox;
class QPushButton;

class frmLote_Det : public inquiry::DetailForm {
    Q_OBJECT
public:
    frmLote_Det(const conciliacao::ChaveLote& chave, QWidget* parent);

    // Shows the detail modally; a batch no longer found says so and opens nothing.
    static void mostrar(const conciliacao::ChaveLote& chave, QWidget* parent);
    const conciliacao::ChaveLote& chave() const { return chave_; }

    // The statement of the batch's transactions.
    QString statementTransacoes(const QString& conn) const;

private:
    void carregar() override;
    void transacoes();

    conciliacao::ChaveLote chave_;
    QString codAdmin_, codProduto_;
    qint64 loja_ = 0;
    QPushButton* cmdTransacoes;
    QCheckBox* chkOrLoja;
};
