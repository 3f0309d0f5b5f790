#pragma once
// The export dialog: asks for the path of the file to write and answers it (in place of
// gsArquivoExportacao; blank when cancelled or closed by the title bar). The calling window
// sets the caption, shows it modally and writes the file itself.
#include "forms/Layout.h"
#include <QDialog>

class FormHelper;
class QLineEdit;

class frm_Exportacao : public QDialog {
    Q_OBJECT
public:
    explicit frm_Exportacao(QWidget* parent = nullptr);

    // Shows a new dialog with this caption modally; the path as typed, blank when cancelled.
    static QString mostrar(const QString& caption, QWidget* parent = nullptr);
    const QString& caminho() const { return caminho_; }

    void reject() override;   // "&Cancelar", Esc and the title bar

protected:
    // A variant's own choices go between the path and the buttons.
    frm_Exportacao(const char* nome, QWidget* parent, const forms::layout::Layout& opcoes);
    virtual void exportar();

private:
    void procurar();
    QLineEdit* txtPathSaida;
    FormHelper* base_;
    QString caminho_;
};
