#include "shell/frmLogin.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "data_access/FuncSQL.h"
#include "data_access/LogAtividade.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/core/Clock.h"
#include "platform/core/LeadingNumber.h"
#include "platform/ui/MsgBox.h"
#include "forms/FormHelper.h"
#include "forms/Layout.h"
#include "shell/EsperaLonga.h"
#include "shell/MDIMain.h"
#include "shell/frmAltSenha.h"
#include "forms/FuncsControles.h"
#include "session/globals.h"
#include "session/mainmod.h"
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include "data_access/SenhasOcultas.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace {
constexpr qint32 kCodigoLogin = 600035;

void registrar(const QString& texto) { sbGravaLogAtividade(globals::gsUsuario, kCodigoLogin, texto); }

// A policy entry as the login uses it: the number its text begins with, rounded (0 for a word or
// an absent entry), and its default in place of 0. What no rule can use (a number below zero, or
// beyond 16 bits) takes the default too, and the activity log names the entry: no configuration
// row switches a check off.
qint16 valorPolitica(int entrada, qint16 seZero) {
    const auto v = funcs::FC_Valor_Config_Inteiro(entrada);
    if (v && *v > 0) return *v;
    if (!v || *v < 0)
        registrar(QStringLiteral("Configuração %1 inválida para o login ('%2'): usado %3.")
                      .arg(QString::number(entrada), funcs::FC_Valor_Config(float(entrada)).left(40),
                           QString::number(seZero)));
    return seZero;
}

// A wrong password counts on the count the base holds once the user's row is held, so that two
// sessions failing at once count twice; the count written.
int contarTentativa(const QString& nomeGravado) {
    using database::Arg;
    const QString conn = database::connection(database::Base::Acesso);
    UnitOfWork tx(database::shared(), conn);
    funcs::sbBloqueiaUsuario(nomeGravado);
    const odbc::Recordset rs = database::onAccess(database::Envio::semLoja(database::callText(QStringLiteral("CNC_CONS_USU"), {Arg::text(nomeGravado)})));
    const int n = rs.value(QStringLiteral("Usu_Qtd_Acesso_Neg")).toInt() + 1;
    database::onAccess(database::Envio::semLoja(database::callText(QStringLiteral("CNC_ATU_USUARIO"),
                                          {Arg::null(), Arg::null(), Arg::null(), Arg::null(), Arg::number(n), Arg::text(nomeGravado)})));
    tx.commit();
    return n;
}

// Days from a date to today; none when the date is missing.
std::optional<qint64> diasDesde(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    const QDate d = v.toDate();
    if (!d.isValid()) return std::nullopt;
    return d.daysTo(Clock::today());
}

// The focus selects the whole text, once the box's own handling of the focus and of the click
// that gave it is done. A box that lost the focus meanwhile takes nothing back: two late calls
// taking it would pass the focus between the boxes for ever.
class SelecionaAoFocar : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn)
            if (auto* t = qobject_cast<QLineEdit*>(o))
                QMetaObject::invokeMethod(
                    t, [t] { if (t->hasFocus()) funcs::FC_Seleciona_Texto(*t); }, Qt::QueuedConnection);
        return false;
    }
};
}  // namespace

frmLogin::frmLogin(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("ZEL - Login"));
    setAttribute(Qt::WA_DeleteOnClose);

    using namespace forms::layout;
    QPushButton* cmdConfirma;
    QPushButton* cmdCancela;
    QPushButton* cmdConfirmaNovaSenha;
    QPushButton* cmdCancelaNovaSenha;
    // The two panels share one place; either Cancelar (and Escape) ends the program.
    Column {
        Frame("frLogin").bind(frLogin).holding(Column {
            Form { Label("Label1", "Login:"), Edit("txtLogin").maxLength(20).minChars(20).bind(txtLogin),
                   Label("Label2", "Senha:"), Edit("txtSenha").maxLength(12).password().bind(txtSenha),
                   Label("Label3", "Base:"), Combo("CmbBancoConexao").bind(CmbBancoConexao) },
            // Either Cancelar ends the program at once: nothing is unloaded or written.
            Row { st, Button("cmdConfirma", "&Confirmar").bind(cmdConfirma).onClicked([this] { cmdConfirma_Click(); }),
                  Button("cmdCancela", "C&ancelar").isCancel().bind(cmdCancela).onClicked([] { MDIMain::sbEncerrar(); }) },
        }),
        Frame("frNovaSenha").bind(frNovaSenha).holding(Column {
            Form { Label("Label4", "Senha:"), Edit("txtNovaSenha").maxLength(12).password().bind(txtNovaSenha),
                   Label("Label5", "Confirmação da Senha:"), Edit("txtConfNovaSenha").maxLength(12).password().bind(txtConfNovaSenha) },
            Row { st, Button("cmdConfirmaNovaSenha", "&Ok").bind(cmdConfirmaNovaSenha)
                          .onClicked([this] { cmdConfirmaNovaSenha_Click(); }),
                  Button("cmdCancelaNovaSenha", "C&ancelar").isCancel().bind(cmdCancelaNovaSenha)
                      .onClicked([] { MDIMain::sbEncerrar(); }) },
        }),
        Label("lblStatus").bind(lblStatus),
    }.attachTo(this);

    // The status line keeps its place while empty: a text that appears mid-login is painted at once.
    lblStatus->setMinimumHeight(lblStatus->fontMetrics().height());
    auto* seleciona = new SelecionaAoFocar(this);
    txtLogin->installEventFilter(seleciona);
    txtSenha->installEventFilter(seleciona);
    connect(txtLogin, &QLineEdit::returnPressed, txtSenha, [this] { txtSenha->setFocus(); });
    connect(txtSenha, &QLineEdit::returnPressed, this, &frmLogin::cmdConfirma_Click);
    connect(txtConfNovaSenha, &QLineEdit::returnPressed, this, &frmLogin::cmdConfirmaNovaSenha_Click);
    // Form_Load.
    modDralo::sbCarregarSistemas(*CmbBancoConexao);
    mostrarPainel(false);
    txtLogin->setFocus();
}

void frmLogin::mostrarPainel(bool novaSenha) {
    QFrame* mostrado = novaSenha ? frNovaSenha : frLogin;
    QFrame* escondido = novaSenha ? frLogin : frNovaSenha;
    mostrado->setVisible(true);
    // The focus goes straight to the box that takes it next, before the panel that held it is
    // hidden (which would hand it to a box of its own choosing first): one change of focus.
    if (escondido->isAncestorOf(QApplication::focusWidget())) (novaSenha ? txtNovaSenha : txtSenha)->setFocus();
    escondido->setVisible(false);
    adjustSize();
}

// A failing statement shows the standard box once; the window stays as it was for another try.
void frmLogin::cmdConfirma_Click() { FormHelper::operacao([this] { confirmar(); }); }
void frmLogin::cmdConfirmaNovaSenha_Click() { FormHelper::operacao([this] { confirmarNovaSenha(); }); }

void frmLogin::confirmar() {
    const auto info = ui::vbOKOnly | ui::vbInformation;
    const auto critico = ui::vbOKOnly | ui::vbCritical;
    if (txtLogin->text().isEmpty() || txtSenha->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Digite seu Login e Senha."), info);
        txtLogin->setFocus();
        return;
    }
    if (CmbBancoConexao->currentIndex() < 0) {
        ui::MsgBox(QStringLiteral("Selecione a base para conexão."), info);
        CmbBancoConexao->setFocus();
        return;
    }
    globals::gsSistema = CmbBancoConexao->currentText();
    // A login that takes long says so (the user's grants are checked item by item).
    EsperaLonga espera(*lblStatus, QStringLiteral("Verificando o usuário e os seus acessos. Aguarde..."));

    globals::gbLogAtivo = false;
    mainmod::sbCarregaOpcoesMenu();
    globals::gsUsuario = txtLogin->text();
    mainmod::sbVerificaForm(QStringLiteral("frmLogin"));

    using database::Arg;
    // The look-up runs with the log off and is logged after it, under the name the users table
    // holds (the typed one when there is none), as every row after it is. The user row's
    // password field is left out of the activity log by its name.
    // What was typed is logged only once it names a user: a password typed into the user box by
    // mistake must not reach any log, the command file's included.
    const QString busca = database::callText(QStringLiteral("CNC_CONS_USU"), {Arg::text(txtLogin->text())});
    odbc::Recordset rs;
    {
        const OcultaSenhas digitado({txtLogin->text()});
        rs = database::onAccess(database::Envio::semLoja(busca));
    }
    globals::gbLogAtivo = true;
    if (!rs.isOpen() || rs.recordCount() == 0) {
        globals::gsUsuario.clear();
        registrar(QStringLiteral("Tentativa de login de um usuário que não existe."));
        ui::MsgBox(QStringLiteral("Usuário não existe."), info);
        funcs::FC_Seleciona_Texto(*txtLogin);
        return;
    }
    // From here every row of the log carries the name as the users table holds it, however it
    // was typed: the command log finds the user by that name.
    const QString nomeGravado = rs.value(QStringLiteral("Usu_Nome_Usuario")).toString();
    globals::gsUsuario = nomeGravado.trimmed();
    sbGravaLogAtividade(globals::gsUsuario, globals::glOpcaoMenuAtual, busca, &rs, QStringLiteral("CNC_CONS_USU"),
                        QStringLiteral("3.0.00"));

    globals::giDiasInatividade = valorPolitica(18, 360);
    globals::giMaxTentativas = valorPolitica(16, 0);
    globals::giDiasValidadeSenha = valorPolitica(15, 0);
    globals::giDiasAvisoSenha = valorPolitica(19, 30);

    const QString dados = database::connection();
    if (FuncSQL::fnTipoBanco(dados) == FuncSQL::kOracle) {
        // A parameter of the database itself.
        const odbc::Recordset cs = database::onData(database::Envio::semLoja(
            QStringLiteral("SELECT VALUE FROM NLS_DATABASE_PARAMETERS WHERE PARAMETER LIKE '%NLS_CHARACTERSET%'")));
        if (cs.isOpen() && cs.recordCount() > 0)
            globals::gbSenhaMaiuscula = cs.text(QStringLiteral("Value")) == QStringLiteral("WE8ISO8859P1");
        if (globals::gbSenhaMaiuscula) txtSenha->setText(txtSenha->text().toUpper());
    }

    // The user's row is changed under the name it is stored with.
    auto atualizar = [&](const Arg& habilitado, const Arg& acesso, const Arg& tentativas) {
        database::onAccess(database::Envio::semLoja(database::callText(QStringLiteral("CNC_ATU_USUARIO"),
                                              {habilitado, acesso, Arg::null(), Arg::null(), tentativas,
                                               Arg::text(nomeGravado)})));
    };
    globals::gsSenhaUsuario = funcs::FC_Cripto_Senha(rs.text(QStringLiteral("Usu_Senha")), 12, false).trimmed();
    const QString login = txtLogin->text();

    auto recusar = [&](const QString& texto, int estilo, QLineEdit& selecionar) {
        registrar(texto);
        ui::MsgBox(texto, estilo);
        funcs::FC_Seleciona_Texto(selecionar);
    };
    auto desabilitar = [&] { atualizar(Arg::text(QStringLiteral("N")), Arg::null(), Arg::null()); };

    if (rs.text(QStringLiteral("Usu_Habilitado")) == QStringLiteral("N")) {
        recusar(QStringLiteral("O Usuário '") + login + QStringLiteral("' Está Desabilitado."), critico, *txtLogin);
        return;
    }

    if (txtSenha->text().trimmed() != globals::gsSenhaUsuario) {
        const int n = contarTentativa(nomeGravado);
        if (n == globals::giMaxTentativas - 1) {
            registrar(QStringLiteral("Nº de Tentativas de acesso Próximo do Limite."));
            ui::MsgBox(QStringLiteral("Atenção! No Caso de Uma Nova Tentativa de Senha Inválida, o Usuário Será Desabilitado."), info);
            funcs::FC_Seleciona_Texto(*txtSenha);
        } else if (n < globals::giMaxTentativas) {
            recusar(QStringLiteral("A Senha não confere."), critico, *txtSenha);
        } else {
            desabilitar();
            recusar(QStringLiteral("O Usuário '") + login + QStringLiteral("' Foi Desabilitado por Exceder o Número de Tentativas Permitido."),
                    critico, *txtSenha);
        }
        return;
    }

    if (const auto d = diasDesde(rs.value(QStringLiteral("Usu_Data_Acesso"))); d && *d > globals::giDiasInatividade) {
        desabilitar();
        recusar(QStringLiteral("O Usuário '") + login + QStringLiteral("' Foi Desabilitado por Inatividade."), critico, *txtLogin);
        return;
    }

    const auto ativacao = diasDesde(rs.value(QStringLiteral("Usu_Data_Ativacao")));
    if (ativacao && *ativacao > globals::giDiasValidadeSenha) {
        mostrarPainel(true);
        repaint();
        registrar(QStringLiteral("Senha Expirada. Crie Uma Nova Senha."));
        ui::MsgBox(QStringLiteral("Senha Expirada.\r\rCrie Uma Nova Senha."), info);
        funcs::FC_Seleciona_Texto(*txtNovaSenha);
        return;
    }
    if (ativacao && globals::giDiasValidadeSenha - *ativacao <= globals::giDiasAvisoSenha) {
        const QString aviso = QStringLiteral("Atenção, sua Senha Está Próxima da Data de Expiração.");
        registrar(aviso);
        ui::MsgBox(aviso, info);
    }

    atualizar(Arg::null(), Arg::text(SenhaNova::fnHoje()), Arg::number(0));
    rs.close();
    // The one main window of the run: logging off ends the program, so no second login makes another.
    auto* principal = new MDIMain;
    principal->sbHabilitaMenus();   // its load
    principal->setPainel(3, CmbBancoConexao->currentText());
    registrar(QStringLiteral("Login c/o usuário '") + globals::gsUsuario + QStringLiteral("'"));
    principal->show();
    close();
}

void frmLogin::confirmarNovaSenha() {
    if (SenhaNova::fnRecusada(*txtNovaSenha, *txtConfNovaSenha, globals::gsUsuario)) return;
    const QString e = funcs::FC_Cripto_Senha(txtNovaSenha->text(), 12, true);
    using database::Arg;
    const Arg usuario = Arg::text(globals::gsUsuario);
    SenhaNova::sbGravar({database::callText(QStringLiteral("CNC_ATU_USUARIO"),
                                            {Arg::text(QStringLiteral("S")), Arg::null(), Arg::text(SenhaNova::fnHoje()),
                                             Arg::text(e), Arg::number(0), usuario}),
                         database::callText(QStringLiteral("SP_CNC_USUARIO_SENHAS_INC"), {usuario, Arg::text(e)})},
                        e);
    mostrarPainel(false);
    txtSenha->clear();
    ui::MsgBox(QStringLiteral("Senha Alterada com Sucesso."), ui::vbOKOnly | ui::vbInformation);
    txtSenha->setFocus();
}
