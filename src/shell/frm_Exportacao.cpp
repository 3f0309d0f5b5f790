/*
 * Asks for an output path, typed or picked as a folder, and returns it as text without writing or
 * checking anything. mostrar() shows the dialog and reads caminho_, which exportar() fills and
 * reject() clears. A derived dialog passes extra controls to the protected constructor and
 * overrides exportar() to gather them.
 */
#include "shell/frm_Exportacao.h"

#include "data_access/xdaSQL.h"
#include "forms/FormHelper.h"
#include "shell/frmDiretorio.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The plain dialog is the variant with an empty block of options.
frm_Exportacao::frm_Exportacao(QWidget* parent) : frm_Exportacao("frm_Exportacao", parent, forms::layout::Column {}) {}

frm_Exportacao::frm_Exportacao(const char* nome, QWidget* parent, const forms::layout::Layout& opcoes) : QDialog(parent) {
    setObjectName(QString::fromLatin1(nome));
    setWindowTitle(QStringLiteral("Exportação de Dados de Consulta"));
    using namespace forms::layout;
    QPushButton* cmdDirEntrada;
    Column {
        "Arquivo de Saída:",
        Row { Edit("txtPathSaida").minChars(50).bind(txtPathSaida), Button("cmdDirEntrada", "Procurar").bind(cmdDirEntrada)
                                                                  .onClicked([this] { procurar(); }) },
        opcoes,
        Row { st, Button("cmdExecutar", "&Exportar").isDefault().onClicked([this] { exportar(); }),
              Button("cmdCancelar", "&Cancelar").isCancel().onClicked([this] { reject(); }) },
    }.attachTo(this);

    base_ = new FormHelper(*this);
}

QString frm_Exportacao::mostrar(const QString& caption, QWidget* parent) {
    frm_Exportacao dlg(parent);
    dlg.setWindowTitle(caption);
    FormHelper::mostrarModal(dlg);
    return dlg.caminho();
}

void frm_Exportacao::procurar() {
    FormHelper::trap(QStringLiteral("Ocorreu o seguinte erro."), [this] {
        // A cancelled choice leaves what the user had typed.
        if (frmDiretorio::escolher(xdaSQL::programFolder(), this))
            txtPathSaida->setText(frmDiretorio::sDir + QDir::separator());
    });
}

// Stores the path before accept() ends the modal loop, since mostrar() reads it straight
// afterwards. The button's lambda calls this virtually, so a click reaches a derived override.
void frm_Exportacao::exportar() {
    // As typed: the caller decides what a blank path means.
    caminho_ = txtPathSaida->text();
    accept();
}

void frm_Exportacao::reject() {
    caminho_.clear();
    QDialog::reject();
}
