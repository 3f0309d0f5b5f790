#pragma once
// "Visão Totalizada dos Serviços": the services (products of revenue type 'T') of a base year
// month by month, gross value and tariff, with the tariff accumulated since before the year;
// printed as a report. No export.
#include "management/VisaoGerencial.h"

namespace management {

// The two statements of the search over what 'restricao' lets the user see (adjustments too when
// 'ajustes').
visibilidade::Selecao sqlAberturaTotalizada(const QString& conn, int ano, bool ajustes, const visibilidade::Restricao& restricao);
visibilidade::Selecao sqlMesesTotalizada(const QString& conn, int ano, bool ajustes, const visibilidade::Restricao& restricao);

class frmVisaoTotalizada : public VisaoGerencial {
    Q_OBJECT
public:
    explicit frmVisaoTotalizada(QWidget* parent = nullptr);
    // The accumulated tariff before the year of the last search (0 before the first).
    Amount aberturaMantida() const { return abertura_; }

private:
    std::optional<odbc::Recordset> montar(const QString& conn) override;
    QString textoStatus(const odbc::Recordset& resultado) const override;
    void imprimir() override;
    QString filtro() const;

    Amount abertura_;
    int meses_ = 0;
};

}  // namespace management
