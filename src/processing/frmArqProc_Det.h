#pragma once
// "Visualizar - Arquivos Processados": one processing of an input file, read by its key (the
// processed-files inquiry) or by its identity (the processing monitor); its discard log and,
// for the origin "L6", the cancellations the file brought.
#include "forms/DetailForm.h"
#include "platform/core/Amount.h"
#include "processing/ChaveArqProc.h"
#include <functional>
#include <variant>

class QPushButton;

class frmArqProc_Det : public inquiry::DetailForm {
    Q_OBJECT
public:
    // The key, or the identity (AProc_Identidade) the monitor hands.
    using Origem = std::variant<inquiry::ChaveArqProc, qint32>;
    explicit frmArqProc_Det(Origem origem, QWidget* parent = nullptr);
    // Shows a new detail modally; a file not found closes it unseen and raises 364.
    static void mostrar(Origem origem, QWidget* parent);
    // The key of the file shown: the key handed, then the one read from its row (blank when
    // only an identity was handed and nothing was read).
    const inquiry::ChaveArqProc& chave() const { return chave_; }

    // The read call of each way in.
    static QString chamada(const Origem& origem);
    // The SELECT of the cancellations of the file of that identity.
    static QString selectCancelamentos(qint32 identidade);

private:
    void carregar() override;
    void log();
    void transacoes();

    Origem origem_;
    inquiry::ChaveArqProc chave_;
    qint32 identidade_ = 0;
    QPushButton* cmdTransac;
    QPushButton* cmdLog;
};
