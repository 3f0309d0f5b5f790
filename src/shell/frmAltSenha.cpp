/*
 * Lets the logged-in user change his password, and supplies the login with the same check, write
 * and date. carregar reads the user's row into members, password still encoded. confirmar judges
 * the new password, compares the old one with that row and sends the row back with the new
 * encoding through sbGravar. It needs carregar to have run first, and the session's copy of the
 * password changes after the writes.
 */
#include "shell/frmAltSenha.h"
#include "platform/core/Format.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/SenhasOcultas.h"
#include "platform/core/Clock.h"
#include "platform/ui/MsgBox.h"
#include "forms/FormHelper.h"
#include "forms/Layout.h"
#include "forms/FuncsControles.h"
#include "session/globals.h"
#include <QLineEdit>
#include <QPushButton>

namespace SenhaNova {

// The capitals are written into the boxes themselves, so a caller that reads nova after a false
// result encodes the very text checked here: "abc1" on an upper-case base is checked and encoded
// as "ABC1".
bool fnRecusada(QLineEdit& nova, QLineEdit& confirmacao, const QString& usuario) {
    if (globals::gbSenhaMaiuscula) {
        nova.setText(nova.text().toUpper());
        confirmacao.setText(confirmacao.text().toUpper());
    }
    QString mensagem;
    // FC_Valida_Senha answers false for a password it accepts, which ends the check. True is a
    // refusal, and the box below then shows mensagem, which the call receives for its text.
    if (nova.text() != confirmacao.text())
        mensagem = QStringLiteral("A Senha de Confirmação Não Confere Com a Nova Senha!");
    else if (!funcs::FC_Valida_Senha(nova.text(), usuario, mensagem))
        return false;
    ui::MsgBox(mensagem, ui::vbOKOnly | ui::vbCritical);
    funcs::FC_Seleciona_Texto(nova);
    return true;
}

void sbGravar(const QStringList& comandos, const QString& senhaCifrada) {
    // A named local, so that it lives until the writes below have ended; a temporary would be gone
    // before the first of them ran.
    OcultaSenhas oculta({senhaCifrada});
    // The user's own row and his passwords' history: no administrator or store.
    QList<database::Envio> envios;
    for (const QString& c : comandos) envios << database::Envio::semLoja(c);
    semSenhasNoErro([&] { database::emTransacao(database::Base::Acesso, envios); });
}

QString fnHoje() { return fmt::date(Clock::today()); }

}  // namespace SenhaNova

frmAltSenha::frmAltSenha(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("frmAltSenha"));
    setWindowTitle(QStringLiteral("Alteração de Senha"));
    using namespace forms::layout;
    Column {
        Form { Label("Label1", "Login:"), Edit("txtLogin").enabled(false).bind(txtLogin),
               Label("Label3", "Senha antiga:"), Edit("txtOldPass").maxLength(12).password().bind(txtOldPass),
               Label("Label2", "Nova Senha:"), Edit("txtNewPass").maxLength(12).password().bind(txtNewPass),
               Label("Label4", "Confirme a Nova Senha:"), Edit("txtConfPass").maxLength(12).password().bind(txtConfPass) },
        Row { st, Button("cmdConfirmar", "&Confirmar").isDefault()
                      .onClicked([this] { FormHelper::operacao([this] { confirmar(); }); }),
              Button("cmdCancelar", "C&ancelar").isCancel().onClicked([this] { close(); }) },
    }.attachTo(this);
    txtOldPass->setFocus();

    base_ = new FormHelper(*this);
    base_->setCarga([this] { carregar(); });
}

void frmAltSenha::carregar() {
    txtLogin->setText(globals::gsUsuario);
    const odbc::Recordset rs = database::onAccess(database::Envio::semLoja(
        database::callText(QStringLiteral("CNC_CONS_USU"), {database::Arg::text(txtLogin->text())})));
    // Without a row confirmar would have nothing to compare or send back, so the window closes
    // before any field is read.
    if (!rs.isOpen() || rs.recordCount() == 0) {
        ui::MsgBox(QStringLiteral("Erro Interno"), ui::vbOKOnly | ui::vbCritical);
        base_->fechar();
        return;
    }
    usuNome_ = rs.value(QStringLiteral("Usu_Nome_Usuario")).toString();
    usuSenha_ = rs.text(QStringLiteral("Usu_Senha"));
    // These fields are not shown to the user. They are held because SP_CNC_USUARIO_ALT takes them
    // along with the password, and confirmar hands them back as read.
    nomeCompleto_ = rs.text(QStringLiteral("Usu_Nome_Completo"));
    cargo_ = rs.text(QStringLiteral("Usu_Cargo"));
    setor_ = rs.text(QStringLiteral("Usu_Setor"));
    telefone_ = rs.text(QStringLiteral("Usu_Telefone"));
    ramal_ = rs.text(QStringLiteral("Usu_Ramal"));
    cpf_ = rs.text(QStringLiteral("Usu_Centro_Custo"));
    perfil_ = rs.text(QStringLiteral("Perf_Codigo_Interno_Perfil"));
    // The workstation's general date-and-time form.
    stamp_ = fmt::dateTime(rs.value(QStringLiteral("Data_Hora_Altr")).toDateTime());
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
    using database::Arg;
    // Arguments go by position, twelve in all: login, full name, encoded password, five more
    // fields, profile, session user, stamp and "S". One added or moved shifts those after it. An
    // empty profile goes as Null, not as an empty text.
    QList<Arg> alt{Arg::text(txtLogin->text().trimmed())};
    for (const QString& v : {nomeCompleto_, e, cargo_, setor_, telefone_, ramal_, cpf_}) alt << Arg::text(v);
    alt << (perfil_.isEmpty() ? Arg::null(QStringLiteral("Null")) : Arg::text(perfil_))
        << Arg::text(globals::gsUsuario.trimmed()) << Arg::text(stamp_) << Arg::text(QStringLiteral("S"));
    // Today goes in the second and third places of CNC_ATU_USUARIO; the login fills that third
    // place too when it replaces an expired password.
    const Arg hoje = Arg::text(SenhaNova::fnHoje());
    // An error raised here leaves the method before gsSenhaUsuario is changed, so the session
    // keeps the password that was valid until now.
    SenhaNova::sbGravar(
        {database::callText(QStringLiteral("SP_CNC_USUARIO_ALT"), alt, {QStringLiteral(" "), QStringLiteral("          , ")}),
         database::callText(QStringLiteral("SP_CNC_USUARIO_SENHAS_INC"), {Arg::text(usuNome_), Arg::text(e)}),
         database::callText(QStringLiteral("CNC_ATU_USUARIO"),
                            {Arg::null(), hoje, hoje, Arg::text(e), Arg::number(0), Arg::text(usuNome_)})},
        e);
    // The session holds the password the user now has: the change of system checks it.
    globals::gsSenhaUsuario = funcs::FC_Cripto_Senha(e, 12, false).trimmed();
    ui::MsgBox(QStringLiteral("Senha alterada com sucesso!"), ui::vbOKOnly | ui::vbInformation);
    close();
}
