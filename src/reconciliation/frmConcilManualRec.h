#pragma once
// "Conciliação Manual de Recebimentos": the bank-movement status of a receipt by hand. Mode "U"
// reconciles the receipt and carries the reconciliation over to every RO it pays, in one database
// transaction; mode "S" only answers the mass list of a receipt's ROs with the choices.
#include "reconciliation/ConciliacaoItens.h"
#include "reconciliation/DialogoConciliacaoItem.h"

namespace conciliacao {
// The receipt: administrator, store (a number as text), payment date (a date text) and bank;
// its MB status as the window read it (or last wrote it), and what it read of the rows its
// status calls write besides it (the other receipts of its day, its ROs with their sales and
// instalments). Without them the dialog reads them as it opens.
struct Recebimento {
    QString admin, loja, dataPag;
    qint32 banco = 0;
    QString status;
    std::optional<LidasAbaixo> abaixo;
};
}  // namespace conciliacao

class frmConcilManualRec : public conciliacao::DialogoConciliacaoItem {
    Q_OBJECT
public:
    explicit frmConcilManualRec(QWidget* parent = nullptr);

    // Mode "U": shows the dialog modally over 'recebimento'.
    // True when a mode "U" confirmation got past the validations: the receipt detail then
    // reloads, whatever the outcome.
    static bool mostrar(const conciliacao::Recebimento& recebimento, QWidget* parent);
    // Mode "S", as the mass list of the receipt's ROs opens it: the choices once confirmed.
    static std::optional<conciliacao::Cabecalho> escolher(const conciliacao::Recebimento& recebimento, QWidget* parent);

    bool bReload = false;

    // Inside a run: the receipt's MB status read again, its row locked, against what the window
    // believes and the status asked, then the other banks' receipts of its store and day, which its
    // status call writes too, and with 'comROs' the ROs, sales and instalments its carry-over
    // writes, each locked and held against what the window read of it (conferirAbaixo). What is to
    // be written: with 'comROs', a receipt already at the status still carries it below when a row
    // there would change (its own status call, and so the other receipts of its day, left out).
    static conciliacao::Escrita conferir(const conciliacao::Recebimento& recebimento, const QString& pedido,
                                         conciliacao::Pulados& pulados, bool comROs);
    // What the window read of the rows below the receipt, or, when it kept nothing, what they hold now.
    static conciliacao::LidasAbaixo lidas(const conciliacao::Recebimento& recebimento);
    // The receipt as its user knows it: administrator/store/payment date and bank
    // ("01/102/22-06-2024 banco 341").
    static QString chave(const conciliacao::Recebimento& recebimento);

private:
    void confirmar() override;
    void tipoEscolhido() override;
    void modoU();

    conciliacao::Recebimento rec_;
};
