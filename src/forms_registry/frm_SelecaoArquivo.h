#pragma once
// The small dialog in which the user names the data file of a load. It neither opens nor
// checks the file. Selecionar answers the path box unchanged; Cancelar, Escape and the close
// box answer an empty text.
#include <QDialog>

class QLineEdit;

class frm_SelecaoArquivo : public QDialog {
    Q_OBJECT
public:
    explicit frm_SelecaoArquivo(QWidget* parent = nullptr);
    // Shows a new dialog with this caption modally and answers the chosen path.
    static QString escolher(const QString& legenda, QWidget* parent = nullptr);

    void reject() override;

private:
    void procurar();
    void selecionar();
    QLineEdit* txtPathSaida = nullptr;
    QString resposta_;
};
