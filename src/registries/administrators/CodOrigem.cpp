#include "registries/administrators/CodOrigem.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "session/Restricao.h"
#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "forms/DataCombo.h"
#include "forms/FormHelper.h"
#include "forms/GridColumns.h"
#include "forms/KeyGrid.h"
#include "forms/Layout.h"
#include "forms/ResultGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Hourglass.h"
#include "registries/Cadastros.h"
#include "session/Alcance.h"
#include "session/Visibilidade.h"
#include "forms/FuncsControles.h"
#include "forms/JanelaMdi.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using Escrito = database::Arg;
using namespace registries;

namespace {
// The origin codes the user sees, as the rule sends them: "Admin" every one through 'geral'
// (the company's read); anyone else through the template that joins his administrators, the
// rule keeping the rows of his stores, and of what the window chose; none when he has no store.
odbc::Recordset codigosVistos(const QString& geral, const visibilidade::Escolha& escolha = {}) {
    const visibilidade::Regra regra = visibilidade::Regra::atual();
    return database::onAccess(database::Envio::porUsuario(regra, geral, [&](const QString& usuario) {
        visibilidade::Selecao s(
            visibilidade::Restricao::da(regra, {QStringLiteral("GRID.ADM_CODIGO_ADMIN"), QStringLiteral("GRID.LOJ_NUMERO_LOJA")},
                                        escolha),
            {"CNC_CONS_ADMLJ_POR_USUARIO"});
        return s.e(QStringLiteral("UPPER(USU.USU_NOME_USUARIO) = UPPER(") + Escrito::text(usuario).written() + u')').texto();
    }));
}
const QString kTodosOsCodigos = QStringLiteral("CNC_CONS_ADMLJ NULL, NULL");
}  // namespace

// ---- the grid ------------------------------------------------------------------------------

namespace codorigem {

namespace {
QTableWidgetItem* numero(int n) {
    auto* i = new QTableWidgetItem(QString::number(n));
    QFont f = i->font();
    f.setBold(true);
    i->setFont(f);
    i->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return i;
}
int dados(const KeyGrid& g) { return g.rowCount() - 1; }
}  // namespace

void montar(KeyGrid& g) {
    g.setColumnCount(2);
    g.setRowCount(1);
    for (int c = 0; c < 2; ++c) {
        auto* h = new QTableWidgetItem(c == 0 ? QStringLiteral("#Or") : QStringLiteral("Código de Origem"));
        QFont f = h->font();
        f.setBold(true);
        h->setFont(f);
        h->setTextAlignment((c == 0 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        g.setItem(0, c, h);
    }
    g.setColumnWidth(0, 700 / 15);
    g.setColumnWidth(1, 4200 / 15);
    adicionaLinha(g);
}

void adicionaLinha(KeyGrid& g) {
    const int r = g.rowCount();
    g.insertRow(r);
    g.setItem(r, 0, numero(r));
    g.definirTexto(r, 1, QString());
    g.setCurrentCell(r, 1);
}

void removeUltimaLinha(KeyGrid& g) {
    if (dados(g) <= 1) return;
    const int ultima = g.rowCount() - 1;
    const bool estava = g.currentRow() == ultima;
    g.removeRow(ultima);
    if (estava || g.currentRow() < 1) g.setCurrentCell(g.rowCount() - 1, 1);
}

void compacta(KeyGrid& g) {
    const int n = g.rowCount();
    for (int r = 1; r < n; ++r) {
        // A cell of blanks is as empty as an empty one: it is the one that goes, never the last
        // row, which may hold a code.
        if (!g.texto(r, 1).trimmed().isEmpty()) continue;
        for (int k = r; k + 1 < n; ++k) g.definirTexto(k, 1, g.texto(k + 1, 1));
        g.definirTexto(n - 1, 1, QString());
        break;
    }
    removeUltimaLinha(g);
}

void digitar(KeyGrid& g, int linha, int coluna, QChar tecla) {
    if (coluna != 1) return;
    const QString t = g.texto(linha, coluna);
    // "." and Backspace on a blank cell take the cell out of the list.
    if (tecla == u'.' || (tecla == u'\b' && t.trimmed().isEmpty())) {
        if (tecla == u'.') g.definirTexto(linha, coluna, QString());
        compacta(g);
        return;
    }
    g.definirTexto(linha, coluna, KeyGrid::digitar(KeyGrid::Celulas::Codigos, t, tecla, kTamanho));
}

void soltar(KeyGrid& g, int linha, int coluna, int tecla, Qt::KeyboardModifiers mods) {
    if (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        if (tecla == Qt::Key_Delete) removeUltimaLinha(g);
        else if (tecla == Qt::Key_Insert) adicionaLinha(g);
    } else if (tecla == Qt::Key_Delete && linha >= 1 && coluna == 1) {
        g.definirTexto(linha, coluna, QString());
        compacta(g);
    }
}

void limpar(KeyGrid& g) {
    g.setRowCount(1);
    adicionaLinha(g);
}

QStringList celulas(const KeyGrid& g) {
    QStringList l;
    for (int r = 1; r < g.rowCount(); ++r) l << g.texto(r, 1);
    return l;
}

QStringList codigos(const KeyGrid& g) {
    QStringList l;
    for (const QString& c : celulas(g))
        if (!c.trimmed().isEmpty()) l << c;
    return l;
}

QString sqlImpressao(const visibilidade::Regra& regra) {
    return visibilidade::Selecao(
               visibilidade::Restricao::da(
                   regra, {QStringLiteral("CNC_ADMINISTRADORA.ADM_CODIGO_ADMIN"), QStringLiteral("CNC_LOJA.LOJ_NUMERO_LOJA")}),
               {" SELECT * FROM CNC_ADMINISTRADORA"
                " INNER JOIN CNC_CODIGO_ORIGEM ON CNC_ADMINISTRADORA.ADM_CODIGO_ADMIN = CNC_CODIGO_ORIGEM.ADM_CODIGO_ADMIN"
                " INNER JOIN CNC_LOJA ON CNC_LOJA.LOJ_NUMERO_LOJA = CNC_CODIGO_ORIGEM.LOJ_NUMERO_LOJA"})
        .texto();
}

}  // namespace codorigem

// ---- the maintenance window ----------------------------------------------------------------

namespace {

const QString kAdmin = QStringLiteral("dcAdmin");
const QString kLoja = QStringLiteral("dcLoja");
// The writes keep their blank runs before each comma: ten in the include and the change's
// delete, eleven in Excluir's.
QString separador(int brancos) { return QString(brancos, u' ') + QStringLiteral(", "); }

QString exclusao(const QString& admin, const QString& loja, int brancos) {
    return database::callText(QStringLiteral("SP_CNC_CODIGO_ORIGEM_EXC"), {Escrito::text(admin), Escrito::raw(loja)},
                              {QStringLiteral(" "), separador(brancos)});
}

QString inclusao(const QString& admin, const QString& loja, int sequencia, const QString& codigo) {
    return database::callText(
        QStringLiteral("SP_CNC_CODIGO_ORIGEM_INC"),
        {Escrito::text(admin), Escrito::raw(loja), Escrito::number(sequencia), Escrito::text(codigo), Escrito::text(globals::gsUsuario)},
        {QStringLiteral(" "), separador(10)});
}

// The grid is made while the base window is built, before the window's own members are.
KeyGrid& grade(RegistryMaintenance& f) { return f.controle<KeyGrid>(QStringLiteral("flgOrigem")); }

bool validaLoja(QWidget& w) {
    return funcs::FC_Valida_Loja(forms::controle<QComboBox>(w, kLoja));
}
bool validaPar(RegistryMaintenance& f) { return validaAdministradora(f) && validaLoja(f); }

// The pair's store as its key holds it: a whole number, else the pair is not found.
qint32 lojaDoPar(const RegistryMaintenance& f, const QString& loja) {
    bool numero = false;
    const qint32 n = loja.trimmed().toInt(&numero);
    if (!numero) throw Recusa{f.definicao().naoEncontrado};
    return n;
}

// What a write of the pair reaches: the data login holds no lock on the codes, so the store is
// held, and the pair's administrator and store are his as the base says now.
alcance::Antes alcanceDoPar(const QString& admin, qint32 loja) {
    return [admin, loja](alcance::Conferencia& c) -> alcance::Depois {
        c.travarLojas({loja});
        c.administradora(admin.trimmed());
        c.loja(loja);
        // The pair's codes, deleted and written again by the pair's key: every row the calls
        // reach carries this administrator and this store, held by those values.
        c.porValor(QStringLiteral("cnc_codigo_origem"), {alcance::Linha{admin.trimmed(), loja}});
        return alcance::Depois::soOQueSegurou();
    };
}

const QStringList kColunasDaLista = {QStringLiteral("AdmLj_Sequencial"), QStringLiteral("AdmLj_Codigo_Origem")};

// The pair's whole list in one transaction: its old list deleted (a change), then the codes
// that are not blank, numbered without gaps. Any refusal leaves the pair as it was. The server's
// processors read the sequences as they were always written: a new pair's list from 0, a
// changed one's from 1. A change replaces the list the window read: when another session
// changed it meanwhile, nothing is written. The pair's administrator and store are his as the
// base holds them in the write's transaction, its store held, or nothing is written.
void gravarLista(RegistryMaintenance& f, const QString& admin, const QString& loja, bool trocar) {
    const qint32 n = lojaDoPar(f, loja);
    const QString numeroLoja = QString::number(n);
    UnitOfWork tx(database::shared(), database::connection());
    const bool gravou = gravarNoAlcance(
        database::Base::Dados, QStringLiteral("Nada foi gravado."), alcanceDoPar(admin, n),
        [&](const alcance::Prova& prova) {
            const auto enviar = [&prova](const QString& texto) { return database::onData(database::Envio::noAlcance(prova, texto)); };
            if (trocar) {
                const odbc::Recordset atual = enviar(
                    database::callText(QStringLiteral("CNC_CONS_ADMLJ"), {Escrito::text(admin), Escrito::raw(numeroLoja)}));
                conferirConjunto(textoConjunto(f.lido(), kColunasDaLista), textoConjunto(atual, kColunasDaLista),
                                 QStringLiteral("Os Códigos de Origem dessa Loja e Administradora foram alterados por outro "
                                                "usuário desde a consulta. Consulte-os novamente."));
                enviar(exclusao(admin, numeroLoja, 10));
            }
            int sequencia = trocar ? 0 : -1;
            for (const QString& codigo : codorigem::codigos(grade(f))) enviar(inclusao(admin, numeroLoja, ++sequencia, codigo));
            return true;
        });
    if (gravou) tx.commit();
}

}  // namespace

const RegistryDefinition& defCodOrigem() {
    static const RegistryDefinition d = [] {
        RegistryDefinition d;
        d.nome = "frm_Cad_CodOrigem_1";
        d.legenda = "Cadastro de Códigos de Origem";
        d.menu = "MnuCodOrigem";
        d.opcao = 2500;
        Campo admin = comboAdministradora();
        admin.preenche = {};
        d.chaves = {admin,
                    {.controle = kLoja, .tipo = Tipo::Combo, .coluna = "Loj_Numero_Loja", .nomeRotulo = "lblLoja", .rotulo = "Loja:",
                     .colunaLista = "Loj_Nome_Loja", .colunaVinculada = "Loj_Numero_Loja"}};
        d.colunasChave = {"Adm_Codigo_Admin", "Loj_Numero_Loja"};
        d.colunaCarimbo.clear();
        d.leitura = {"CNC_CONS_ADMLJ", {busca(0), busca(1, Aspas::Numero)}};
        d.leituraPorUsuario.leitura = [](const Contexto& ctx) {
            return codigosVistos(textoChamada(defCodOrigem().leitura, ctx), {ctx.busca.value(0), ctx.busca.value(1)});
        };
        d.duplicidades = {{{"CNC_CONS_ADMLJ", {campo(kAdmin), campo(kLoja, Aspas::Numero)}},
                           {"Já existe um registro com essa Loja e Administradora Cadastradas!", 48, "Atenção!"},
                           {}}};
        d.inclusao.rotina = [](RegistryMaintenance& f) {
            gravarLista(f, f.valorCampo(kAdmin), f.valorCampo(kLoja), false);
        };
        d.alteracao.rotina = [](RegistryMaintenance& f) {
            gravarLista(f, f.chaveGuardada().value(0), f.chaveGuardada().value(1), true);
        };
        d.exclusao.rotina = [](RegistryMaintenance& f) {
            // The pair read, which the combos show: still his, in the delete's transaction.
            const QString admin = f.chaveGuardada().value(0);
            const qint32 n = lojaDoPar(f, f.chaveGuardada().value(1));
            gravarNoAlcance(
                database::Base::Dados, QStringLiteral("Nada foi excluído."), alcanceDoPar(admin, n),
                [&](const alcance::Prova& prova) {
                    database::onData(database::Envio::noAlcance(prova, exclusao(admin, QString::number(n), 11)));
                    return true;
                });
        };
        d.antes[Passo::Carga] = [](RegistryMaintenance& f) {
            return funcs::FC_Preenche_Administradoras_Lojas(f.controle<QComboBox>(kAdmin), f.controle<QComboBox>(kLoja));
        };
        d.antes[Passo::Localizar] = validaPar;
        d.antes[Passo::Salvar] = [](RegistryMaintenance& f) {
            if (f.valorCampo(kAdmin).isEmpty() || f.valorCampo(kLoja).isEmpty()) {
                ui::MsgBox(QStringLiteral("Você deve escolher uma Administradora e uma Loja!"),
                           ui::vbOKOnly | ui::vbInformation);
                return false;
            }
            return validaPar(f);
        };
        d.antes[Passo::Excluir] = validaPar;
        d.antes[Passo::Imprime] = validaPar;
        // The grid shows the pair's codes in the order read.
        d.depois[Passo::Localizar] = [](RegistryMaintenance& f) {
            KeyGrid& g = grade(f);
            codorigem::limpar(g);
            odbc::Recordset rs = f.lido();
            int linha = 1;
            for (rs.moveFirst(); !rs.isEOF(); rs.moveNext(), ++linha) {
                if (linha > 1) codorigem::adicionaLinha(g);
                g.definirTexto(linha, 1, rs.text(QStringLiteral("AdmLj_Codigo_Origem")));
            }
            g.setCurrentCell(1, 1);
        };
        d.depois[Passo::Cancelar] = [](RegistryMaintenance& f) { codorigem::limpar(grade(f)); };
        d.cancelaNaCarga = true;
        d.impressao = {"REL_CR_CODIGOS_DE_ORIGEM", "Cadastro de Códigos de Origem (Visualização)", 602006};
        d.impressao.montaSql = [](const visibilidade::Regra& r) { return codorigem::sqlImpressao(r); };
        d.impressao.colunas = {QStringLiteral("CNC_ADMINISTRADORA.ADM_CODIGO_ADMIN"), QStringLiteral("CNC_LOJA.LOJ_NUMERO_LOJA")};
        d.lista.retorno = {"Adm_Codigo_Admin", "Loj_Numero_Loja"};
        d.lista.partesObrigatorias = 2;
        d.lista.escolher = [](RegistryMaintenance& f) { return frm_Cad_CodOrigem_2::escolher(&f); };
        // The grid and its up-down control on the edit frame.
        d.montar = [](RegistryMaintenance& f) {
            auto* g = new KeyGrid;
            g->setObjectName(QStringLiteral("flgOrigem"));
            g->verticalHeader()->hide();
            g->horizontalHeader()->hide();
            g->verticalHeader()->setDefaultSectionSize(20);
            g->setMinimumSize(360, 220);
            codorigem::montar(*g);
            g->aoDigitar = [g](int r, int c, QChar t) { codorigem::digitar(*g, r, c, t); };
            g->aoSoltar = [g](int r, int c, int tecla, Qt::KeyboardModifiers m) { codorigem::soltar(*g, r, c, tecla, m); };
            auto* upd = new QWidget;
            upd->setObjectName(QStringLiteral("updOrigem"));
            auto* botoes = new QVBoxLayout(upd);
            botoes->setContentsMargins(0, 0, 0, 0);
            auto* acima = new QToolButton;
            acima->setObjectName(QStringLiteral("updOrigemAcima"));
            acima->setArrowType(Qt::UpArrow);
            auto* abaixo = new QToolButton;
            abaixo->setObjectName(QStringLiteral("updOrigemAbaixo"));
            abaixo->setArrowType(Qt::DownArrow);
            // The arrows act on the grid and leave the focus there, so that what is typed next
            // goes into the row they chose.
            for (QToolButton* b : {acima, abaixo}) b->setFocusPolicy(Qt::NoFocus);
            QObject::connect(acima, &QToolButton::clicked, g, [g] {
                codorigem::removeUltimaLinha(*g);
                g->setFocus(Qt::OtherFocusReason);
            });
            QObject::connect(abaixo, &QToolButton::clicked, g, [g] {
                codorigem::adicionaLinha(*g);
                g->setFocus(Qt::OtherFocusReason);
            });
            botoes->addWidget(acima);
            botoes->addWidget(abaixo);
            botoes->addStretch();
            auto* conteudo = new QWidget;
            auto* linha = new QHBoxLayout(conteudo);
            linha->setContentsMargins(0, 0, 0, 0);
            linha->addWidget(upd);
            linha->addWidget(g, 1);
            if (QWidget* p = f.pagina(0)) p->layout()->addWidget(conteudo);
        };
        return d;
    }();
    return d;
}

frm_Cad_CodOrigem_1::frm_Cad_CodOrigem_1(QWidget* parent)
    : RegistryMaintenance(defCodOrigem(), parent), flgOrigem(&grade(*this)) {}

// ---- the list and inquiry ------------------------------------------------------------------

frm_Cad_CodOrigem_2::frm_Cad_CodOrigem_2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_Cad_CodOrigem_2"));
    setWindowTitle(QStringLiteral("Localizar Cadastros de Codigos de Origem"));
    using namespace forms::layout;
    dgCodigoOrigem = inquiry::lista("dgCodigoOrigem", {inquiry::coluna("Adm_Nome_Administradora", "Administradora"),
                                                       inquiry::coluna("Loj_Nome_Loja", "Loja"),
                                                       inquiry::coluna("AdmLj_Codigo_Origem", "Origem")});
    Column {
        GroupBox("Frame1", "Filtro").holding(Row {
            Form { Label("lblAdmin", "Administradora:"),
                   Combo("dcAdmin").editable().bind(dcAdmin),
                   Label("lblLoja", "Loja:"),
                   Combo("dcLojID").editable().bind(dcLojID),
                   Label("lblCodOrigem", "Cód. de Origem:"),
                   Edit("txtCodOrigem").maxLength(codorigem::kTamanho).bind(txtCodOrigem) },
            Column {
                // Enter in the filters filters; in the grid it selects.
                IconButton("cmdLocalizar", "Localizar", QStyle::SP_FileDialogContentsView).isDefault()
                    .onClicked([this] { FormHelper::operacao([this] { Localizar(); }); }),
                st },
        }),
        Grow(dgCodigoOrigem),
        Row { st,
              Button("cmdSelecionar", "S&elecionar").bind(cmdSelecionar)
                  .onClicked([this] { Selecionar(); }),
              Button("cmdLimpar", "&Limpar").onClicked([this] { FormHelper::operacao([this] { Limpar(); }); }),
              Button("cmdSair", "Sai&r").isCancel().onClicked([this] { reject(); }),
              Button("cmdAjuda", "&Ajuda").enabled(false) },
    }.attachTo(this);
    DataCombo::definirColunas(*dcAdmin, QStringLiteral("Adm_Nome_Administradora"), QStringLiteral("Adm_Codigo_Admin"));
    DataCombo::definirColunas(*dcLojID, QStringLiteral("Loj_Nome_Loja"), QStringLiteral("Loj_Numero_Loja"));
    connect(dgCodigoOrigem, &ResultGrid::selectRequested, this, [this] {
        if (!consultaExterna()) Selecionar();
    });
    resize(620, 420);
    base_ = new FormHelper(*this);
    base_->setCarga([this] {
        forms::posicionar(*this, 200);
        FC_Query(true);
    });
    base_->setAtivacao([this] { FormHelper::operacao([this] { ativar(); }); });
}

QStringList frm_Cad_CodOrigem_2::escolher(QWidget* parent) {
    frm_Cad_CodOrigem_2 lista(parent);
    FormHelper::mostrarModal(lista);
    return lista.escolhido;
}

bool frm_Cad_CodOrigem_2::consultaExterna() const { return property("bConsultaExternaCodOrigem").toBool(); }

bool frm_Cad_CodOrigem_2::FC_Query(bool preencher) {
    ui::Hourglass ampulheta;
    try {
        // A user without stores sees an empty list, with nothing to choose.
        const odbc::Recordset rs = codigosVistos(kTodosOsCodigos);
        dgCodigoOrigem->setRecordset(rs);
        if (preencher && !funcs::FC_Preenche_Administradoras_Lojas(*dcAdmin, *dcLojID)) return false;
        return rs.isOpen();
    } catch (const AppError& e) {
        ui::restorePointer();
        funcs::sbMostrarErroSistema(QStringLiteral("FC_Query"), e);
        return false;
    }
}

void frm_Cad_CodOrigem_2::ativar() {
    if (consultaExterna()) {
        setWindowTitle(QStringLiteral("Consulta Códigos de Origem"));
        cmdSelecionar->setEnabled(false);
        return;
    }
    VerficaRecordset();
}

void frm_Cad_CodOrigem_2::VerficaRecordset() {
    const odbc::Recordset rs = dgCodigoOrigem->recordset();
    const bool vazio = !rs.isOpen() || rs.recordCount() == 0;
    if (vazio) {
        ui::MsgBox(QStringLiteral("Nenhum registro foi encontrado!"), ui::vbOKOnly | ui::vbInformation);
        cmdSelecionar->setEnabled(false);
        dgCodigoOrigem->grid()->setEnabled(false);
        return;
    }
    cmdSelecionar->setEnabled(!consultaExterna());
    dgCodigoOrigem->grid()->setEnabled(true);
    dgCodigoOrigem->grid()->setFocus();
}

void frm_Cad_CodOrigem_2::Localizar() {
    if (!funcs::FC_Valida_Administradora(*dcAdmin) || !funcs::FC_Valida_Loja(*dcLojID)) return;
    QStringList filtro;
    if (const QString admin = DataCombo::valor(*dcAdmin); !admin.isEmpty())
        filtro << QStringLiteral("Adm_Codigo_Admin = ") + Escrito::text(admin).written();
    else if (const QString dele = criterioDoUsuario(QStringLiteral("Adm_Codigo_Admin")); !dele.isEmpty())
        filtro << dele;
    // The typed code is a text of the filter: its apostrophes doubled.
    if (!txtCodOrigem->text().isEmpty())
        filtro << QStringLiteral("AdmLj_Codigo_Origem = ") + Escrito::text(txtCodOrigem->text()).written();
    if (const QString loja = DataCombo::valor(*dcLojID); !loja.isEmpty())
        filtro << QStringLiteral("Loj_Numero_Loja = ") + loja;
    // The rows as the database holds them now, filtered.
    if (!FC_Query(false) && !dgCodigoOrigem->recordset().isOpen()) {
        VerficaRecordset();
        return;
    }
    odbc::Recordset rs = dgCodigoOrigem->recordset();
    rs.setFilter(filtro.join(QStringLiteral(" AND ")));
    dgCodigoOrigem->refresh(false);
    dgCodigoOrigem->setCurrentRow(rs.recordCount() > 0 ? 0 : -1);
    VerficaRecordset();
}

void frm_Cad_CodOrigem_2::Limpar() {
    DataCombo::limpar(*dcAdmin);
    DataCombo::limpar(*dcLojID);
    txtCodOrigem->clear();
    if (!funcs::FC_Valida_Administradora(*dcAdmin) || !funcs::FC_Valida_Loja(*dcLojID)) return;
    const bool lido = FC_Query(false);
    const odbc::Recordset rs = dgCodigoOrigem->recordset();
    cmdSelecionar->setEnabled(lido && rs.recordCount() > 0 && !consultaExterna());
}

void frm_Cad_CodOrigem_2::Selecionar() {
    if (consultaExterna()) return;
    const odbc::Recordset rs = dgCodigoOrigem->recordset();
    // Nothing to choose without a current row.
    if (!rs.isOpen() || rs.isEOF() || rs.isBOF()) return;
    escolhido = {rs.text(QStringLiteral("Adm_Codigo_Admin")), rs.text(QStringLiteral("Loj_Numero_Loja"))};
    accept();
}

// ---- the replication -----------------------------------------------------------------------

namespace {
// The server refused a row whose key another row already holds: PostgreSQL's state, or SQL
// Server's (2627, 2601) and Oracle's (ORA-00001) numbers at the head of the description.
bool chaveDuplicada(const AppError& e) {
    if (e.sqlState == QLatin1String("23505")) return true;
    if (e.sqlState != QLatin1String("23000")) return false;
    const QString d = e.description.trimmed();
    return d.startsWith(QLatin1String("2627;")) || d.startsWith(QLatin1String("2601;")) ||
           d.startsWith(QLatin1String("1;")) || d.contains(QLatin1String("ORA-00001"));
}

void replicar(const alcance::Prova& prova, const QString& origem, const QString& destino) {
    database::onData(database::Envio::noAlcance(prova, 
        database::callText(QStringLiteral("SP_REPLICA_CORIGEM_ADM"), {Escrito::text(origem), Escrito::text(destino)})));
}

// An administrator's codes: the stores they name, and those of stores not his as
// "store/sequence/code".
struct Codigos {
    QList<qint32> lojas;
    QStringList fora;
};

Codigos codigosDe(alcance::Conferencia& c, const QString& admin) {
    // Read in the copy's transaction (the data login may not lock the codes); what is not his is
    // compared, never shown.
    odbc::Recordset rs = database::onData(database::Envio::daEmpresa(
        "the codes of stores not the user's that a copy of an administrator reaches, compared before and after it",
        QStringLiteral("SELECT Loj_Numero_Loja, AdmLj_Sequencial, AdmLj_Codigo_Origem FROM CNC_Codigo_Origem "
                       "WHERE Adm_Codigo_Admin = ") +
            Escrito::text(admin).written()));
    const visibilidade::Lojas lojas = c.regra().lojas();
    Codigos r;
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext()) {
        const qint32 loja = rs.value(QStringLiteral("Loj_Numero_Loja")).toInt();
        if (!r.lojas.contains(loja)) r.lojas << loja;
        if (lojas.contem(loja)) continue;
        r.fora << QString::number(loja) + u'/' + rs.text(QStringLiteral("AdmLj_Sequencial")) + u'/' +
                      rs.text(QStringLiteral("AdmLj_Codigo_Origem"));
    }
    r.fora.sort();
    return r;
}

QStringList codigosForaDe(alcance::Conferencia& c, const QString& admin) { return codigosDe(c, admin).fora; }

// The copy, through the one routine of a write's reach. The server copies the whole origin
// administrator, so for a user other than "Admin" it runs only when both administrators are his
// and every store of the origin's codes is one of his, as the base holds them in the copy's
// transaction. A code of another store may still reach the origin while it runs: the
// destination's rows outside his stores are read before and after it, and any change there
// undoes the copy. The refusal's text when nothing was copied, else "".
QString replicarDoUsuario(const QString& origem, const QString& destino) {
    const QString fora = QStringLiteral("A Administradora Origem tem Códigos de Origem de Lojas que você não pode ver. "
                                        "Nada foi replicado.");
    // The data login holds no lock on the codes: a code that reaches the origin after this read
    // is met by the check of what the copy left.
    const auto antes = [&](alcance::Conferencia& c) -> alcance::Depois {
        if (!c.ve({origem, destino}, {}))
            throw alcance::Recusada{QStringLiteral("Você não tem acesso à Administradora Origem ou à Destino. Nada foi replicado.")};
        const Codigos daOrigem = codigosDe(c, origem);
        if (!daOrigem.fora.isEmpty()) throw alcance::Recusada{fora};
        // What the copy writes: the destination's codes of the origin's stores, held by those
        // owners (the login cannot lock the codes); a code that reaches the origin meanwhile is
        // met by the check of what the copy left.
        QList<alcance::Linha> copiadas = {{destino, std::nullopt}};
        for (qint32 loja : daOrigem.lojas) copiadas << alcance::Linha{destino, loja};
        c.porValor(QStringLiteral("cnc_codigo_origem"), copiadas);
        const QStringList alheios = codigosForaDe(c, destino);
        return [destino, alheios, fora](alcance::Conferencia& d) {
            if (codigosForaDe(d, destino) != alheios) throw alcance::Recusada{fora};
        };
    };
    try {
        alcance::gravar(database::Base::Dados, {}, antes, [&](const alcance::Prova& prova) {
            replicar(prova, origem, destino);
            return true;
        });
    } catch (const alcance::Recusada& r) {
        return r.texto;
    }
    return {};
}
}  // namespace

frm_Cad_CodOrigem_Adm_1::frm_Cad_CodOrigem_Adm_1(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_Cad_CodOrigem_Adm_1"));
    setWindowTitle(QStringLiteral("Replicar Cadastros de Codigos de Origem Por Administradora"));
    using namespace forms::layout;
    dgCodigoOrigem = inquiry::lista("dgCodigoOrigem", {inquiry::coluna("Adm_Nome_Administradora", "Administradora"),
                                                       inquiry::coluna("Loj_Nome_Loja", "Loja"),
                                                       inquiry::coluna("AdmLj_Codigo_Origem", "Origem")});
    Column {
        GroupBox("Frame2", "Filtro").holding(Row {
            Grow(Form { Label("lblAdmin", "Administradora Origem:"), Combo("dcAdmin").editable().bind(dcAdmin),
                        Label("lblAdminDest", "Administrador Destino:"),
                        Combo("dcAdminDest").editable().bind(dcAdminDest) }),
            Column { IconButton("cmdExecutar", "Replicar o Código de Origem", QStyle::SP_DialogApplyButton)
                         .isDefault().onClicked([this] { Executar(); }),
                     st },
        }),
        Grow(dgCodigoOrigem),
        Row { st, Button("cmdSair", "Sai&r").isCancel().onClicked([this] { reject(); }),
              Button("cmdAjuda", "&Ajuda").enabled(false) },
    }.attachTo(this);
    for (QComboBox* cb : {dcAdmin, dcAdminDest})
        DataCombo::definirColunas(*cb, QStringLiteral("Adm_Nome_Administradora"), QStringLiteral("Adm_Codigo_Admin"));
    // Leaving the origin shows its codes as the data base holds them.
    connect(dcAdmin->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { FormHelper::operacao([this] { verificarOrigem(); }); });
    resize(620, 420);
    base_ = new FormHelper(*this);
    base_->setCarga([this] {
        forms::posicionar(*this, 200);
        FC_Query(true);
    });
    base_->setAtivacao([this] { FormHelper::operacao([this] { VerficaRecordset(); }); });
}

bool frm_Cad_CodOrigem_Adm_1::FC_Query(bool preencher) {
    ui::Hourglass ampulheta;
    try {
        previa_ = codigosVistos(kTodosOsCodigos);
        dgCodigoOrigem->setRecordset(previa_);
        if (preencher && (!funcs::FC_Preenche_Administradoras(*dcAdmin) || !funcs::FC_Preenche_Administradoras(*dcAdminDest)))
            return false;
        return true;
    } catch (const AppError& e) {
        ui::restorePointer();
        funcs::sbMostrarErroSistema(QStringLiteral("FC_Query"), e);
        return false;
    }
}

void frm_Cad_CodOrigem_Adm_1::VerficaRecordset() {
    const odbc::Recordset rs = dgCodigoOrigem->recordset();
    if (!rs.isOpen() || rs.isEOF() || rs.isBOF()) {
        ui::MsgBox(QStringLiteral("Nenhum registro foi encontrado!"), ui::vbOKOnly | ui::vbInformation);
        dgCodigoOrigem->grid()->setEnabled(false);
        return;
    }
    dgCodigoOrigem->grid()->setEnabled(true);
    dcAdmin->setFocus();
}

void frm_Cad_CodOrigem_Adm_1::verificarOrigem() {
    if (dcAdmin->currentText().isEmpty()) return;
    const QString admin = DataCombo::valor(*dcAdmin);
    dgCodigoOrigem->setRecordset(codigosVistos(
        database::callText(QStringLiteral("CNC_CONS_ADMLJ"), {Escrito::text(admin), Escrito::null()}), {admin, {}}));
}

void frm_Cad_CodOrigem_Adm_1::Executar() {
    if (!funcs::FC_Valida_Administradora(*dcAdmin) || !funcs::FC_Valida_Administradora(*dcAdminDest)) return;
    FormHelper::operacao([this] {
        const QString origem = DataCombo::valor(*dcAdmin), destino = DataCombo::valor(*dcAdminDest);
        QString filtro;
        if (!origem.isEmpty())
            filtro = QStringLiteral("Adm_Codigo_Admin = ") + Escrito::text(origem).written();
        else
            filtro = criterioDoUsuario(QStringLiteral("Adm_Codigo_Admin"));
        FC_Query(false);
        odbc::Recordset rs = dgCodigoOrigem->recordset();
        if (rs.isOpen()) {
            rs.setFilter(filtro);
            dgCodigoOrigem->refresh(false);
        }
        VerficaRecordset();
        ui::Hourglass ampulheta;
        const auto recusa = [](const QString& texto, int icone, QComboBox* foco) {
            ui::restorePointer();
            ui::MsgBox(texto, ui::vbOKOnly | icone, QStringLiteral("Atenção!"));
            foco->setFocus();
        };
        if (origem.isEmpty()) return recusa(QStringLiteral("A Administradora Origem não foi informada."), ui::vbCritical, dcAdmin);
        if (destino.isEmpty())
            return recusa(QStringLiteral("A Administradora Destino não foi informada."), ui::vbCritical, dcAdminDest);
        if (destino == origem)
            return recusa(QStringLiteral("A Administradora Destino não pode ser igual a Administradora Origem."),
                          ui::vbInformation, dcAdminDest);
        // The codes of the origin he sees: its rows carry a store, which the rule chooses too.
        if (semLinhas(codigosVistos(
                database::callText(QStringLiteral("CNC_CONS_ADMLJ"), {Escrito::text(origem), Escrito::null()}), {origem, {}})))
            return recusa(QStringLiteral("Não existem Códigos de Origem para a Administradora de Origem selecionada."),
                          ui::vbInformation, dcAdmin);
        try {
            if (const QString recusada = replicarDoUsuario(origem, destino); !recusada.isEmpty())
                return recusa(recusada, ui::vbExclamation, dcAdmin);
        } catch (const AppError& e) {
            // Another user's copy to the same administrator got there first: the copy is one call
            // and wrote nothing; a new try starts from what that copy left.
            if (!chaveDuplicada(e)) throw;
            return recusa(QStringLiteral("Outro usuário replicou Códigos de Origem para a Administradora Destino ao "
                                         "mesmo tempo. Nada foi replicado: tente de novo."),
                          ui::vbExclamation, dcAdminDest);
        }
        ui::restorePointer();
        ui::MsgBox(QStringLiteral("O Processo de Replicação foi realizado com sucesso!"), ui::vbOKOnly | ui::vbInformation,
                   QStringLiteral("Aviso!"));
        accept();
    });
}
