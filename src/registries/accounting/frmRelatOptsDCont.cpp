/*
 * Asks for a report layout and, for the second of the three, the store that goes with it. The
 * static escolher builds the dialog on the stack, shows it modally and returns the answer only
 * when it was accepted. Switching a radio writes the layout into escolha_ at once through opcao,
 * while the store is read from the list when OK runs.
 */
#include "registries/accounting/frmRelatOptsDCont.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "data_access/globals.h"
#include "forms/DataCombo.h"
#include "forms/FormHelper.h"
#include "forms/Layout.h"
#include "platform/ui/MsgBox.h"
#include "session/funcs.h"
#include <QComboBox>
#include <QRadioButton>

frmRelatOptsDCont::frmRelatOptsDCont(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRelatOptsDCont"));
    setWindowTitle(QStringLiteral("Relatórios"));
    using namespace forms::layout;
    const char* const legendas[] = {"(Padrão)", "Loja (Hierarquia)", "Tipo de Loja"};
    Column opcoes {};
    for (int i = 0; i < 3; ++i)
        opcoes.add(Radio("optRelatorio", QString::fromUtf8(legendas[i])).with([this, i](QRadioButton& r) {
            r.setProperty("Index", i);
            r.setChecked(i == 0);
            // Both the radio left and the one entered emit toggled, so only the one switched on
            // calls opcao. The first check is set before this connection and does not reach opcao;
            // carregar makes that first call.
            QObject::connect(&r, &QRadioButton::toggled, this, [this, i](bool on) {
                if (on) opcao(i);
            });
        }));
    Column {
        GroupBox("framRelatorio", "Relatório").holding(Column { opcoes, Row { "Loja:", Combo("dcLojID").bind(dcLojID_) } }),
        Row { st, Button("cmdOK", "&OK").isDefault().onClicked([this] { FormHelper::operacao([this] { OK(); }); }),
              Button("cmdCancelar", "&Cancela").isCancel().onClicked([this] { reject(); }) },
    }.attachTo(this);
    dcLojID_->setEditable(true);
    dcLojID_->setMinimumContentsLength(24);
    base_ = new FormHelper(*this);
    base_->setCarga([this] { carregar(); });
    // A dialog of the print, not an option of the menu: it does not check itself against them.
    base_->setVerificaForm(false);
}

std::optional<frmRelatOptsDCont::Escolha> frmRelatOptsDCont::escolher(QWidget* parent) {
    frmRelatOptsDCont d(parent);
    FormHelper::mostrarModal(d);
    if (d.result() != QDialog::Accepted) return std::nullopt;
    return d.escolha();
}

// The stores: every one for "Admin"; for any other user those of the hierarchies under his
// top stores.
void frmRelatOptsDCont::carregar() {
    DataCombo::definirColunas(*dcLojID_, QStringLiteral("Loj_Nome_Loja"), QStringLiteral("Loj_Numero_Loja"));
    const odbc::Recordset rs = funcs::lojasVisiveis(funcs::QuaisLojas::Todas);
    DataCombo::definirOrigem(*dcLojID_, rs);
    opcao(0);
}

void frmRelatOptsDCont::opcao(int indice) {
    escolha_.Relat = qint16(indice);
    // Disabling the list does not empty it. OK reads it whatever the layout, so RelatLoja may hold
    // a store with layouts 0 and 2 as well.
    dcLojID_->setEnabled(indice == 1);
}

void frmRelatOptsDCont::OK() {
    const QString loja = DataCombo::valor(*dcLojID_);
    if (escolha_.Relat == 1 && loja.isEmpty()) {
        ui::MsgBox(QStringLiteral("Loja Não Informada."), ui::vbInformation, QStringLiteral("Atenção!"));
        dcLojID_->setFocus();
        return;
    }
    // Layout 1 without a store has already returned, so -1 goes out only with layouts 0 and 2.
    escolha_.RelatLoja = loja.isEmpty() ? -1 : loja.toInt();
    accept();
}
