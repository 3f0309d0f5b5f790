#pragma once
// "Listagem - Conciliação/Lotes de Transações": the batches the batch inquiry found, with their
// count and the sums of the store and administrator totals; sorted by any column, exported to
// a text file, and opened one by one in the batch detail.
#include "forms/ListForm.h"
#include "platform/core/Amount.h"
#include "platform/odbc/Recordset.h"

class ResultGrid;

class frmConcilConsLoteGrid : public inquiry::ListForm {
    Q_OBJECT
public:
    frmConcilConsLoteGrid(const odbc::Recordset& rs, const Amount& totalLoja, const Amount& totalAdmin,
                          QWidget* parent = nullptr);
    ~frmConcilConsLoteGrid() override;

    // Shows the batches modally.
    static void mostrar(const odbc::Recordset& rs, const Amount& totalLoja, const Amount& totalAdmin, QWidget* parent);

    // True when the list's result is open and has rows; an open empty result says "Nenhum
    // Registro foi encontrado!" unless isClear.
    bool VerificaRecordset(bool isClear);

private:
    void escreverPaineis() override;
    void selecionar() override;
    void exportar() override;

    Amount totalLoja_, totalAdmin_;
    ResultGrid* dgCons;
};
