#pragma once
// "Limpeza de Tabelas": the configuration, the logs and the trace of the cleanup of old rows
// (and, on SQL Server, the row count of every table), each inquiry chosen by its code; the grid
// shows every field of the result under its name. It only reads. It counts as an open window
// and checks itself against the menu options on activation.
#include "platform/odbc/Recordset.h"

#include <QWidget>

class FormHelper;
class QComboBox;
class QDateEdit;
class ResultGrid;

class frmLimpeza : public QWidget {
    Q_OBJECT
public:
    explicit frmLimpeza(QWidget* parent = nullptr);

    // Enables or disables the date picker, and nothing else.
    void EnabCad(bool habilitar);

private:
    void carregar();
    void localizar();
    void limpar();
    // The code of the chosen inquiry; 0 when none is chosen.
    int codigo() const;

    FormHelper* base_;
    odbc::Recordset rsConsulta;
    QComboBox* cmbTipoConsulta;
    QDateEdit* dtpInicio;
    ResultGrid* dgConsulta;
};
