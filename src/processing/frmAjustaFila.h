#pragma once
// "Alterar Ordem - Fila de Processamento": moves one entry of the processing queue to a new
// position; the procedure renumbers the others.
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

private:
    void salvar();

    FormHelper* base_;
    Entrada entrada_;
    QLineEdit* txtOrdem;
    bool alterado_ = false;
};
