#pragma once
// The export dialog: asks for the path of the file to write and hands it back in
// globals::gsArquivoExportacao (blank when cancelled or closed by the title bar). The
// calling window sets the caption, shows it modally and writes the file itself.
#include <QDialog>

class FormBase;
class QLineEdit;
class QVBoxLayout;

class frm_Exportacao : public QDialog {
    Q_OBJECT
public:
    explicit frm_Exportacao(QWidget* parent = nullptr);

    // Shows a new dialog with this caption modally; the answer is in gsArquivoExportacao.
    static void mostrar(const QString& caption, QWidget* parent = nullptr);

    void reject() override;   // "&Cancelar", Esc and the title bar

protected:
    frm_Exportacao(const char* nome, QWidget* parent);
    virtual void exportar();
    QVBoxLayout* opcoes_;     // where a variant adds its own choices

private:
    void procurar();
    QLineEdit* txtPathSaida;
    FormBase* base_;
};
