#pragma once
// "Visualizar - Recebimento": one receipt read by its key, with its bank-movement (MB) status,
// the bank file it came from and its last MB manual reconciliation; "ROs" lists the forecasts
// it pays and "&Conciliar" reconciles it by hand, whole or forecast by forecast, over the MB
// status this window last read (read again after the mass list). A receipt that is no longer
// there closes the window during its load, unseen.
#include "forms/DetailForm.h"
#include "receivables/ChaveRecebimento.h"
#include "receivables/ROsRecebimento.h"

class QCheckBox;
class QTabWidget;

class frmRec_Det : public inquiry::DetailForm {
    Q_OBJECT
public:
    explicit frmRec_Det(const receivables::ChaveRecebimento& chave, QWidget* parent = nullptr);

    // The detail opened from any window, shown modally. With
    // 'relatar' false a receipt gone since the opener read it leaves the opener as it was.
    static void mostrar(const receivables::ChaveRecebimento& chave, QWidget* pai, bool relatar = false);

    // Set by the manual-reconciliation dialog once it handled a confirmation; never cleared.
    bool bReload = false;

    // The texts the database receives.
    static QString comandoLeitura(const receivables::ChaveRecebimento& chave);
    static QString comandoConciliacoes(const QString& admin, const QDate& dataPag, const QString& loja);
    static QString comandoROs(const QDate& data, const QString& admin, const visibilidade::Lojas& lojas, const QString& banco);

    // The RO search: true with the receipt's forecasts and totals in 'ros' when it found some
    // or when 'forcar' accepts none; otherwise "Não foram encontrados registros!" and false.
    bool fnBuscaROsRecebimento(bool forcar);
    const receivables::ROsRecebimento& ros() const { return ros_; }

private:
    void carregar() override;
    void ler();
    void conciliar();
    void listarROs();
    receivables::ChaveRecebimento chave_;
    receivables::ROsRecebimento ros_;
    // Taken from the receipt row at every load; the RO search uses them, not the key.
    QString admin_, loja_, banco_;
    QTabWidget* sstRecebimento;
    QCheckBox* chkOrMB;
};
