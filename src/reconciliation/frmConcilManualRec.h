#pragma once
// "Conciliação Manual de Recebimentos": the bank-movement status of a receipt by hand. Mode "U"
// reconciles the receipt and carries the reconciliation over to every RO it pays, in one database
// transaction; mode "S" only answers the mass list of a receipt's ROs with the choices.
#include "reconciliation/DialogoConciliacaoItem.h"

namespace conciliacao {
// The receipt: administrator, store (a number as text), payment date (a date text) and bank;
// its MB status as the window read it (or last wrote it).
struct Recebimento {
    QString admin, loja, dataPag;
    qint32 banco = 0;
    QString status;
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
    // believes and the status asked, with the other banks' receipts of its store and day, which its
    // status call writes too; true when it is to be written.
    static bool conferir(const conciliacao::Recebimento& recebimento, const QString& pedido,
                         conciliacao::Pulados& pulados);
    // The receipt as its user knows it: administrator/store/payment date and bank
    // ("01/102/22-06-2024 banco 341").
    static QString chave(const conciliacao::Recebimento& recebimento);

private:
    void confirmar() override;
    void tipoEscolhido() override;
    void modoU();

    conciliacao::Recebimento rec_;
};
