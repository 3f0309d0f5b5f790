/*
 * Moves the session to another configured system without a new login. carregar lists the systems,
 * and mudar looks up the session's user on the chosen one. gsSistema changes when he exists there,
 * is not disabled and has the same password as in this session; otherwise a message says why and
 * the current system stays.
 */
#include "shell/frmMudaSistema.h"
#include "session/Envio.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/ui/MsgBox.h"
#include "forms/FormHelper.h"
#include "forms/Layout.h"
#include "shell/frmAltSenha.h"
#include "session/funcs.h"
#include "session/globals.h"
#include <QListWidget>
#include <QPushButton>

frmMudaSistema::frmMudaSistema(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMudaSistema"));
    setWindowTitle(QStringLiteral("Selecione o Sistema"));
    using namespace forms::layout;
    // Shared by "OK" and the double-click, so both go through the same checks and the same error
    // handling.
    const auto mudarTrap = [this] { FormHelper::operacao([this] { mudar(); }); };
    Column {
        GroupBox("Frame1").holding(Column { Control<QListWidget>("lstSistema").bind(lstSistema) }),
        GroupBox("Frame2").holding(Row { st, Button("cmdOK", "&OK").isDefault().onClicked(mudarTrap),
                                         Button("cmdCancelar", "&Cancela").isCancel().onClicked([this] { reject(); }) }),
    }.attachTo(this);
    resize(300, 260);
    connect(lstSistema, &QListWidget::itemDoubleClicked, this, mudarTrap);

    base_ = new FormHelper(*this);
    base_->setCarga([this] { carregar(); });
}

void frmMudaSistema::carregar() {
    // The same content the login read from the program folder: one reader for both.
    lstSistema->clear();
    // The access-control base is left out, since it is not a system to work in. Trimming and
    // capitals serve the comparison alone; the list gets the name as configured.
    for (const QString& nome : modDralo::fnNomesConfigurados())
        if (nome.trimmed().toUpper() != modDralo::kAcesso) lstSistema->addItem(nome);
    // Preselecting a row gives "OK" something to act on. With an empty list mudar finds no current
    // item and returns, and the dialog stays open.
    if (lstSistema->count() > 0) lstSistema->setCurrentRow(0);
}

void frmMudaSistema::mudar() {
    QListWidgetItem* escolhido = lstSistema->currentItem();
    if (!escolhido) return;
    const QString sistema = escolhido->text();
    // The user must exist on the chosen system's access-control base, not the current one's.
    const odbc::Recordset rs = database::onAccessDoSistema(
        sistema, database::Envio::semLoja(
                     database::callText(QStringLiteral("CNC_CONS_USU"), {database::Arg::text(globals::gsUsuario)})));
    if (!rs.isOpen() || rs.recordCount() == 0) {
        ui::MsgBox(QStringLiteral("Usuário não existe no sistema selecionado."), ui::vbOKOnly | ui::vbInformation);
    } else if (rs.text(QStringLiteral("Usu_Habilitado")) == QStringLiteral("N")) {
        // Refused as the login would refuse him there.
        ui::MsgBox(QStringLiteral("O Usuário '") + globals::gsUsuario + QStringLiteral("' Está Desabilitado."),
                   ui::vbOKOnly | ui::vbCritical);
    } else if (funcs::FC_Cripto_Senha(rs.text(QStringLiteral("Usu_Senha")), 12, false).trimmed() == globals::gsSenhaUsuario) {
        // The name alone changes. gsUsuario and gsSenhaUsuario still hold, because the comparison
        // has just shown the same decoded password on both sides.
        globals::gsSistema = sistema;
    } else {
        ui::MsgBox(QStringLiteral("A Senha não confere."), ui::vbOKOnly | ui::vbCritical);
    }
    // Reached after a refusal as well as after a change, so the dialog's result does not tell them
    // apart; gsSistema does. An error raised by the look-up skips it.
    accept();
}
