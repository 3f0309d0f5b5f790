#pragma once
// "Ajustes" (monthly): the POS/PIN rental adjustments per administrator, store, type,
// movement month and payment month, with the count of rows, the adjusted total and the
// expected rental total. Selecionar opens the analytic list of the adjustments of a row.
#include "forms/ListForm.h"
#include "platform/core/Amount.h"
#include "platform/odbc/Recordset.h"

class frmAjustes2 : public inquiry::ListForm {
    Q_OBJECT
public:
    // 'total' the sum of TOTAL_DE_AJUSTES, 'esperado' of VALOR_ALUGUEL_MENSAL.
    frmAjustes2(const odbc::Recordset& rs, const Amount& total, const Amount& esperado, QWidget* parent = nullptr);
    ~frmAjustes2() override;

private:
    void escreverPaineis() override;
    void selecionar() override;

    Amount total_, esperado_;
    ResultGrid* dgCons;
};
