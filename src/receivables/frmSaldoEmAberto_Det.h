#pragma once
// "Visualizar - Detalhe do Saldo da Administradora": one open-balance item read by its key;
// a key that finds nothing says so and the window closes before it shows.
#include "receivables/ChaveSaldo.h"
#include "forms/DetailForm.h"

class frmSaldoEmAberto_Det : public inquiry::DetailForm {
    Q_OBJECT
public:
    explicit frmSaldoEmAberto_Det(const inquiry::ChaveSaldo& chave, QWidget* parent = nullptr);
    // The procedure call for a key, as the database receives it.
    static QString comando(const inquiry::ChaveSaldo& chave);
    static QString textoTipo(const QVariant& tipo);
    const inquiry::ChaveSaldo& chave() const { return chave_; }

private:
    void carregar() override;
    inquiry::ChaveSaldo chave_;
};
