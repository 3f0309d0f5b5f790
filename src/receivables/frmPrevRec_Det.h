#pragma once
// "Visualizar - Previsão de Recebimento": one forecast read by its key, with its adjustments,
// its related transactions and its manual reconciliation; a key that finds nothing says so and
// the window closes before it shows.
#include "forms/DetailForm.h"
#include "receivables/ChavePrevisao.h"

class frmPrevRec_Det : public inquiry::DetailForm {
    Q_OBJECT
public:
    explicit frmPrevRec_Det(const receivables::ChavePrevisao& chave, QWidget* parent = nullptr);
    const receivables::ChavePrevisao& chave() const { return chave_; }

    // The texts the database receives, as composed for a key and the kept values.
    static QString comandoLeitura(const receivables::ChavePrevisao& chave);
    struct Mantidos {
        QString ro12, admin, loja, produto;   // the RO number in 12 characters
    };
    static QString comandoAjustes(const Mantidos& m, const QString& dataPagReal, const QString& dataRO,
                                  const QString& dataPag);
    static QString comandoParcelas(const Mantidos& m);
    // The related transactions: those within 'janela' days of the RV date.
    static QString comandoTransacoes(const Mantidos& m, const QString& numeroRO, const QString& dataRO,
                                     const QString& dataPag, qint64 janela, const QString& conn);
    // 1000 days without instalment data; 31 days per instalment otherwise.
    static qint64 janelaDias(const QVariant& qtdParcelas);
    static QString textoParcela(const QVariant& numeroParcela, const QVariant& parcelaDeA);

private:
    void carregar() override;
    // Reads the forecast of the key and writes every box from it.
    void ler();
    void ajustes();
    void transacoes();
    receivables::ChavePrevisao chave_;
    Mantidos mantidos_;
};
