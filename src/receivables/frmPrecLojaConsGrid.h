#pragma once
// "Listagem - Previsão de Recebimentos": the lines of a store-view search with their count and
// five totals. Selecionar opens the forecast (RV) detail, or lists the transactions behind a
// line that has no RV or whose RV the detail cannot show; Exportar writes the 22 columns.
#include "forms/ListForm.h"
#include "platform/odbc/Recordset.h"
#include "receivables/ConsultaPrevRecLoja.h"

namespace inquiry { class InquiryResult; }

class frmPrecLojaConsGrid : public inquiry::ListForm {
    Q_OBJECT
public:
    // The search's rows (shared, not copied) and their totals, as the search computed them.
    frmPrecLojaConsGrid(const odbc::Recordset& rs, const receivables::TotaisPrevRecLoja& totais, QWidget* parent = nullptr);
    ~frmPrecLojaConsGrid() override;

private:
    void carregar() override;
    void escreverPaineis() override;
    void selecionar() override;
    void exportar() override;
    void abrir(const odbc::Recordset& linha);
    void transacoes(const odbc::Recordset& linha);

    receivables::TotaisPrevRecLoja totais_;
    ResultGrid* dgCons;
    inquiry::InquiryResult* lista_ = nullptr;
};
