#include "shell/frmLogin.h"
#include "data_access/FuncSQL.h"
#include "data_access/LogAtividade.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/core/Clock.h"
#include "platform/ui/MsgBox.h"
#include "shell/FormBase.h"
#include "shell/MDIMain.h"
#include "shell/frmAltSenha.h"
#include "shell/funcs.h"
#include "shell/globals.h"
#include "shell/mainmod.h"
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr qint32 kCodigoLogin = 600035;

void registrar(const QString& texto) { sbGravaLogAtividade(globals::gsUsuario, kCodigoLogin, texto); }

// The number at the start of an entry's text, rounded; 0 when there is none.
qint16 valorPolitica(int entrada, qint16 seZero) {
    const QString t = funcs::FC_Valor_Config(float(entrada)).trimmed();
    qsizetype n = 0;
    while (n < t.size() && (t[n].isDigit() || t[n] == u'.' || (n == 0 && (t[n] == u'-' || t[n] == u'+')))) ++n;
    const double v = std::round(t.left(n).toDouble());
    const qint16 r = qint16(v);
    return r == 0 ? seZero : r;
}

// Days from a date to today; none when the date is missing.
std::optional<qint64> diasDesde(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    const QDate d = v.toDate();
    if (!d.isValid()) return std::nullopt;
    return d.daysTo(Clock::today());
}

QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto, QWidget* buddy) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    l->setBuddy(buddy);
    return l;
}

QLineEdit* caixa(QWidget* pai, const char* nome, int max, bool senha) {
    auto* t = new QLineEdit(pai);
    t->setObjectName(QLatin1String(nome));
    t->setMaxLength(max);
    if (senha) t->setEchoMode(QLineEdit::Password);
    return t;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    return b;
}

// The focus selects the whole text.
class SelecionaAoFocar : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn)
            if (auto* t = qobject_cast<QLineEdit*>(o)) QMetaObject::invokeMethod(t, [t] { funcs::FC_Seleciona_Texto(*t); }, Qt::QueuedConnection);
        return false;
    }
};
}  // namespace

frmLogin::frmLogin(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("ZEL - Login"));
    setAttribute(Qt::WA_DeleteOnClose);

    frLogin = new QFrame(this);
    frLogin->setObjectName(QStringLiteral("frLogin"));
    txtLogin = caixa(frLogin, "txtLogin", 20, false);
    txtSenha = caixa(frLogin, "txtSenha", 12, true);
    CmbBancoConexao = new QComboBox(frLogin);
    CmbBancoConexao->setObjectName(QStringLiteral("CmbBancoConexao"));
    auto* fl = new QFormLayout;
    fl->addRow(rotulo(frLogin, "Label1", QStringLiteral("Login:"), txtLogin), txtLogin);
    fl->addRow(rotulo(frLogin, "Label2", QStringLiteral("Senha:"), txtSenha), txtSenha);
    fl->addRow(rotulo(frLogin, "Label3", QStringLiteral("Base:"), CmbBancoConexao), CmbBancoConexao);
    auto* cmdConfirma = botao(frLogin, "cmdConfirma", QStringLiteral("&Confirmar"));
    auto* cmdCancela = botao(frLogin, "cmdCancela", QStringLiteral("C&ancelar"));
    auto* bl = new QHBoxLayout;
    bl->addStretch();
    bl->addWidget(cmdConfirma);
    bl->addWidget(cmdCancela);
    auto* vl = new QVBoxLayout(frLogin);
    vl->addLayout(fl);
    vl->addLayout(bl);

    frNovaSenha = new QFrame(this);
    frNovaSenha->setObjectName(QStringLiteral("frNovaSenha"));
    txtNovaSenha = caixa(frNovaSenha, "txtNovaSenha", 12, true);
    txtConfNovaSenha = caixa(frNovaSenha, "txtConfNovaSenha", 12, true);
    auto* fn = new QFormLayout;
    fn->addRow(rotulo(frNovaSenha, "Label4", QStringLiteral("Senha:"), txtNovaSenha), txtNovaSenha);
    fn->addRow(rotulo(frNovaSenha, "Label5", QStringLiteral("Confirmação da Senha:"), txtConfNovaSenha), txtConfNovaSenha);
    auto* cmdConfirmaNovaSenha = botao(frNovaSenha, "cmdConfirmaNovaSenha", QStringLiteral("&Ok"));
    auto* cmdCancelaNovaSenha = botao(frNovaSenha, "cmdCancelaNovaSenha", QStringLiteral("C&ancelar"));
    auto* bn = new QHBoxLayout;
    bn->addStretch();
    bn->addWidget(cmdConfirmaNovaSenha);
    bn->addWidget(cmdCancelaNovaSenha);
    auto* vn = new QVBoxLayout(frNovaSenha);
    vn->addLayout(fn);
    vn->addLayout(bn);

    auto* v = new QVBoxLayout(this);
    v->addWidget(frLogin);
    v->addWidget(frNovaSenha);
    setFixedWidth(340);

    auto* seleciona = new SelecionaAoFocar(this);
    txtLogin->installEventFilter(seleciona);
    txtSenha->installEventFilter(seleciona);
    connect(txtLogin, &QLineEdit::returnPressed, txtSenha, [this] { txtSenha->setFocus(); });
    connect(txtSenha, &QLineEdit::returnPressed, this, &frmLogin::cmdConfirma_Click);
    connect(txtConfNovaSenha, &QLineEdit::returnPressed, this, &frmLogin::cmdConfirmaNovaSenha_Click);
    connect(cmdConfirma, &QPushButton::clicked, this, &frmLogin::cmdConfirma_Click);
    connect(cmdConfirmaNovaSenha, &QPushButton::clicked, this, &frmLogin::cmdConfirmaNovaSenha_Click);
    // Either Cancelar ends the program at once: nothing is unloaded or written.
    connect(cmdCancela, &QPushButton::clicked, this, [] { MDIMain::sbEncerrar(); });
    connect(cmdCancelaNovaSenha, &QPushButton::clicked, this, [] { MDIMain::sbEncerrar(); });
    setTabOrder(txtLogin, txtSenha);
    setTabOrder(txtSenha, CmbBancoConexao);
    setTabOrder(CmbBancoConexao, cmdConfirma);
    setTabOrder(cmdConfirma, cmdCancela);
    setTabOrder(txtNovaSenha, txtConfNovaSenha);
    setTabOrder(txtConfNovaSenha, cmdConfirmaNovaSenha);
    setTabOrder(cmdConfirmaNovaSenha, cmdCancelaNovaSenha);

    // Form_Load.
    modDralo::sbCarregarSistemas(*CmbBancoConexao);
    mostrarPainel(false);
    txtLogin->setFocus();
}

void frmLogin::mostrarPainel(bool novaSenha) {
    frLogin->setVisible(!novaSenha);
    frNovaSenha->setVisible(novaSenha);
    adjustSize();
}

// A failing statement shows the standard box once; the window stays as it was for another try.
void frmLogin::cmdConfirma_Click() { FormBase::operacao([this] { confirmar(); }); }
void frmLogin::cmdConfirmaNovaSenha_Click() { FormBase::operacao([this] { confirmarNovaSenha(); }); }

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

    globals::gbLogAtivo = false;
    mainmod::sbCarregaOpcoesMenu();
    globals::gsUsuario = txtLogin->text();
    mainmod::sbVerificaForm(QStringLiteral("frmLogin"));
    globals::gbLogAtivo = true;

    const QString acesso = modDralo::fnStrConexao(globals::gsSistema, true);
    // The user row's password field is left out of the activity log by its name.
    Recordset rs = globals::goConexaoSQL->ExecutarSpSQL(QStringLiteral("CNC_CONS_USU ") + modDralo::fnAspas(txtLogin->text()),
                                                        acesso);
    if (!rs.isOpen() || rs.recordCount() == 0) {
        registrar(QStringLiteral("O Usuário '") + globals::gsUsuario + QStringLiteral("' não existe."));
        ui::MsgBox(QStringLiteral("Usuário não existe."), info);
        funcs::FC_Seleciona_Texto(*txtLogin);
        return;
    }

    globals::giDiasInatividade = valorPolitica(18, 360);
    globals::giMaxTentativas = valorPolitica(16, 0);
    globals::giDiasValidadeSenha = valorPolitica(15, 0);
    globals::giDiasAvisoSenha = valorPolitica(19, 30);

    const QString dados = modDralo::fnStrConexao(globals::gsSistema, false);
    if (FuncSQL::fnTipoBanco(dados) == 1) {
        const Recordset cs = globals::goConexaoSQL->ExecutarQuerySQL(
            QStringLiteral("SELECT VALUE FROM NLS_DATABASE_PARAMETERS WHERE PARAMETER LIKE '%NLS_CHARACTERSET%'"), dados);
        if (cs.isOpen() && cs.recordCount() > 0)
            globals::gbSenhaMaiuscula = cs.text(QStringLiteral("Value")) == QStringLiteral("WE8ISO8859P1");
        if (globals::gbSenhaMaiuscula) txtSenha->setText(txtSenha->text().toUpper());
    }

    const QString nomeGravado = rs.value(QStringLiteral("Usu_Nome_Usuario")).toString();
    const QString nomeSQL = modDralo::fnAspas(nomeGravado);
    globals::gsUsuario = nomeGravado.trimmed();
    globals::gsSenhaUsuario = funcs::FC_Cripto_Senha(rs.text(QStringLiteral("Usu_Senha")), 12, false).trimmed();
    const QString login = txtLogin->text();

    auto recusar = [&](const QString& texto, int estilo, QLineEdit& selecionar) {
        registrar(texto);
        ui::MsgBox(texto, estilo);
        funcs::FC_Seleciona_Texto(selecionar);
    };
    auto desabilitar = [&] {
        globals::goConexaoSQL->ExecutarSpSQL(QStringLiteral("CNC_ATU_USUARIO 'N', NULL, NULL, NULL, NULL, ") + nomeSQL, acesso);
    };

    if (rs.text(QStringLiteral("Usu_Habilitado")) == QStringLiteral("N")) {
        recusar(QStringLiteral("O Usuário '") + login + QStringLiteral("' Está Desabilitado."), critico, *txtLogin);
        return;
    }

    if (txtSenha->text().trimmed() != globals::gsSenhaUsuario) {
        const int n = rs.value(QStringLiteral("Usu_Qtd_Acesso_Neg")).toInt() + 1;
        globals::goConexaoSQL->ExecutarSpSQL(
            QStringLiteral("CNC_ATU_USUARIO NULL, NULL, NULL, NULL, ") + QString::number(n) + QStringLiteral(", ") + nomeSQL,
            acesso);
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

    globals::goConexaoSQL->ExecutarSpSQL(
        QStringLiteral("CNC_ATU_USUARIO NULL, '") + SenhaNova::fnHoje() + QStringLiteral("', NULL, NULL, 0, ") + nomeSQL,
        acesso);
    rs.close();
    MDIMain& principal = MDIMain::criar();
    principal.setPainel(3, CmbBancoConexao->currentText());
    registrar(QStringLiteral("Login c/o usuário '") + globals::gsUsuario + QStringLiteral("'"));
    principal.show();
    close();
}

void frmLogin::confirmarNovaSenha() {
    if (SenhaNova::fnRecusada(*txtNovaSenha, *txtConfNovaSenha, globals::gsUsuario)) return;
    const QString e = funcs::FC_Cripto_Senha(txtNovaSenha->text(), 12, true);
    const QString usuario = modDralo::fnAspas(globals::gsUsuario);
    SenhaNova::sbGravar({QStringLiteral("CNC_ATU_USUARIO 'S', NULL, '") + SenhaNova::fnHoje() + QStringLiteral("', ") +
                             modDralo::fnAspas(e) + QStringLiteral(", 0, ") + usuario,
                         QStringLiteral("SP_CNC_USUARIO_SENHAS_INC ") + usuario + QStringLiteral(", ") + modDralo::fnAspas(e)},
                        e);
    mostrarPainel(false);
    txtSenha->clear();
    ui::MsgBox(QStringLiteral("Senha Alterada com Sucesso."), ui::vbOKOnly | ui::vbInformation);
    txtSenha->setFocus();
}
