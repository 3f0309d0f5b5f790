#pragma once
// "Visão de Recebíveis a Ofertar": for the sales of a period, one row per future payment date
// with the receivables, the part already offered, the part still available, their average
// terms and the running total of the available amount; exported and printed. The payment and
// sale graces (configuration entries 30 and 31) bound the payment dates and the sales.
#include "management/VisaoGerencial.h"

namespace management {

// A configuration entry as a number of days: its leading decimal number ("2,5" reads 2, a
// blank or other text 0), rounded to the nearest whole with halves to even; beyond a 16-bit
// number, error 6.
qint16 diasDaConfiguracao(const QString& texto);

// What the statement and the report are built from.
struct FiltrosRecebiveis {
    QDate inicial, final_;
    QDate hoje;
    qint16 carenciaVencimento = 0;
    qint16 carenciaVenda = 0;
};
visibilidade::Selecao sqlRecebiveisAOfertar(const QString& conn, const FiltrosRecebiveis& f,
                                            const visibilidade::Restricao& restricao);

class frmVisaoRecebiveisAOfertar : public VisaoGerencial {
    Q_OBJECT
public:
    explicit frmVisaoRecebiveisAOfertar(QWidget* parent = nullptr);
    qint16 carenciaVencimento() const { return carenciaVencimento_; }
    qint16 carenciaVenda() const { return carenciaVenda_; }

private:
    void depoisDaCarga() override;
    std::optional<odbc::Recordset> montar(const QString& conn) override;
    QString textoStatus(const odbc::Recordset& resultado) const override;
    void imprimir() override;
    FiltrosRecebiveis filtrosAtuais() const;
    // The four formulas and the SQL text of the report, from the filters as they stand.
    void sbMontaRelatorio(report::Engine& engine, const QDate& inicial, const QDate& final_);

    qint16 carenciaVencimento_ = 0;
    qint16 carenciaVenda_ = 0;
};

}  // namespace management
