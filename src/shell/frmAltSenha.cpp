#include "shell/frmAltSenha.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/SenhasOcultas.h"
#include "platform/core/Clock.h"
#include "platform/ui/MsgBox.h"
#include "shell/FormBase.h"
#include "shell/funcs.h"
#include "shell/globals.h"
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace SenhaNova {

bool fnRecusada(QLineEdit& nova, QLineEdit& confirmacao, const QString& usuario) {
    if (globals::gbSenhaMaiuscula) {
        nova.setText(nova.text().toUpper());
        confirmacao.setText(confirmacao.text().toUpper());
    }
    QString mensagem;
    if (nova.text() != confirmacao.text())
        mensagem = QStringLiteral("A Senha de Confirmação Não Confere Com a Nova Senha!");
    else if (!funcs::FC_Valida_Senha(nova.text(), usuario, mensagem))
        return false;
    ui::MsgBox(mensagem, ui::vbOKOnly | ui::vbCritical);
    funcs::FC_Seleciona_Texto(nova);
    return true;
}

void sbGravar(const QStringList& comandos, const QString& senhaCifrada) {
    OcultaSenhas oculta({senhaCifrada});
    globals::goConexaoSQL->ExecutarTransacaoSQL(comandos, modDralo::fnStrConexao(globals::gsSistema, true));
}

QString fnHoje() { return Clock::today().toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace SenhaNova

namespace {
QLineEdit* caixaSenha(QWidget* pai, const char* nome) {
    auto* t = new QLineEdit(pai);
    t->setObjectName(QLatin1String(nome));
    t->setEchoMode(QLineEdit::Password);
    t->setMaxLength(12);
    return t;
}
QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto, QWidget* buddy) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    l->setBuddy(buddy);
    return l;
}
}  // namespace

frmAltSenha::frmAltSenha(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("frmAltSenha"));
    setWindowTitle(QStringLiteral("Alteração de Senha"));
    txtLogin = new QLineEdit(this);
    txtLogin->setObjectName(QStringLiteral("txtLogin"));
    txtLogin->setEnabled(false);
    txtOldPass = caixaSenha(this, "txtOldPass");
    txtNewPass = caixaSenha(this, "txtNewPass");
    txtConfPass = caixaSenha(this, "txtConfPass");
    auto* form = new QFormLayout;
    form->addRow(rotulo(this, "Label1", QStringLiteral("Login:"), txtLogin), txtLogin);
    form->addRow(rotulo(this, "Label3", QStringLiteral("Senha antiga:"), txtOldPass), txtOldPass);
    form->addRow(rotulo(this, "Label2", QStringLiteral("Nova Senha:"), txtNewPass), txtNewPass);
    form->addRow(rotulo(this, "Label4", QStringLiteral("Confirme a Nova Senha:"), txtConfPass), txtConfPass);
    auto* botoes = new QDialogButtonBox(this);
    auto* cmdConfirmar = botoes->addButton(QStringLiteral("&Confirmar"), QDialogButtonBox::AcceptRole);
    cmdConfirmar->setObjectName(QStringLiteral("cmdConfirmar"));
    cmdConfirmar->setDefault(true);
    cmdConfirmar->setAutoDefault(true);
    auto* cmdCancelar = botoes->addButton(QStringLiteral("C&ancelar"), QDialogButtonBox::RejectRole);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    connect(cmdConfirmar, &QPushButton::clicked, this, [this] { FormBase::operacao([this] { confirmar(); }); });
    connect(cmdCancelar, &QPushButton::clicked, this, &QWidget::close);
    for (QLineEdit* t : {txtOldPass, txtNewPass, txtConfPass})
        connect(t, &QLineEdit::returnPressed, cmdConfirmar, &QPushButton::click);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(botoes);
    setFixedWidth(360);
    setTabOrder(txtOldPass, txtNewPass);
    setTabOrder(txtNewPass, txtConfPass);
    setTabOrder(txtConfPass, cmdConfirmar);
    setTabOrder(cmdConfirmar, cmdCancelar);
    txtOldPass->setFocus();

    base_ = new FormBase(*this);
    base_->setCarga([this] { carregar(); });
}

void frmAltSenha::carregar() {
    txtLogin->setText(globals::gsUsuario);
    const Recordset rs = globals::goConexaoSQL->ExecutarSpSQL(
        QStringLiteral("CNC_CONS_USU ") + modDralo::fnAspas(txtLogin->text()),
        modDralo::fnStrConexao(globals::gsSistema, true));
    if (!rs.isOpen() || rs.recordCount() == 0) {
        ui::MsgBox(QStringLiteral("Erro Interno"), ui::vbOKOnly | ui::vbCritical);
        base_->fechar();
        return;
    }
    usuNome_ = rs.value(QStringLiteral("Usu_Nome_Usuario")).toString();
    usuSenha_ = rs.text(QStringLiteral("Usu_Senha"));
    nomeCompleto_ = rs.text(QStringLiteral("Usu_Nome_Completo"));
    cargo_ = rs.text(QStringLiteral("Usu_Cargo"));
    setor_ = rs.text(QStringLiteral("Usu_Setor"));
    telefone_ = rs.text(QStringLiteral("Usu_Telefone"));
    ramal_ = rs.text(QStringLiteral("Usu_Ramal"));
    cpf_ = rs.text(QStringLiteral("Usu_Centro_Custo"));
    perfil_ = rs.text(QStringLiteral("Perf_Codigo_Interno_Perfil"));
    // The workstation's general date-and-time form.
    stamp_ = rs.value(QStringLiteral("Data_Hora_Altr")).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

void frmAltSenha::confirmar() {
    if (globals::gbSenhaMaiuscula) txtOldPass->setText(txtOldPass->text().toUpper());
    if (SenhaNova::fnRecusada(*txtNewPass, *txtConfPass, usuNome_)) return;
    if (funcs::FC_Cripto_Senha(usuSenha_, 12, false).trimmed() != txtOldPass->text()) {
        ui::MsgBox(QStringLiteral("Senha Antiga Não Confere!"), ui::vbOKOnly | ui::vbCritical);
        funcs::FC_Seleciona_Texto(*txtOldPass);
        return;
    }
    const QString e = funcs::FC_Cripto_Senha(txtNewPass->text(), 12, true);
    const QString sep = QStringLiteral("          , ");
    QString alt = QStringLiteral("SP_CNC_USUARIO_ALT ") + modDralo::fnAspas(txtLogin->text().trimmed());
    for (const QString& v : {nomeCompleto_, e, cargo_, setor_, telefone_, ramal_, cpf_}) alt += sep + modDralo::fnAspas(v);
    alt += sep + (perfil_.isEmpty() ? QStringLiteral("Null") : modDralo::fnAspas(perfil_));
    alt += sep + modDralo::fnAspas(globals::gsUsuario.trimmed()) + sep + modDralo::fnAspas(stamp_) + sep +
           QStringLiteral("'S'");
    const QString hoje = SenhaNova::fnHoje();
    SenhaNova::sbGravar({alt,
                         QStringLiteral("SP_CNC_USUARIO_SENHAS_INC ") + modDralo::fnAspas(usuNome_) +
                             QStringLiteral(", ") + modDralo::fnAspas(e),
                         QStringLiteral("CNC_ATU_USUARIO NULL, '") + hoje + QStringLiteral("', '") + hoje +
                             QStringLiteral("', ") + modDralo::fnAspas(e) + QStringLiteral(", 0, ") +
                             modDralo::fnAspas(usuNome_)},
                        e);
    ui::MsgBox(QStringLiteral("Senha alterada com sucesso!"), ui::vbOKOnly | ui::vbInformation);
    close();
}
