#pragma once
// "Listagem - Conciliação Manual": the manual reconciliations an inquiry found, in a layout of
// their own; Selecionar opens the reconciliation's detail, Exportar writes the list in its own
// format.
#include "forms/ListForm.h"
#include "platform/odbc/Recordset.h"

class QProgressBar;
class ResultGrid;

class frmConsConcilManualGrid : public inquiry::ListForm {
    Q_OBJECT
public:
    frmConsConcilManualGrid(const odbc::Recordset& rs, qint32 tipo, QWidget* parent = nullptr);
    ~frmConsConcilManualGrid() override;

    // Shows the rows of kind 'tipo' modally.
    static void mostrar(const odbc::Recordset& rs, qint32 tipo, QWidget* parent);

private:
    void carregar() override;
    void escreverPaineis() override;
    void selecionar() override;
    void exportar() override;

    qint32 tipo_;
    ResultGrid* dgConcilManuais;
    QProgressBar* pgbProgresso;
};
