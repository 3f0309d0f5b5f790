// The users: the registry composes its own procedure calls and runs each save or delete as
// one transaction on the access-control base, the new user's password history and password
// update within it; every quoted value has its apostrophes doubled, and the encoded password
// never reaches a log.
#include "security_admin/Seguranca.h"
#include "session/Envio.h"
#include "platform/core/LeadingNumber.h"
#include "session/Alcance.h"
#include "forms_registry/RegistryFields.h"
#include "platform/core/Format.h"
#include "security_admin/Direitos.h"
#include "forms_registry/ListaMarcada.h"
#include "data_access/SenhasOcultas.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "forms/Controle.h"
#include "forms/DataCombo.h"
#include "forms/TabFocus.h"
#include "platform/core/AppError.h"
#include "platform/core/Clock.h"
#include "platform/ui/MsgBox.h"
#include "security/cnePerfil.h"
#include "forms/FuncsControles.h"
#include "session/Nomes.h"
#include "session/globals.h"
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTabWidget>
#include <QTreeWidget>

namespace registries {

namespace {

using modDralo::fnAspas;

const QString kAtencao = QStringLiteral("Atenção!");

frm_Cad_Users_1& usuarios(RegistryMaintenance& f) { return static_cast<frm_Cad_Users_1&>(f); }

// "NAME a" then each further argument after the separator.
QString chamada(const QString& nome, const QStringList& args, const QString& separador) {
    return nome + u' ' + args.join(separador);
}

const QString kSepUsuario = QString(8, u' ') + QStringLiteral(", ");

QStringList argumentosUsuario(const UsuarioGravado& u, const QString& senha) {
    return {fnAspas(u.login), fnAspas(u.nomeCompleto), fnAspas(senha), fnAspas(u.cargo), fnAspas(u.setor),
            fnAspas(u.telefone), fnAspas(u.ramal), fnAspas(u.cpf),
            u.perfil.isEmpty() ? QStringLiteral("Null") : fnAspas(u.perfil), fnAspas(globals::gsUsuario)};
}

QStringList senhaNova(const UsuarioGravado& u, const QDate& hoje) {
    return {chamada(QStringLiteral("SP_CNC_USUARIO_SENHAS_INC"), {fnAspas(u.login), fnAspas(u.senha)}, QStringLiteral(", ")),
            chamada(QStringLiteral("CNC_ATU_USUARIO"),
                    {QStringLiteral("NULL"), fnAspas(fmt::date(hoje)), fnAspas(fmt::date(hoje.addDays(-365))), fnAspas(u.senha),
                     QStringLiteral("0"), fnAspas(u.login)},
                    QStringLiteral(", "))};
}

QString inclusaoAdministradora(const QString& login, const QString& a) {
    return QStringLiteral("SP_CNC_USUARIO_ADMIN_INC ") + fnAspas(login) + QString(14, u' ') + QStringLiteral(", ") + fnAspas(a);
}
QString inclusaoLoja(const QString& login, const QString& l, bool incluindo) {
    return QStringLiteral("SP_CNC_USUARIO_LOJA_INC ") + fnAspas(login) + QString(incluindo ? 13 : 14, u' ') + QStringLiteral(", ") +
           (incluindo ? fnAspas(l) : l);
}
// One link by its administrator or store: never every link at once, so that each one the save
// removes is one it held.
QString exclusaoAdministradora(const QString& login, const QString& a) {
    return QStringLiteral("SP_CNC_USUARIO_ADMIN_EXC ") + fnAspas(login) + QStringLiteral(", ") + fnAspas(a);
}
QString exclusaoLoja(const QString& login, const QString& l) {
    return QStringLiteral("SP_CNC_USUARIO_LOJA_EXC ") + fnAspas(login) + QStringLiteral(", ") + l;
}

// Store numbers as the calls take them: whole numbers, anything else is no store.
QStringList lojasValidas(const QStringList& lojas) {
    QStringList r;
    for (const QString& l : lojas)
        if (const auto n = fmt::plainWhole<qint32>(l.trimmed())) r << QString::number(*n);
    return r;
}

}  // namespace

QStringList comandosInclusao(const UsuarioGravado& u, const QDate& hoje) {
    QStringList args = argumentosUsuario(u, u.senha);
    args << fnAspas(u.habilitado);
    QStringList c{chamada(QStringLiteral("SP_CNC_USUARIO_INC"), args, kSepUsuario)};
    for (const QString& a : u.administradoras) c << inclusaoAdministradora(u.login, a);
    for (const QString& l : lojasValidas(u.lojas)) c << inclusaoLoja(u.login, l, true);
    return c + senhaNova(u, hoje);
}

QStringList comandosAlteracao(const UsuarioGravado& u, const QDate& hoje, const LigacoesGuardadas& guardadas) {
    QStringList args = argumentosUsuario(u, u.senha);
    args << fnAspas(u.carimbo) << fnAspas(u.habilitado);
    QStringList c{chamada(QStringLiteral("SP_CNC_USUARIO_ALT"), args, kSepUsuario)};
    const auto aparadas = [](const QStringList& l) {
        QStringList r;
        for (const QString& x : l) r << x.trimmed();
        return r;
    };
    const QStringList admins = aparadas(u.administradoras), lojas = lojasValidas(u.lojas);
    const QStringList tinhaAdmins = aparadas(guardadas.administradoras), tinhaLojas = lojasValidas(guardadas.lojas);
    for (const QString& a : tinhaAdmins)
        if (!admins.contains(a)) c << exclusaoAdministradora(u.login, a);
    for (const QString& a : admins)
        if (!tinhaAdmins.contains(a)) c << inclusaoAdministradora(u.login, a);
    for (const QString& l : tinhaLojas)
        if (!lojas.contains(l)) c << exclusaoLoja(u.login, l);
    for (const QString& l : lojas)
        if (!tinhaLojas.contains(l)) c << inclusaoLoja(u.login, l, false);
    if (u.redefineSenha) c += senhaNova(u, hoje);
    return c;
}

QStringList comandosExclusao(const QString& login, const LigacoesGuardadas& guardadas) {
    QStringList c;
    for (const QString& a : guardadas.administradoras) c << exclusaoAdministradora(login, a.trimmed());
    return c << QStringLiteral("CNC_EX_USU ") + fnAspas(login);
}

namespace {

QLineEdit* caixa(const QWidget& f, const char* nome) { return &forms::controle<QLineEdit>(f, nome); }
QCheckBox* marca(const QWidget& f, const char* nome) { return &forms::controle<QCheckBox>(f, nome); }
// The code of the profile the window shows chosen.
QString perfilEscolhido(const QWidget& f) {
    return DataCombo::valor(forms::controle<QComboBox>(f, "dcPerfil")).trimmed();
}

const QString kTabelaAdministradoras = QStringLiteral("CNC_Usuario_Admin");
const QString kTabelaLojas = QStringLiteral("CNC_Usuario_Loja");

alcance::Onde doUsuario(const QString& login) {
    return alcance::Onde::mesmoNome(QStringLiteral("Usu_Nome_Usuario"), login.trimmed());
}

// A user's row, his passwords and his links, in one transaction on the access-control base, as
// a write of the reach: the links he has are held first (each one the writer's, for anyone but
// Admin) and the ones ticked held by value; then 'conferir' runs the window's checks again on what
// the base holds with the rows held (the writer's grants, the user's rights), a refusal ending the
// write with nothing of it kept; then the statements 'comandos' writes from the links as held.
void gravarUsuario(const QString& login, const QString& senha, const UsuarioGravado* marcado, const QString& fim,
                   const std::function<void()>& conferir,
                   const std::function<QStringList(const LigacoesGuardadas&)>& comandos) {
    // The encoded password as it stands in the statements (its apostrophes doubled) too.
    OcultaSenhas oculta({senha, QString(senha).replace(u'\'', QStringLiteral("''"))});
    semSenhasNoErro([&] {
        gravarNoAlcance(
            database::Base::Acesso, fim,
            [&](alcance::Conferencia& c) -> alcance::Depois {
                // His own row, held: a user's delete is named by it, links or none.
                c.travarLinhas({QStringLiteral("Usu_Nome_Usuario")}, QStringLiteral("CNC_Usuario"), doUsuario(login));
                c.linhas(c.travarDono(kTabelaAdministradoras, doUsuario(login)));
                c.linhas(c.travarDono(kTabelaLojas, doUsuario(login)));
                if (marcado) {
                    QList<alcance::Linha> admins, lojas;
                    for (const QString& a : marcado->administradoras) admins << alcance::Linha{a.trimmed(), std::nullopt};
                    // A store that is not a number is none he holds.
                    for (const QString& l : marcado->lojas)
                        lojas << alcance::Linha{QString(), fmt::plainWhole<qint32>(l.trimmed()).value_or(-1)};
                    c.linhas(admins + lojas);
                    c.porValor(kTabelaAdministradoras, admins);
                    c.porValor(kTabelaLojas, lojas);
                }
                return alcance::Depois::soOQueSegurou();
            },
            [&](const alcance::Prova& p) {
                UnitOfWork tx(database::shared(), database::connection(database::Base::Acesso));
                {
                    RecusaNaGravacao naGravacao;
                    conferir();
                }
                // His links as the base holds them, held (Admin's save too).
                const auto ligadas = [&](const char* coluna, const QString& tabela) {
                    QStringList r;
                    const odbc::Recordset rs = p.travarLinhas({QLatin1String(coluna)}, tabela, doUsuario(login));
                    for (int i = 0; rs.isOpen() && i < rs.recordCount(); ++i) r << rs.valueAt(i, 0).toString().trimmed();
                    return r;
                };
                const LigacoesGuardadas guardadas{ligadas("Adm_Codigo_Admin", kTabelaAdministradoras),
                                                  ligadas("Loj_Numero_Loja", kTabelaLojas)};
                QList<database::Envio> envios;
                for (const QString& t : comandos(guardadas)) envios << database::Envio::noAlcance(p, t);
                database::emTransacao(database::Base::Acesso, envios);
                tx.commit();
                return true;
            });
    });
}

// The window's grant as the base holds it now, read inside the save's checks (where a refusal
// ends the write): a user whose profile lost it since the window opened writes nothing.
void aindaComAJanela(bool exclusao) {
    if (funcs::FC_Verifica_Acesso(globals::gsUsuario, defUsuarios().opcao)) return;
    recusar(QStringLiteral("O Usuário '") + globals::gsUsuario + QStringLiteral("' não tem mais acesso a \"") +
            defUsuarios().legenda + QStringLiteral("\". ") +
            (exclusao ? QStringLiteral("Nada foi excluído.") : QStringLiteral("Nada foi gravado.")));
}

// The links Localizar read, kept on the window until the save.
constexpr const char* kVinculosLidos = "zelVinculosLidos";

// The rest of a tab page below the page's frame goes to 'w'.
void naPagina(QWidget& pagina, QWidget* w) {
    if (auto* forma = qobject_cast<QFormLayout*>(pagina.layout())) forma->addRow(w);
    else if (pagina.layout()) pagina.layout()->addWidget(w);
}
void paginaCheia(QWidget& pagina) {
    if (auto* coluna = qobject_cast<QBoxLayout*>(pagina.parentWidget()->layout())) {
        for (int i = coluna->count() - 1; i >= 0; --i)
            if (coluna->itemAt(i)->spacerItem()) delete coluna->takeAt(i);
        coluna->setStretchFactor(&pagina, 1);
    }
}

void senhaHabilitada(QWidget& f, bool sim) {
    for (const char* nome : {"txtSenha", "txtConf"})
        caixa(f, nome)->setEnabled(sim);
    for (const char* nome : {"lblSenha", "lblConf"})
        forms::controle<QLabel>(f, nome).setEnabled(sim);
}

void montar(RegistryMaintenance& f) {
    QWidget& geral = *f.pagina(0);
    auto* framCad2 = new QGroupBox(QStringLiteral("Redefinição de Senha"));
    framCad2->setObjectName(QStringLiteral("framCad2"));
    auto* senha = new QFormLayout(framCad2);
    auto* chkHabilita = new QCheckBox(QStringLiteral("&Usuário Habilitado"));
    chkHabilita->setObjectName(QStringLiteral("chkHabilita"));
    auto* chkSenha = new QCheckBox(QStringLiteral("&Redefinir a Senha"));
    chkSenha->setObjectName(QStringLiteral("chkSenha"));
    senha->addRow(chkHabilita);
    senha->addRow(chkSenha);
    for (const auto& [rotulo, nomeRotulo, nome] : {std::tuple{"Senha", "lblSenha", "txtSenha"},
                                                   std::tuple{"Confirmar Senha", "lblConf", "txtConf"}}) {
        auto* l = new QLabel(QString::fromUtf8(rotulo));
        l->setObjectName(QString::fromLatin1(nomeRotulo));
        auto* t = new QLineEdit;
        t->setObjectName(QString::fromLatin1(nome));
        t->setEchoMode(QLineEdit::Password);
        t->setMaxLength(12);
        l->setBuddy(t);
        senha->addRow(l, t);
    }
    QObject::connect(chkSenha, &QCheckBox::toggled, &f, [&f](bool sim) { senhaHabilitada(f, sim); });
    naPagina(geral, framCad2);
    naPagina(*f.pagina(2), novaListaMarcada(QStringLiteral("lstAdministradora"), QStringLiteral("Administradoras"), QStringLiteral("Código")));
    naPagina(*f.pagina(3), novaListaMarcada(QStringLiteral("lstLoja"), QStringLiteral("Lojas"), QStringLiteral("Código")));
    paginaCheia(*f.pagina(2));
    paginaCheia(*f.pagina(3));
    // Moving through the fields turns the tabs (the store list has no such turn).
    if (QTabWidget* abas = f.SSTab1()) {
        forms::paginaAoFocar(f.controle<QComboBox>("dcPerfil"), *abas, 0);
        forms::paginaAoFocar(*caixa(f, "txtNomeCompleto"), *abas, 1);
        forms::paginaAoFocar(*usuarios(f).lstAdministradora(), *abas, 2);
    }
    senhaHabilitada(f, false);
}

// The encoded password of the user as stored now; the save refuses a user it cannot read.
QString senhaGuardada(const QString& login) {
    const odbc::Recordset rs = acesso(QStringLiteral("CNC_CONS_USU ") + fnAspas(login));
    if (!rs.isOpen() || rs.isEOF())
        throw AppError(errnum::profileWindow::kUserNotFound, QStringLiteral("frm_Cad_Users_1"), QStringLiteral("Usuário não encontrado: ") + login);
    return rs.text(QStringLiteral("Usu_Senha"));
}

// The user's values as the save sends them.
UsuarioGravado gravado(frm_Cad_Users_1& f, bool incluindo) {
    UsuarioGravado u;
    u.login = incluindo ? caixa(f, "txtLogin")->text().trimmed() : f.chaveGuardada().value(0).trimmed();
    u.nomeCompleto = caixa(f, "txtNomeCompleto")->text();
    const QString senha = caixa(f, incluindo ? "txtSenha" : "txtConf")->text();
    u.senha = funcs::FC_Cripto_Senha(senha, 12, true);
    u.cargo = caixa(f, "txtCargo")->text();
    u.setor = caixa(f, "txtSetor")->text();
    u.telefone = caixa(f, "txtTelefone")->text();
    u.ramal = caixa(f, "txtRamal")->text();
    u.cpf = caixa(f, "txtCPF")->text();
    u.perfil = perfilEscolhido(f);
    u.habilitado = marca(f, "chkHabilita")->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    u.carimbo = f.carimbo();
    u.administradoras = codigosMarcados(*f.lstAdministradora());
    u.lojas = codigosMarcados(*f.lstLoja());
    u.redefineSenha = incluindo || marca(f, "chkSenha")->isChecked();
    return u;
}

// The CPF is checked only when the number its leading digits form is above 0: not for an empty
// box, one that begins with anything but a digit (a blank, a sign), nor one whose leading digits
// are all zeros ("000 123"), since a blank or a point ends them.
bool cpfInformado(QStringView t) {
    for (QChar c : t) {
        if (c < u'0' || c > u'9') return false;
        if (c != u'0') return true;
    }
    return false;
}

// The logged-in user changing his own profile: users are shared by every system, so a grant of
// this window would otherwise give him any profile, the administrators' included. The profile
// he holds is read again, not taken from the window.
bool promoveASiMesmo(frm_Cad_Users_1& f) {
    const QString login = f.chaveGuardada().value(0).trimmed();
    if (login.compare(globals::gsUsuario.trimmed(), Qt::CaseInsensitive) != 0) return false;
    const odbc::Recordset rs = acesso(QStringLiteral("CNC_CONS_USU ") + fnAspas(login));
    const QString atual = rs.isEOF() ? QString() : rs.text(QStringLiteral("Perf_Codigo_Interno_Perfil")).trimmed();
    return perfilEscolhido(f) != atual;
}

QString usuarioEntreAspas(const QString& login) { return entreAspas(QStringLiteral("Usuário"), login); }

// No one gives more than he holds: a user other than "Admin" gives a user (a new one, another or
// himself) only a profile whose grants, in every system, are among his own profile's, and
// ticks only the administrators and top stores he himself sees (those the row already had as
// read stay). What he holds is read again, not taken from the window. False after the refusal.
bool daSoOQueTem(frm_Cad_Users_1& f) {
    if (funcs::fnUsuarioAdmin(globals::gsUsuario)) return true;
    const auto meus = direitosDoUsuario(globals::gsUsuario);
    const QString perfil = perfilEscolhido(f);
    const auto dele = concessoesDoPerfil(perfil);
    if (!meus || !dele || !meus->concessoes.contains(*dele)) {
        f.SSTab1()->setCurrentIndex(0);
        if (!meus || !dele) recusarIlegivel(entreAspas(QStringLiteral("Perfil"), perfil));
        else recusar(QStringLiteral("O ") + usuarioEntreAspas(globals::gsUsuario) +
                     QStringLiteral(" não pode conceder um Perfil com Opções de Menu que o seu próprio Perfil não possui!"));
        return false;
    }
    const QStringList lidos = f.iModo() == 2 ? f.property(kVinculosLidos).toString().split(u'|') : QStringList();
    const auto alem = [](const QStringList& marcados, const QSet<QString>& vejo, const QString& tinha) {
        const QStringList tinhaLista = tinha.split(u',', Qt::SkipEmptyParts);
        for (const QString& m : marcados)
            if (!vejo.contains(m.trimmed()) && !tinhaLista.contains(m.trimmed())) return true;
        return false;
    };
    const bool admins = alem(codigosMarcados(*f.lstAdministradora()), meus->administradoras, lidos.value(0));
    if (admins || alem(codigosMarcados(*f.lstLoja()), meus->lojas, lidos.value(1))) {
        f.SSTab1()->setCurrentIndex(admins ? 2 : 3);
        recusar(QStringLiteral("O ") + usuarioEntreAspas(globals::gsUsuario) +
                QStringLiteral(" só pode conceder acesso às Administradoras e Lojas que ele próprio acessa!"));
        return false;
    }
    return true;
}

// No one acts on an account beyond his own: only "Admin" changes the row of "Admin", which no
// one deletes; anyone else changes or deletes only a user whose rights as they stand now are
// within his own. 'verbo' is the act the sentence names ("alterar", "excluir"). False after the
// refusal.
bool podeAgirSobre(const QString& login, const QString& verbo) {
    if (funcs::fnUsuarioAdmin(login) && (verbo == QStringLiteral("excluir") || !funcs::fnUsuarioAdmin(globals::gsUsuario))) {
        recusar(verbo == QStringLiteral("excluir")
                    ? QStringLiteral("O ") + usuarioEntreAspas(login) + QStringLiteral(" não pode ser excluído!")
                    : QStringLiteral("Somente o próprio ") + usuarioEntreAspas(login) + QStringLiteral(" pode alterar o seu cadastro!"));
        return false;
    }
    switch (alcanceSobreUsuario(login)) {
    case Alcance::Dentro: return true;
    case Alcance::Ilegivel: recusarIlegivel(usuarioEntreAspas(login)); return false;
    case Alcance::Alem: break;
    }
    recusarAlem(verbo, usuarioEntreAspas(login), QStringLiteral("acesso que ele próprio não possui"));
    return false;
}

// Admin's row as it stands: enabled or not.
bool adminDesabilitado() {
    const odbc::Recordset rs = acesso(QStringLiteral("CNC_CONS_USU 'Admin'"));
    return rs.isOpen() && !rs.isEOF() && rs.text(QStringLiteral("Usu_Habilitado")).trimmed() == QStringLiteral("N");
}

// A user other than Admin, at Admin's disabled row, ticks "Usuário Habilitado" and saves: the
// way back after a lockout, which nothing else of the window may take.
bool habilitacaoDeAdmin(frm_Cad_Users_1& f) {
    return funcs::fnUsuarioAdmin(f.chaveGuardada().value(0)) && !funcs::fnUsuarioAdmin(globals::gsUsuario) &&
           marca(f, "chkHabilita")->isChecked() && adminDesabilitado();
}

// Admin is never locked out for good: a user who holds every right there is enables him again.
// Only the lockout's marks are cleared (disabled, the failed attempts, and the last access, so
// the inactivity check does not disable him at once again); his password, profile, data and
// links stay as they are, whatever the window holds. Anyone else gets the refusal Admin's row
// always gives.
// Whether the logged-in user holds every right as the base holds them now; refused otherwise.
bool confiavelAgora(const QString& admin) {
    const auto confiavel = temTodosOsDireitos(globals::gsUsuario);
    if (!confiavel) {
        recusarIlegivel(admin);
        return false;
    }
    if (!*confiavel) {
        recusar(QStringLiteral("Somente o próprio ") + admin + QStringLiteral(" pode alterar o seu cadastro!"));
        return false;
    }
    return true;
}

void habilitarAdmin(frm_Cad_Users_1& f) {
    const QString admin = usuarioEntreAspas(QStringLiteral("Admin"));
    if (!confiavelAgora(admin)) return;
    if (ui::MsgBox(QStringLiteral("O ") + admin + QStringLiteral(" está desabilitado. Deseja habilitá-lo novamente? "
                                                                "Nenhum outro dado do seu cadastro será alterado."),
                   ui::vbYesNo | ui::vbQuestion, kAtencao) != ui::vbYes)
        return;
    UnitOfWork tx(database::shared(), database::connection(database::Base::Acesso));
    // The box may have stayed open while another user took a right away: the trust is read
    // again at the moment of the write, Admin's row held meanwhile.
    funcs::sbBloqueiaUsuario(QStringLiteral("Admin"));
    if (!confiavelAgora(admin)) return;
    if (adminDesabilitado())
        acesso(QStringLiteral("CNC_ATU_USUARIO 'S', ") + fnAspas(fmt::date(Clock::today())) + QStringLiteral(", NULL, NULL, 0, 'Admin'"));
    tx.commit();
    ui::MsgBox(QStringLiteral("O ") + admin + QStringLiteral(" foi habilitado novamente."), ui::vbInformation);
    f.Cancelar();
}

// The user whose name a new login reads as: the status bar, the logs and every list would show
// the one for the other. The same name (as the base compares names) is left to the check of a
// name already taken.
QString usuarioParecido(const QString& login) {
    const odbc::Recordset rs = acesso(QStringLiteral("CNC_CONS_USU NULL"));
    if (!rs.isOpen())
        throw AppError(errnum::kObjectClosed, QStringLiteral("frm_Cad_Users_1"),
                       QStringLiteral("Os Usuários cadastrados não puderam ser lidos."));
    const auto comoABase = [](const QString& n) {
        QString r = n;
        while (r.endsWith(u' ')) r.chop(1);
        return r.toUpper();
    };
    return nomes::nomeParecido(rs, QStringLiteral("Usu_Nome_Usuario"), login, [&](const odbc::Recordset& r) {
        return comoABase(r.text(QStringLiteral("Usu_Nome_Usuario"))) == comoABase(login);
    });
}

// A new login: not Admin's name nor one read as it, no invisible character, not read as the
// name of any other user, and one word a command line takes as one argument.
bool nomeNovoAceito(QLineEdit& login) {
    const QString nome = login.text().trimmed();
    QString recusa;
    if (nomes::pareceAdmin(login.text()))
        recusa = QStringLiteral("O nome de Usuário '") + nome + QStringLiteral("' é reservado ao Usuário 'Admin'!");
    else if (nomes::temCaractereInvisivel(nome))
        recusa = QStringLiteral("O nome de Usuário não pode conter caracteres invisíveis, de controle ou espaços especiais!");
    else if (const QString outro = usuarioParecido(nome); !outro.isEmpty())
        recusa = QStringLiteral("O nome de Usuário '") + nome + QStringLiteral("' se confunde com o do ") +
                 usuarioEntreAspas(outro) + QStringLiteral("!");
    else if (!nomeDeLoginValido(nome))
        recusa = QStringLiteral("O nome de Usuário só pode ter letras sem acento, algarismos e os sinais '.', '_' e '-', "
                                "e deve começar por uma letra ou um algarismo!");
    if (recusa.isEmpty()) return true;
    recusar(recusa);
    funcs::FC_Seleciona_Texto(login);
    return false;
}

bool antesDeSalvar(RegistryMaintenance& rm) {
    frm_Cad_Users_1& f = usuarios(rm);
    QLineEdit& login = *caixa(f, "txtLogin");
    QLineEdit& senha = *caixa(f, "txtSenha");
    QLineEdit& conf = *caixa(f, "txtConf");
    if (login.text().isEmpty()) {
        ui::MsgBox(QStringLiteral("É necessário digitar o nome do Usuário."), ui::vbInformation);
        login.setFocus();
        return false;
    }
    if (f.iModo() == 1 && !nomeNovoAceito(login)) return false;
    if (f.iModo() == 2 && habilitacaoDeAdmin(f)) {
        habilitarAdmin(f);
        return false;
    }
    if (f.iModo() == 2 && !podeAgirSobre(f.chaveGuardada().value(0).trimmed(), QStringLiteral("alterar"))) return false;
    if (globals::gbSenhaMaiuscula) {
        senha.setText(senha.text().toUpper());
        conf.setText(conf.text().toUpper());
    }
    // A new user's password always goes through the policy, whatever the hidden tick holds.
    if (f.iModo() == 1 || marca(f, "chkSenha")->isChecked()) {
        if (senha.text() != conf.text()) {
            ui::MsgBox(QStringLiteral("As Senhas não conferem."), ui::vbInformation);
            funcs::FC_Seleciona_Texto(senha);
            return false;
        }
        QString mensagem;
        const QString usuario = f.iModo() == 1 ? login.text().trimmed() : f.chaveGuardada().value(0).trimmed();
        if (funcs::FC_Valida_Senha(senha.text(), usuario, mensagem)) {
            ui::MsgBox(mensagem, ui::vbInformation);
            f.SSTab1()->setCurrentIndex(0);
            funcs::FC_Seleciona_Texto(senha);
            return false;
        }
    }
    QLineEdit& cpf = *caixa(f, "txtCPF");
    if (cpfInformado(cpf.text()) && !funcs::FC_Valida_CPF(cpf.text())) {
        f.SSTab1()->setCurrentIndex(1);
        ui::MsgBox(QStringLiteral("CPF Inválido."), ui::vbInformation);
        funcs::FC_Seleciona_Texto(cpf);
        return false;
    }
    if (f.iModo() == 1 && !acesso(QStringLiteral("CNC_CONS_USU ") + fnAspas(login.text().trimmed())).isEOF()) {
        ui::MsgBox(QStringLiteral("Esse nome de Usuário já foi cadastrado!"), ui::vbExclamation, kAtencao);
        funcs::FC_Seleciona_Texto(login);
        return false;
    }
    if (f.iModo() == 2 && promoveASiMesmo(f)) {
        ui::MsgBox(QStringLiteral("O Usuário '") + globals::gsUsuario + QStringLiteral("' não pode alterar o próprio Perfil!"),
                   ui::vbExclamation, kAtencao);
        f.SSTab1()->setCurrentIndex(0);
        return false;
    }
    return daSoOQueTem(f);
}

void depoisDePreencher(RegistryMaintenance& rm, const odbc::Recordset& rs) {
    frm_Cad_Users_1& f = usuarios(rm);
    marca(f, "chkHabilita")->setChecked(rs.text(QStringLiteral("Usu_Habilitado")).trimmed() != QStringLiteral("N"));
    if (!rs.isNull(QStringLiteral("Usu_Senha"))) {
        const QString decodificada = funcs::FC_Cripto_Senha(rs.text(QStringLiteral("Usu_Senha")), 12, false);
        caixa(f, "txtSenha")->setText(decodificada);
        caixa(f, "txtConf")->setText(decodificada);
    }
}

}  // namespace

const RegistryDefinition& defUsuarios() {
    static const RegistryDefinition d = [] {
        RegistryDefinition d;
        d.nome = "frm_Cad_Users_1";
        d.legenda = "Cadastro de Usuários";
        d.menu = "mnuCadUsuarios";
        d.opcao = 2410;
        d.chaves = {{.controle = "txtLogin", .coluna = "Usu_Nome_Usuario", .nomeRotulo = "lblLogin",
                     .rotulo = "Nome de Usuário (Login):", .tamanho = 20}};
        d.colunasChave = {"Usu_Nome_Usuario"};
        d.paginas = {{"framCad1", "Geral"}, {"framCad3", "Adicionais"}, {"framCad4", "Acesso Administradoras"},
                     {"framCad5", "Acesso Lojas"}};
        Chamada perfis;
        perfis.leitura = [](const Contexto&) { return cnePerfil().Consultar(QString()); };
        d.campos = {
            {.controle = "dcPerfil", .tipo = Tipo::Combo, .coluna = "Codigo_Perfil", .nomeRotulo = "lblPerfil",
             .rotulo = "Perfil:", .origem = perfis, .colunaLista = "Descricao", .colunaVinculada = "Codigo"},
            {.controle = "txtNomeCompleto", .coluna = "Usu_Nome_Completo", .nomeRotulo = "lblNomeCompleto",
             .rotulo = "Nome Completo:", .tamanho = 50, .pagina = 1},
            {.controle = "txtCargo", .coluna = "Usu_Cargo", .nomeRotulo = "lblCargo", .rotulo = "Cargo:", .tamanho = 30,
             .pagina = 1},
            {.controle = "txtSetor", .coluna = "Usu_Setor", .nomeRotulo = "lblSetor", .rotulo = "Setor:", .tamanho = 30,
             .pagina = 1},
            {.controle = "txtTelefone", .coluna = "Usu_Telefone", .nomeRotulo = "lblTelefone", .rotulo = "Telefone:",
             .tamanho = 20, .pagina = 1},
            {.controle = "txtRamal", .coluna = "Usu_Ramal", .nomeRotulo = "lblRamal", .rotulo = "Ramal:", .tamanho = 10,
             .pagina = 1},
            {.controle = "txtCPF", .coluna = "Usu_Centro_Custo", .nomeRotulo = "lblCPF", .rotulo = "CPF:", .tamanho = 11,
             .pagina = 1},
        };
        d.leitura.leitura = [](const Contexto& ctx) {
            return acesso(QStringLiteral("CNC_CONS_USU ") + fnAspas(ctx.busca.value(0).trimmed()));
        };
        d.inclusao.rotina = [](RegistryMaintenance& rm) {
            frm_Cad_Users_1& f = usuarios(rm);
            const UsuarioGravado u = gravado(f, true);
            gravarUsuario(u.login, u.senha, &u, QStringLiteral("Nada foi gravado."),
                          [&f] {
                              aindaComAJanela(false);
                              daSoOQueTem(f);
                          },
                          [&u](const LigacoesGuardadas&) { return comandosInclusao(u, Clock::today()); });
        };
        d.alteracao.rotina = [](RegistryMaintenance& rm) {
            UsuarioGravado u = gravado(usuarios(rm), false);
            // The links are deleted and written again as ticked: when another session changed them
            // since Localizar, nothing is written.
            UnitOfWork tx(database::shared(), database::connection(database::Base::Acesso));
            // The user's row is held first: a change another session commits meanwhile (a reset
            // of the password) is either seen by the reads below or waits for this save.
            funcs::sbBloqueiaUsuario(rm.chaveGuardada().value(0));
            conferirConjunto(rm.property(kVinculosLidos).toString(), lerVinculos(rm.chaveGuardada().value(0)).texto(),
                             QStringLiteral("O registro foi alterado por outro usuário. Consulte-o novamente antes de gravar."));
            // Without "Redefinir a Senha" the stored password goes back as the base holds it,
            // whatever the boxes hold: a password changes only through the reset and its policy.
            if (!u.redefineSenha) u.senha = senhaGuardada(u.login);
            frm_Cad_Users_1& f = usuarios(rm);
            gravarUsuario(u.login, u.senha, &u, QStringLiteral("Nada foi gravado."),
                          [&f, &u] {
                              aindaComAJanela(false);
                              podeAgirSobre(u.login, QStringLiteral("alterar"));
                              if (promoveASiMesmo(f))
                                  recusar(QStringLiteral("O Usuário '") + globals::gsUsuario +
                                          QStringLiteral("' não pode alterar o próprio Perfil!"));
                              daSoOQueTem(f);
                          },
                          [&u](const LigacoesGuardadas& g) { return comandosAlteracao(u, Clock::today(), g); });
            tx.commit();
        };
        d.exclusao.rotina = [](RegistryMaintenance& rm) {
            const QString login = rm.chaveGuardada().value(0).trimmed();
            gravarUsuario(login, QString(), nullptr, QStringLiteral("Nada foi excluído."),
                          [&login] {
                              aindaComAJanela(true);
                              podeAgirSobre(login, QStringLiteral("excluir"));
                          },
                          [&login](const LigacoesGuardadas& g) { return comandosExclusao(login, g); });
        };
        d.antes[Passo::Salvar] = antesDeSalvar;
        d.antes[Passo::Excluir] = [](RegistryMaintenance& rm) {
            return podeAgirSobre(rm.chaveGuardada().value(0).trimmed(), QStringLiteral("excluir"));
        };
        d.antes[Passo::Preenche] = [](RegistryMaintenance& rm) {
            usuarios(rm).sbRecarregaPerfis();
            return true;
        };
        d.depois[Passo::Localizar] = [](RegistryMaintenance& rm) {
            frm_Cad_Users_1& f = usuarios(rm);
            const QString chave = f.busca().value(0);
            depoisDePreencher(f, f.lido());
            const Vinculos v = lerVinculos(chave);
            adicionarMarcados(*f.lstAdministradora(), v.administradoras, QStringLiteral("Adm_Nome_Administradora"),
                              QStringLiteral("Adm_Codigo_Admin"), administradoraLigada);
            adicionarMarcados(*f.lstLoja(), v.lojas, QStringLiteral("NOME_LOJA"), QStringLiteral("NUMERO_LOJA"), lojaLigada);
            f.setProperty(kVinculosLidos, v.texto());
        };
        d.depois[Passo::Adiciona] = [](RegistryMaintenance& rm) {
            frm_Cad_Users_1& f = usuarios(rm);
            QCheckBox* chkSenha = marca(f, "chkSenha");
            chkSenha->setChecked(true);
            chkSenha->hide();
            adicionarMarcados(*f.lstAdministradora(), acesso(QStringLiteral("CNC_CONS_ADMIN NULL, NULL")),
                      QStringLiteral("Adm_Nome_Administradora"), QStringLiteral("Adm_Codigo_Admin"), nullptr);
            odbc::Recordset lojas = acesso(QStringLiteral("CNC_CONS_LOJA NULL, NULL, NULL, NULL"));
            lojas.setFilter(QStringLiteral("Loj_Numero_Loja_Sup = Null"));
            adicionarMarcados(*f.lstLoja(), lojas, QStringLiteral("LOJ_NOME_LOJA"), QStringLiteral("Loj_Numero_Loja"), nullptr);
        };
        d.depois[Passo::Cancelar] = [](RegistryMaintenance& rm) {
            frm_Cad_Users_1& f = usuarios(rm);
            for (const char* nome : {"txtSenha", "txtConf"}) caixa(f, nome)->clear();
            f.SSTab1()->setCurrentIndex(0);
            f.lstAdministradora()->clear();
            f.lstLoja()->clear();
            QCheckBox* chkSenha = marca(f, "chkSenha");
            chkSenha->setChecked(false);
            chkSenha->show();
            marca(f, "chkHabilita")->setChecked(false);
        };
        d.depois[Passo::EnabCad] = [](RegistryMaintenance& rm) {
            frm_Cad_Users_1& f = usuarios(rm);
            const bool editando = f.pagina(0)->isEnabled();
            if (!editando) senhaHabilitada(f, false);
            else senhaHabilitada(f, marca(f, "chkSenha")->isChecked());
        };
        d.montar = montar;
        d.cancelaNaCarga = true;
        d.impressao = {"REL_CR_USUARIOS", "Cadastro de Usuários (Visualização)", 602014};
        d.lista.nome = "frm_Cad_Users_2";
        d.lista.legenda = "Localizar Cadastro de Usuários";
        d.lista.grade = "dgUsuarios";
        d.lista.controleDados = "adoUsers";
        d.lista.colunas = {{"Login", "Usu_Nome_Usuario"}, {"Nome Usuário", "Usu_Nome_Completo"},
                           {"Telefone", "Usu_Telefone"}, {"Ramal", "Usu_Ramal"}};
        d.lista.consulta = {"CNC_CONS_USU", {nulo()}, Base::Acesso};
        d.lista.retorno = {"Usu_Nome_Usuario"};
        d.lista.fabrica = fabricaLista<frm_Cad_Users_2>();
        return d;
    }();
    return d;
}

}  // namespace registries

frm_Cad_Users_1::frm_Cad_Users_1(QWidget* parent) : RegistryMaintenance(registries::defUsuarios(), parent) {}

void frm_Cad_Users_1::sbRecarregaPerfis() {
    DataCombo::definirOrigem(controle<QComboBox>("dcPerfil"), cnePerfil().Consultar(QString()));
}

QTreeWidget* frm_Cad_Users_1::lstAdministradora() const { return &controle<QTreeWidget>("lstAdministradora"); }
QTreeWidget* frm_Cad_Users_1::lstLoja() const { return &controle<QTreeWidget>("lstLoja"); }
