#pragma once
// "Alterar Ordem - Fila de Processamento": moves one entry of the processing queue to a new
// position; the procedure renumbers the others.
#include "platform/odbc/Recordset.h"

#include <QList>
#include <QString>
#include <QWidget>

class FormHelper;
class QLineEdit;

class frmAjustaFila : public QWidget {
    Q_OBJECT
public:
    // The entry: its key, its position when chosen, its file and origin names.
    struct Entrada {
        qint64 lngSequencial = 0;
        qint16 intPosicao_Atual = 0;
        QString arquivo;
        QString origem;
    };
    frmAjustaFila(const Entrada& entrada, QWidget* parent = nullptr);
    // Shows the dialog modally; true when the entry was moved.
    static bool mostrar(const Entrada& entrada, QWidget* parent);
    static QString comando(qint16 atual, qint16 nova, qint64 sequencial);
    // The files (their numbers) whose order the base changes when it moves 'sequencial' to 'nova'
    // in the queue 'fila' (its numbers and orders, the first two columns): the base renumbers the
    // whole queue, so a gap anywhere shifts every file after it.
    static QList<qint64> renumerados(const odbc::Recordset& fila, qint16 nova, qint64 sequencial);

private:
    void salvar();

    FormHelper* base_;
    Entrada entrada_;
    QLineEdit* txtOrdem;
    bool alterado_ = false;
};
