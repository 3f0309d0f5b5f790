#pragma once
// "Fila de Processamento de Arquivos": the input files waiting for the processors, in their
// order; an entry moved to another position, the queue reloaded or emptied whole.
#include "platform/odbc/Recordset.h"
#include <QWidget>

class FormHelper;
class ResultGrid;

class frmFilaProcessamento : public QWidget {
    Q_OBJECT
public:
    explicit frmFilaProcessamento(QWidget* parent = nullptr);
    FormHelper* base() const { return base_; }

private:
    void carregarFila();
    void selecionar();
    void limpar();

    FormHelper* base_;
    ResultGrid* dgFilaProcessamento;
    odbc::Recordset rs_;
};
