// The profiles and the options granted to each in one system. One Salvar writes the profile
// and its grants in one transaction on the access-control base, the change and the delete
// with the stamp read at Localizar; the logged-in user's own profile is never changed,
// included over or deleted, and no one but "Admin" grants an option his own profile lacks; a
// Localizar that fails half-way leaves the window idle.
#include "session/Envio.h"
#include "security_admin/Seguranca.h"
#include "platform/core/Format.h"
#include "security_admin/Direitos.h"
#include "forms_registry/ListaMarcada.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "forms/BarraProgresso.h"
#include "forms/Layout.h"
#include "platform/core/AppError.h"
#include "platform/core/Clock.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "security/cneOpcaoMenu.h"
#include "security/cneOpcaoMenuPerfil.h"
#include "security/cnePerfil.h"
#include "session/Nomes.h"
#include "session/funcs.h"
#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QProgressBar>
#include <QSet>
#include <QTreeWidget>

namespace registries {

namespace {

frm_Cad_Perfis_1& perfis(RegistryMaintenance& f) { return static_cast<frm_Cad_Perfis_1&>(f); }

const QString kAtencao = QStringLiteral("Atenção!");

// The read of Localizar: only a whole number reaches the class's bare argument.
odbc::Recordset consultarPerfil(const QString& codigo) {
    if (codigo.trimmed().isEmpty()) return cnePerfil().Consultar(QString());
    const auto n = codigoPerfil(codigo);
    if (!n) throw AppError(errnum::kTypeMismatch, QStringLiteral("frm_Cad_Perfis_1"), QStringLiteral("O código do perfil deve ser um número: ") + codigo);
    return cnePerfil().Consultar(QString::number(*n));
}

// The profile the logged-in user holds, read again (never taken from a window); none when his
// row has none.
std::optional<qint32> perfilDoUsuario() {
    const odbc::Recordset rs = database::onAccess(
        database::Envio::semLoja(QStringLiteral("CNC_CONS_USU ") + modDralo::fnAspas(globals::gsUsuario)));
    if (rs.isEOF()) throw AppError(errnum::profileWindow::kUserNotFound, QStringLiteral("frm_Cad_Perfis_1"),
                                   QStringLiteral("Usuário não encontrado: ") + globals::gsUsuario);
    return codigoPerfil(rs.text(QStringLiteral("Perf_Codigo_Interno_Perfil")));
}

// The logged-in user's own profile is the one in the code box: refused with its message. The
// codes are compared as the numbers the grants are written under ("02" is profile 2).
bool proprioPerfil(frm_Cad_Perfis_1& f) {
    const auto meu = perfilDoUsuario();
    if (!meu || codigoPerfil(f.valorCampo(QStringLiteral("txtCodInt"))) != meu) return false;
    ui::MsgBox(QStringLiteral("O Usuário '") + globals::gsUsuario + QStringLiteral("' não pode alterar o próprio Perfil!"),
               ui::vbExclamation, kAtencao);
    return true;
}

QString codigoDaCaixa(const RegistryMaintenance& f) {
    return QString::number(codigoPerfil(f.valorCampo(QStringLiteral("txtCodInt"))).value_or(0));
}
QString sistemaDaCaixa(const RegistryMaintenance& f) { return f.valorCampo(QStringLiteral("txtSistema")).trimmed(); }

void adicionarItens(QTreeWidget& lista, const odbc::Recordset& rs, bool marcar) {
    adicionarMarcados(lista, rs, QStringLiteral("Descr_Acesso"), QStringLiteral("Cod_Opcao_Menu"),
                      marcar ? [](const odbc::Recordset& r) { return !r.isNull(QStringLiteral("Codigo_Perfil")); }
                             : std::function<bool(const odbc::Recordset&)>());
}

// Grants each ticked option of the list, a step of the bar per item.
void concederMarcadas(frm_Cad_Perfis_1& f, cConexaoSQL& cx, BarraProgresso& barra, qint64& passo) {
    QTreeWidget& lista = *f.lstOpcaoMenu();
    for (int i = 0; i < lista.topLevelItemCount(); ++i) {
        barra.avancar(++passo);
        const QTreeWidgetItem* item = lista.topLevelItem(i);
        if (item->checkState(0) != Qt::Checked) continue;
        tRegistroOpcaoMenuPerfil g;
        g.sCodigo_Opcao_Menu = item->text(1).trimmed();
        g.sCodigo_Perfil = codigoDaCaixa(f);
        g.sNumero_Versao = QStringLiteral("1");
        g.sData_Inicio_Validade = fmt::dateTime(Clock::now());
        g.sSistema = sistemaDaCaixa(f);
        g.sUsuario = globals::gsUsuario;
        cneOpcaoMenuPerfil(&cx).Incluir(g);
    }
}

tRegistroPerfil perfilDaCaixa(const RegistryMaintenance& f) {
    tRegistroPerfil r;
    r.sCODIGO = codigoDaCaixa(f);
    r.sDescricao = f.valorCampo(QStringLiteral("txtDescricao")).trimmed();
    r.sUsuario = globals::gsUsuario;
    return r;
}

QStringList opcoesLidas(const frm_Cad_Perfis_1& f) { return f.strOpcoesPerfil.split(u'|', Qt::SkipEmptyParts); }

void excluirLidas(frm_Cad_Perfis_1& f, cConexaoSQL& cx, BarraProgresso& barra, qint64& passo) {
    for (const QString& opcao : opcoesLidas(f)) {
        barra.avancar(++passo);
        cneOpcaoMenuPerfil(&cx).Excluir(opcao, codigoDaCaixa(f), sistemaDaCaixa(f), QString());
    }
}

// The change writes the whole profile: what the window does not show (the upper profile, the
// version, the start of validity) goes back as Localizar read it, so a save does not empty or
// move it. Each is checked as the number or date it must be.
void manterNaoMostrados(const odbc::Recordset& lido, tRegistroPerfil& r) {
    if (semLinhas(lido)) return;
    bool ok = false;
    if (const int sup = lido.value(QStringLiteral("Codigo_Perfil_Superior")).toInt(&ok); ok && !lido.isNull(QStringLiteral("Codigo_Perfil_Superior")))
        r.sNivelSup = QString::number(sup);
    if (const double versao = lido.value(QStringLiteral("Numero_Versao")).toDouble(&ok); ok && versao > 0)
        r.sNumeroVersao = QString::number(versao, 'f', 2);
    if (const QDate inicio = lido.value(QStringLiteral("Data_Inicio_Validade")).toDate(); inicio.isValid())
        r.sDataInicioValidade = fmt::date(inicio);
}

// One Salvar, one transaction on the access-control base.
template <class F>
void emTransacao(F&& escrever) {
    cConexaoSQL cx;
    UnitOfWork tx(cx, database::connection(database::Base::Acesso));
    escrever(cx);
    tx.commit();
}

void incluir(RegistryMaintenance& rm) {
    frm_Cad_Perfis_1& f = perfis(rm);
    const ui::Hourglass ampulheta;
    BarraProgresso barra(*f.pgbProgresso(), 0, f.lstOpcaoMenu()->topLevelItemCount() + 2);
    qint64 passo = 0;
    emTransacao([&](cConexaoSQL& cx) {
        tRegistroPerfil r = perfilDaCaixa(f);
        if (f.perfilExiste) cnePerfil(&cx).Alterar(r);
        else cnePerfil(&cx).Incluir(r);
        passo += 2;
        barra.avancar(passo);
        concederMarcadas(f, cx, barra, passo);
    });
}

void alterar(RegistryMaintenance& rm) {
    frm_Cad_Perfis_1& f = perfis(rm);
    const ui::Hourglass ampulheta;
    BarraProgresso barra(*f.pgbProgresso(), 0, opcoesLidas(f).size() + f.lstOpcaoMenu()->topLevelItemCount() + 1);
    qint64 passo = 0;
    emTransacao([&](cConexaoSQL& cx) {
        // The grants are deleted as they were read and granted as ticked: when another session
        // changed them meanwhile, nothing is written.
        QStringList concedidas;
        odbc::Recordset rs = cneOpcaoMenuPerfil(&cx).ConsultarRelacionamento(QString::number(f.intCodPerfil), sistemaDaCaixa(f));
        for (rs.moveFirst(); rs.isOpen() && !rs.isEOF(); rs.moveNext())
            if (!rs.isNull(QStringLiteral("Codigo_Perfil"))) concedidas << rs.text(QStringLiteral("Cod_Opcao_Menu"));
        conferirConjunto(f.strOpcoesPerfil, concedidas.join(u'|'),
                         QStringLiteral("O registro foi alterado por outro usuário. Consulte-o novamente antes de gravar."));
        tRegistroPerfil r = perfilDaCaixa(f);
        r.sDataHoraAltr = f.carimbo();
        manterNaoMostrados(f.lido(), r);
        cnePerfil(&cx).Alterar(r);
        barra.avancar(++passo);
        excluirLidas(f, cx, barra, passo);
        concederMarcadas(f, cx, barra, passo);
    });
}

void excluir(RegistryMaintenance& rm) {
    frm_Cad_Perfis_1& f = perfis(rm);
    if (proprioPerfil(f)) return;
    bool perfilExcluido = false;
    {
        const ui::Hourglass ampulheta;
        BarraProgresso barra(*f.pgbProgresso(), 0, opcoesLidas(f).size() + 1);
        qint64 passo = 0;
        emTransacao([&](cConexaoSQL& cx) {
            excluirLidas(f, cx, barra, passo);
            const odbc::Recordset resto = cneOpcaoMenuPerfil(&cx).Consultar(QString(), codigoDaCaixa(f), QString());
            if (resto.isEOF()) {
                cnePerfil(&cx).Excluir(codigoDaCaixa(f), f.carimbo());
                perfilExcluido = true;
            }
            barra.avancar(++passo);
        });
    }
    ui::MsgBox(perfilExcluido ? QStringLiteral("O Perfil foi excluido com sucesso!")
                              : QStringLiteral("Associações excluidas com sucesso!"),
               ui::vbInformation);
}

// No one grants more than he holds: a user other than "Admin" may tick only the options his own
// profile holds in the system of the box, besides those the profile already had as read.
bool concedeAlemDoProprio(frm_Cad_Perfis_1& f) {
    if (funcs::fnUsuarioAdmin(globals::gsUsuario)) return false;
    QSet<QString> podem;
    if (const auto meu = perfilDoUsuario()) {
        odbc::Recordset rs = cneOpcaoMenuPerfil().ConsultarRelacionamento(QString::number(*meu), sistemaDaCaixa(f));
        for (rs.moveFirst(); rs.isOpen() && !rs.isEOF(); rs.moveNext())
            if (!rs.isNull(QStringLiteral("Codigo_Perfil"))) podem << rs.text(QStringLiteral("Cod_Opcao_Menu")).trimmed();
    }
    if (f.iModo() == 2)
        for (const QString& lida : opcoesLidas(f)) podem << lida.trimmed();
    QStringList alem;
    for (const QString& marcada : codigosMarcados(*f.lstOpcaoMenu()))
        if (!podem.contains(marcada.trimmed())) alem << marcada.trimmed();
    if (alem.isEmpty()) return false;
    ui::MsgBox(QStringLiteral("O Usuário '") + globals::gsUsuario +
                   QStringLiteral("' não pode conceder Opções de Menu que o seu próprio Perfil não possui no Sistema '") +
                   sistemaDaCaixa(f) + QStringLiteral("': ") + alem.join(QStringLiteral(", ")) + u'!',
               ui::vbExclamation, kAtencao);
    return true;
}

// No one acts on a profile beyond his own: a user other than "Admin" changes or deletes only a
// profile whose grants, in every system, are among his own profile's, as they stand now, and
// only when every user holding it is within his own rights.
// 'verbo' is the act the sentence names. False after the refusal.
bool podeAgirSobre(frm_Cad_Perfis_1& f, const QString& verbo) {
    const QString codigo = f.valorCampo(QStringLiteral("txtCodInt")).trimmed();
    const QString alvo = entreAspas(QStringLiteral("Perfil"), codigo);
    switch (alcanceSobrePerfil(codigo)) {
    case Alcance::Dentro: break;
    case Alcance::Ilegivel: recusarIlegivel(alvo); return false;
    case Alcance::Alem:
        recusarAlem(verbo, alvo, QStringLiteral("Opções de Menu que o seu próprio Perfil não possui"));
        return false;
    }
    // A change of the profile changes what each of its holders may do.
    switch (alcanceSobreUsuariosDoPerfil(codigo)) {
    case Alcance::Dentro: return true;
    case Alcance::Ilegivel: recusarIlegivel(alvo); return false;
    case Alcance::Alem: break;
    }
    recusarAlem(verbo, alvo, QStringLiteral("Usuários com acesso que ele próprio não possui"));
    return false;
}

// A profile is chosen by its name in the users window: a name that reads as another profile's
// (case, blanks, accents, invisible characters and look-alike letters aside) would make the two
// one to whoever chooses. A change is held against the other profiles, and only when it changes
// the name: a look-alike the base already held is not this change's. The base's unique index
// stands behind the plain repeat when two writers meet.
bool nomeDeOutroPerfil(frm_Cad_Perfis_1& f) {
    const QString nome = f.valorCampo(QStringLiteral("txtDescricao")).trimmed();
    const std::optional<qint32> proprio = codigoPerfil(f.valorCampo(QStringLiteral("txtCodInt")));
    if (nome.isEmpty()) return false;
    if (f.iModo() == 2 && !semLinhas(f.lido()) && textoColuna(f.lido(), QStringLiteral("Descricao")).trimmed() == nome)
        return false;
    const QString outro = nomes::nomeParecido(cnePerfil().Consultar(QString()), QStringLiteral("Descricao"), nome,
                                              [&](const odbc::Recordset& rs) {
                                                  return proprio && rs.value(QStringLiteral("Codigo")).toInt() == *proprio;
                                              });
    if (outro.isEmpty()) return false;
    ui::MsgBox(QStringLiteral("Já existe um Perfil com essa Descrição!"), ui::vbExclamation, kAtencao);
    focar(f, QStringLiteral("txtDescricao"), true);
    return true;
}

// The checks of Salvar before any write; false stops it (the form keeps its state, or goes
// idle after the own-profile refusal).
bool antesDeSalvar(RegistryMaintenance& rm) {
    frm_Cad_Perfis_1& f = perfis(rm);
    if (f.valorCampo(QStringLiteral("txtCodInt")).isEmpty()) {
        ui::MsgBox(QStringLiteral("É necessário digitar o Código Interno."), ui::vbInformation, kAtencao);
        focar(f, QStringLiteral("txtCodInt"), false);
        return false;
    }
    if (sistemaDaCaixa(f).isEmpty()) {
        ui::MsgBox(QStringLiteral("É necessário digitar o Sistema."), ui::vbInformation, kAtencao);
        focar(f, QStringLiteral("txtSistema"), false);
        return false;
    }
    if (f.iModo() == 1) {
        f.perfilExiste = false;
        if (!codigoPerfil(f.valorCampo(QStringLiteral("txtCodInt")))) {
            ui::MsgBox(QStringLiteral("O cócigo do perfil deve ser um número!"), ui::vbExclamation, kAtencao);
            focar(f, QStringLiteral("txtCodInt"), true);
            return false;
        }
        if (!cnePerfil().Consultar(codigoDaCaixa(f)).isEOF()) {
            if (ui::MsgBox(QStringLiteral("Já existe um Perfil com esse Código Interno! Deseja alterar sua descrição e/ou "
                                          "demais parâmetros?"),
                           ui::vbYesNo | ui::vbQuestion, kAtencao) != ui::vbYes) {
                focar(f, QStringLiteral("txtCodInt"), true);
                return false;
            }
            if (proprioPerfil(f)) {
                f.Cancelar();
                return false;
            }
            if (!podeAgirSobre(f, QStringLiteral("alterar"))) return false;
            f.perfilExiste = true;
        }
    } else if (f.iModo() == 2) {
        if (proprioPerfil(f)) {
            f.Cancelar();
            return false;
        }
        if (!podeAgirSobre(f, QStringLiteral("alterar"))) return false;
    }
    if (nomeDeOutroPerfil(f)) return false;
    return !concedeAlemDoProprio(f);
}

// Localizar: both parts or none (the list); blanks alone count as none.
bool antesDeLocalizar(RegistryMaintenance& f) {
    const bool semCodigo = f.valorCampo(QStringLiteral("txtCodInt")).trimmed().isEmpty();
    const bool semSistema = sistemaDaCaixa(f).isEmpty();
    if (semCodigo != semSistema) {
        ui::MsgBox(QStringLiteral("É necessário digitar o Código do Perfil e o Sistema."), ui::vbInformation, kAtencao);
        return false;
    }
    if (semCodigo) {
        f.definirCampo(QStringLiteral("txtCodInt"), QString());
        f.definirCampo(QStringLiteral("txtSistema"), QString());
    }
    return true;
}

// After the profile row: its system, its code and the options with the granted ones ticked.
// A failure here puts the window back to idle, so no Salvar works on half a read.
void depoisDeLocalizar(RegistryMaintenance& rm) {
    frm_Cad_Perfis_1& f = perfis(rm);
    try {
        const QString sistema = f.busca().value(1);
        f.definirCampo(QStringLiteral("txtSistema"), sistema);
        const auto codigo = codigoPerfil(f.chaveGuardada().value(0));
        if (!codigo) throw AppError(errnum::kOverflow, QStringLiteral("frm_Cad_Perfis_1"), QStringLiteral("Código de perfil inválido."));
        f.intCodPerfil = *codigo;
        f.strOpcoesPerfil.clear();
        f.lstOpcaoMenu()->clear();
        odbc::Recordset rs = cneOpcaoMenuPerfil().ConsultarRelacionamento(QString::number(f.intCodPerfil), sistema);
        adicionarItens(*f.lstOpcaoMenu(), rs, true);
        QStringList concedidas;
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
            if (!rs.isNull(QStringLiteral("Codigo_Perfil"))) concedidas << rs.text(QStringLiteral("Cod_Opcao_Menu"));
        f.strOpcoesPerfil = concedidas.join(u'|');
    } catch (...) {
        f.Cancelar();
        throw;
    }
}

void montar(RegistryMaintenance& f) {
    using namespace forms::layout;
    QWidget* pagina = f.pagina(0);
    auto* coluna = qobject_cast<QBoxLayout*>(pagina->parentWidget()->layout());
    QTreeWidget* lista = novaListaMarcada(QStringLiteral("lstOpcaoMenu"), QStringLiteral("Funções"),
                                          QStringLiteral("Codigo Funções"));
    lista->header()->setStretchLastSection(true);
    auto* acesso = new QGroupBox(QStringLiteral("Perfil Minimo de Acesso as Funções"));
    acesso->setObjectName(QStringLiteral("framAcesso"));
    auto* dentro = new QVBoxLayout(acesso);
    dentro->addWidget(lista);
    auto* barra = new QProgressBar;
    barra->setObjectName(QStringLiteral("pgbProgresso"));
    barra->hide();
    if (coluna) {
        // The list takes the room the page leaves below the description.
        for (int i = coluna->count() - 1; i >= 0; --i)
            if (coluna->itemAt(i)->spacerItem()) delete coluna->takeAt(i);
        coluna->insertWidget(coluna->indexOf(pagina) + 1, acesso, 1);
        coluna->insertWidget(coluna->indexOf(acesso) + 1, barra);
    }
}

}  // namespace

const RegistryDefinition& defPerfis() {
    static const RegistryDefinition d = [] {
        RegistryDefinition d;
        d.nome = "frm_Cad_Perfis_1";
        d.legenda = "Cadastro de Perfis de Usuário";
        d.menu = "mnuPerfis";
        d.opcao = 2420;
        d.chaves = {{.controle = "txtCodInt", .coluna = "Codigo", .nomeRotulo = "lblCodInt", .rotulo = "Código Interno:"},
                    {.controle = "txtSistema", .nomeRotulo = "lblSistema", .rotulo = "Sistema:"}};
        d.colunasChave = {"Codigo"};
        d.paginas = {{"framDesc", "Informações Gerais"}};
        d.campos = {{.controle = "txtDescricao", .coluna = "Descricao", .nomeRotulo = "lblDescricao",
                     .rotulo = "Descreva o Perfil:", .tamanho = 100}};
        d.leitura.leitura = [](const Contexto& ctx) { return consultarPerfil(ctx.busca.value(0)); };
        d.inclusao.rotina = incluir;
        d.alteracao.rotina = alterar;
        d.exclusao.rotina = excluir;
        d.incluido = {"O Perfil foi incluido com sucesso!"};
        d.alterado = {"O Perfil foi alterado com sucesso!"};
        d.antes[Passo::Localizar] = antesDeLocalizar;
        d.depois[Passo::Localizar] = depoisDeLocalizar;
        d.antes[Passo::Salvar] = antesDeSalvar;
        d.antes[Passo::Excluir] = [](RegistryMaintenance& rm) { return podeAgirSobre(perfis(rm), QStringLiteral("excluir")); };
        d.depois[Passo::Adiciona] = [](RegistryMaintenance& f) {
            perfis(f).lstOpcaoMenu()->clear();
            adicionarItens(*perfis(f).lstOpcaoMenu(), cneOpcaoMenu().Consultar(QString()), false);
        };
        d.depois[Passo::Cancelar] = [](RegistryMaintenance& rm) {
            frm_Cad_Perfis_1& f = perfis(rm);
            f.intCodPerfil = 0;
            f.strOpcoesPerfil.clear();
            f.perfilExiste = false;
            f.lstOpcaoMenu()->clear();
        };
        d.depois[Passo::EnabCad] = [](RegistryMaintenance& f) {
            f.controle<QWidget>(QStringLiteral("framAcesso")).setEnabled(f.pagina(0)->isEnabled());
        };
        d.montar = montar;
        d.cancelaNaCarga = true;
        d.lista.nome = "frm_Cad_Perfis_2";
        d.lista.legenda = "Localizar em Cadastro de Perfis";
        d.lista.grade = "dgPerfis";
        d.lista.controleDados = "adoPerfis";
        d.lista.colunas = {{"Código", "Codigo"}, {"Descrição", "Descricao"}, {"Sistema", "Cod_Sistema"}};
        d.lista.consulta.leitura = [](const Contexto&) { return cnePerfil().Consultar(QString()); };
        d.lista.retorno = {"Codigo", "Cod_Sistema"};
        d.lista.aparaRetorno = true;
        d.lista.fabrica = fabricaLista<frm_Cad_Perfis_2>();
        return d;
    }();
    return d;
}

}  // namespace registries

frm_Cad_Perfis_1::frm_Cad_Perfis_1(QWidget* parent) : RegistryMaintenance(registries::defPerfis(), parent) {}

QTreeWidget* frm_Cad_Perfis_1::lstOpcaoMenu() const { return &controle<QTreeWidget>("lstOpcaoMenu"); }
QProgressBar* frm_Cad_Perfis_1::pgbProgresso() const { return &controle<QProgressBar>("pgbProgresso"); }
