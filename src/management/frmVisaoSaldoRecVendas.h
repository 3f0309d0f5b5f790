#pragma once
// "Visão do Saldo do Contas a Receber das Vendas": the balance still to be received from the
// sales of a base year month by month (sales, tariff, adjustments, the credits forecast for
// the month, the month's balance and a running final balance), opened by the previous year's
// figures and closed by a totals row; exported and printed.
#include "management/VisaoGerencial.h"
#include "session/Visibilidade.h"

namespace management {

// What the two statements are built from.
struct FiltrosSaldoRecVendas {
    int ano = 0;
    bool ajustes = true;
    QString admin;        // the chosen administrator's code, or empty
    QString loja;         // the chosen store's number, or empty
    visibilidade::Lojas hierarquia;   // the stores below the chosen one (or the store alone)
    // What the user sees; the choices above narrow it. Nothing unless set (Regra::atual()).
    visibilidade::Regra regra;
};
// Each over two derived tables, the sales and the credits, each built around the restriction of
// its own columns.
visibilidade::Selecao sqlSaldoAnoAnterior(const QString& conn, const FiltrosSaldoRecVendas& f);
visibilidade::Selecao sqlSaldoMeses(const QString& conn, const FiltrosSaldoRecVendas& f);
// "Jan" .. "Dez"
QString mesAbreviado(int mes);

class frmVisaoSaldoRecVendas : public VisaoGerencial {
    Q_OBJECT
public:
    explicit frmVisaoSaldoRecVendas(QWidget* parent = nullptr);

    // The previous year's figures of the last search or print.
    struct AnoAnterior {
        Amount saldo, vendas, tarifa, ajustes, pagamentos;
    };
    const AnoAnterior& anoAnterior() const { return anterior_; }

private:
    std::optional<odbc::Recordset> montar(const QString& conn) override;
    QString textoStatus(const odbc::Recordset& resultado) const override;
    void imprimir() override;
    FiltrosSaldoRecVendas filtrosAtuais() const;
    // Sets the previous year's figures for the filters and returns its balance.
    Amount fnSaldoAnoAnterior(const QString& conn, const FiltrosSaldoRecVendas& f);

    AnoAnterior anterior_;
};

}  // namespace management
