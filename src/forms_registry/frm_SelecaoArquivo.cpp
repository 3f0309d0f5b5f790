/*
 * Lets the user type or browse for a file path and hands the text back to the caller. The static
 * escolher owns the whole exchange: it builds the dialog, runs it modally and reads resposta_,
 * which selecionar fills and reject empties.
 */
#include "forms_registry/frm_SelecaoArquivo.h"
#include "data_access/xdaSQL.h"
#include "forms/FormHelper.h"
#include "forms/Layout.h"
#include "platform/ui/FileDialogs.h"
#include <QLineEdit>

frm_SelecaoArquivo::frm_SelecaoArquivo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frm_SelecaoArquivo"));
    setWindowTitle(QStringLiteral("Seleção do Arquivo para Carga"));
    using namespace forms::layout;
    Column {
        Row { Label("Label1", "Arquivo de Dados:"), Grow(Edit("txtPathSaida").minChars(50).bind(txtPathSaida)),
              Button("cmdDirEntrada", "Procurar").onClicked([this] { procurar(); }) },
        Row { st, Button("cmdSelecionar", "&Selecionar").isDefault().onClicked([this] { selecionar(); }),
              Button("cmdCancelar", "&Cancelar").isCancel().onClicked([this] { reject(); }) },
    }.attachTo(this);
    // No form check, and not counted.
    (new FormHelper(*this))->setVerificaForm(false);
}

QString frm_SelecaoArquivo::escolher(const QString& legenda, QWidget* parent) {
    frm_SelecaoArquivo dlg(parent);
    dlg.setWindowTitle(legenda);
    FormHelper::mostrarModal(dlg);
    // The dialog lives on the stack, so the answer is copied out before it is destroyed. An empty
    // box that was confirmed and a cancelled dialog give the same empty text.
    return dlg.resposta_;
}

void frm_SelecaoArquivo::procurar() {
    FormHelper::trap(QStringLiteral("Ocorreu o seguinte erro."), [this] {
        // Only an existing file; a cancelled choice leaves the box as it was.
        const QString escolhido = ui::getOpenFileName(this, QStringLiteral("Procurar Arquivos .csv"), xdaSQL::programFolder(),
                                                      QStringLiteral("Arqs. CSV(*.csv);;Todos Arqs. (*.*)"));
        if (!escolhido.isEmpty()) txtPathSaida->setText(escolhido);
    });
}

void frm_SelecaoArquivo::selecionar() {
    resposta_ = txtPathSaida->text();
    accept();
}

// QDialog sends Escape and the close box through this virtual method too, so clearing here covers
// each way of cancelling.
void frm_SelecaoArquivo::reject() {
    resposta_.clear();
    QDialog::reject();
}
