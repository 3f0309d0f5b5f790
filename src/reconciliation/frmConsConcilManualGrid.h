#pragma once
// "Listagem - Conciliação Manual": the manual reconciliations an inquiry found, in a layout of
// their own; Selecionar opens the reconciliation's detail, Exportar writes the list in its own
// format.
#include "platform/odbc/Recordset.h"
#include <QWidget>

class FormHelper;
class QProgressBar;
class ResultGrid;

class frmConsConcilManualGrid : public QWidget {
    Q_OBJECT
public:
    frmConsConcilManualGrid(const odbc::Recordset& rs, qint32 tipo, QWidget* parent = nullptr);
    ~frmConsConcilManualGrid() override;

    // Shows the rows of kind 'tipo' modally.
    static void mostrar(const odbc::Recordset& rs, qint32 tipo, QWidget* parent);

    ResultGrid* lista() const { return dgConcilManuais; }

private:
    void carregar();
    void selecionar();
    void exportar();

    odbc::Recordset rs_;
    qint32 tipo_;
    FormHelper* base_;
    ResultGrid* dgConcilManuais;
    QProgressBar* pgbProgresso;
};
