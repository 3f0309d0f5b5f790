#include "shell/frmMudaSistema.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/ui/MsgBox.h"
#include "shell/FormBase.h"
#include "shell/MDIMain.h"
#include "shell/frmAltSenha.h"
#include "shell/funcs.h"
#include "shell/globals.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmMudaSistema::frmMudaSistema(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMudaSistema"));
    setWindowTitle(QStringLiteral("Selecione o Sistema"));
    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lstSistema = new QListWidget(Frame1);
    lstSistema->setObjectName(QStringLiteral("lstSistema"));
    (new QVBoxLayout(Frame1))->addWidget(lstSistema);
    auto* Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* cmdOK = new QPushButton(QStringLiteral("&OK"), Frame2);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* cmdCancelar = new QPushButton(QStringLiteral("&Cancela"), Frame2);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    auto* b = new QHBoxLayout(Frame2);
    b->addStretch();
    b->addWidget(cmdOK);
    b->addWidget(cmdCancelar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Frame1);
    v->addWidget(Frame2);
    resize(300, 260);

    auto mudarTrap = [this] { FormBase::operacao([this] { mudar(); }); };
    connect(cmdOK, &QPushButton::clicked, this, mudarTrap);
    connect(lstSistema, &QListWidget::itemDoubleClicked, this, mudarTrap);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

    base_ = new FormBase(*this);
    base_->setCarga([this] { carregar(); });
}

void frmMudaSistema::carregar() {
    // The same content the login read from the program folder: one reader for both.
    lstSistema->clear();
    for (const QString& nome : modDralo::fnNomesConfigurados())
        if (nome.trimmed().toUpper() != modDralo::kAcesso) lstSistema->addItem(nome);
    if (lstSistema->count() > 0) lstSistema->setCurrentRow(0);
}

void frmMudaSistema::mudar() {
    QListWidgetItem* escolhido = lstSistema->currentItem();
    if (!escolhido) return;
    const QString sistema = escolhido->text();
    const Recordset rs = globals::goConexaoSQL->ExecutarSpSQL(
        QStringLiteral("CNC_CONS_USU ") + modDralo::fnAspas(globals::gsUsuario), modDralo::fnStrConexao(sistema, true));
    if (!rs.isOpen() || rs.recordCount() == 0) {
        ui::MsgBox(QStringLiteral("Usuário não existe no sistema selecionado."), ui::vbOKOnly | ui::vbInformation);
    } else if (rs.text(QStringLiteral("Usu_Habilitado")) == QStringLiteral("N")) {
        // Refused as the login would refuse him there.
        ui::MsgBox(QStringLiteral("O Usuário '") + globals::gsUsuario + QStringLiteral("' Está Desabilitado."),
                   ui::vbOKOnly | ui::vbCritical);
    } else if (funcs::FC_Cripto_Senha(rs.text(QStringLiteral("Usu_Senha")), 12, false).trimmed() == globals::gsSenhaUsuario) {
        globals::gsSistema = sistema;
        if (MDIMain* m = MDIMain::instancia()) m->setPainel(3, sistema);
    } else {
        ui::MsgBox(QStringLiteral("A Senha não confere."), ui::vbOKOnly | ui::vbCritical);
    }
    accept();
}
