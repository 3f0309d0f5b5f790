#pragma once
// "Visão do Controle do Fluxo de Parcelas": the instalments assigned to the fund per payment
// date: gross, cancelled, to pay, its reconciled and unreconciled parts, the TED remainder,
// what the administrator pays, the fund value, the shortfall and the running balance the fund
// still has to receive; exported (the computed columns worked out again) and printed.
#include "management/VisaoGerencial.h"

namespace management {

// The computed amounts of one payment date from its sums and the balance before it.
struct LinhaFluxoParcelas {
    Amount aPagar, ted, fdic, ted2, saldo;
};
LinhaFluxoParcelas calcularFluxoParcelas(Amount ofertado, Amount cancelado, Amount status1, Amount status2,
                                         Amount receberAdm, Amount saldoAnterior);

visibilidade::Selecao sqlFluxoParcelas(const QString& conn, const QDate& inicial, const QDate& final_,
                                       const visibilidade::Restricao& restricao);

class frmVisaoControleFluxoParcelas : public VisaoGerencial {
    Q_OBJECT
public:
    explicit frmVisaoControleFluxoParcelas(QWidget* parent = nullptr);

private:
    std::optional<odbc::Recordset> montar(const QString& conn) override;
    QString textoStatus(const odbc::Recordset& resultado) const override;
    void imprimir() override;
};

}  // namespace management
