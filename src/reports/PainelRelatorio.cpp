/*
 * Gives the filter panels their building blocks. The helpers create controls under the names
 * passed in and put them on rows of forma_, which disposicao() later turns into the panel's
 * layout. Lists bound to database columns are also noted in listas_ with their kind, and plan
 * lists in planos_; through these the window finds what to fill, taking the call text from
 * chamadaDaLista(). Frames and rows handed out with a Conteudo share that layout with the caller,
 * so additions must be made before the window is laid out.
 */
#include "reports/PainelRelatorio.h"
#include "platform/core/Clock.h"
#include "forms/DataCombo.h"
#include "forms/Meses.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Each kind's call on the data connection (the user's administrators and stores are asked by
// the window) and the columns its lists show and bind.
struct DefinicaoLista {
    ListaRelatorio tipo;
    const char* chamada;
    const char* lista;
    const char* vinculo;
};

// Rows are found by kind, not by position, so their order is free. Every value of ListaRelatorio
// needs a row here, because definicao() has no fallback. The two kinds with an empty call still
// need theirs for the column names.
const DefinicaoLista kListas[] = {
    {ListaRelatorio::StatusVendasEfetuadas, "CNC_CONS_SC_IN IN('  ','CM','DL','DV','EM')", "SC_Descricao", "SC_Codigo"},
    {ListaRelatorio::StatusFinanceiroEfetuadas, "CNC_CONS_SC_IN IN('  ','CM','DL','DV','EM','CA')", "SC_Descricao", "SC_Codigo"},
    {ListaRelatorio::StatusBancoEfetuadas, "CNC_CONS_SC_IN IN('  ','CM','DV','EM')", "SC_Descricao", "SC_Codigo"},
    {ListaRelatorio::StatusSemConciliados, "CNC_CONS_SC_IN NOT IN ('CO')", "SC_Descricao", "SC_Codigo"},
    {ListaRelatorio::Status, "CNC_CONS_SC", "SC_Descricao", "SC_Codigo"},
    {ListaRelatorio::StatusDiferencas, "CNC_CONS_SC_IN IN('DV','DL')", "SC_Descricao", "SC_Codigo"},
    {ListaRelatorio::Exportador, "CNC_CONS_ARQS NULL, NULL, NULL", "ArqS_Nome_Exportacao", "ArqS_Num_Exportador"},
    {ListaRelatorio::Produto, "CNC_CONS_PROD NULL, NULL", "Prod_Nome_Produto", "Prod_Codigo"},
    {ListaRelatorio::Administradora, "", "Adm_Nome_Administradora", "Adm_Codigo_Admin"},
    {ListaRelatorio::Loja, "", "Loj_Nome_Loja", "Loj_Numero_Loja"},
    {ListaRelatorio::Justificativa, "CNC_CONS_JUST NULL", "just_desc", "just_codigo"},
};

const DefinicaoLista& definicao(ListaRelatorio tipo) {
    for (const DefinicaoLista& d : kListas)
        if (d.tipo == tipo) return d;
    // Reaching this point is undefined behaviour, not an error that can be caught: a new kind must
    // get its row in kListas before a panel uses it.
    Q_UNREACHABLE();
}

using namespace forms::layout;

// A frame's item whose contents are still open to additions: they are read when the window
// is laid out.
Item comConteudo(QWidget* frame, const PainelRelatorio::Conteudo& conteudo) {
    Item i(frame);
    // The item and the panel hold the same Layout object, so what the panel adds later still
    // appears in the frame.
    i.layout = conteudo;
    return i;
}
Item aberto(const PainelRelatorio::Conteudo& conteudo) {
    Item i(Row {});
    i.layout = conteudo;
    return i;
}

}  // namespace

QString chamadaDaLista(ListaRelatorio tipo) { return QString::fromLatin1(definicao(tipo).chamada); }

PainelRelatorio::PainelRelatorio(QWidget* pai, const QString& nome) : QWidget(pai) {
    setObjectName(nome);
    // Hidden explicitly, so that showing the parent doesn't bring up every panel at once; a panel
    // appears only when it is shown itself.
    hide();
}

// Uses the rows gathered in forma_, so the panel must have declared its blocks by the time this is
// called.
Layout PainelRelatorio::disposicao() const { return Column { forma_, st }.margins(0); }

void PainelRelatorio::bloco(const Item& item) { forma_.add(QString()).add(item); }

void PainelRelatorio::rotulado(const QString& rotulo, QWidget* w) { forma_.add(rotulo).add(w); }

QComboBox* PainelRelatorio::novaLista(const QString& nome) {
    auto* c = new QComboBox(this);
    c->setObjectName(nome);
    // As wide as 24 characters whatever the longest name in the base: the window stays
    // within the workspace, and the open list shows the names whole.
    c->setMinimumContentsLength(24);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

// Entering the combo in listas_ is what gets it filled. Combos made with novaLista() alone, as in
// plano() and listaFixa(), stay out of it and get their items another way. The caller still has to
// place the combo on a row.
QComboBox* PainelRelatorio::listaVinculada(ListaRelatorio tipo, const QString& nome) {
    QComboBox* c = novaLista(nome);
    const DefinicaoLista& d = definicao(tipo);
    DataCombo::definirColunas(*c, QString::fromLatin1(d.lista), QString::fromLatin1(d.vinculo));
    listas_.append({tipo, c});
    return c;
}

QComboBox* PainelRelatorio::lista(ListaRelatorio tipo, const QString& rotulo, const QString& nome) {
    QComboBox* c = listaVinculada(tipo, nome);
    rotulado(rotulo, c);
    return c;
}

QComboBox* PainelRelatorio::admin(int n) {
    return lista(ListaRelatorio::Administradora, QStringLiteral("Administradora:"), QStringLiteral("dcAdmin%1").arg(n));
}

QComboBox* PainelRelatorio::loja(int n) {
    return lista(ListaRelatorio::Loja, QStringLiteral("Loja:"), QStringLiteral("dcLoja%1").arg(n));
}

QComboBox* PainelRelatorio::produto(int n) {
    return lista(ListaRelatorio::Produto, QStringLiteral("Produto:"), QStringLiteral("dcProduto%1").arg(n));
}

// The combo is editable, so its text may match no item; fnTipoPlano() checks for that when the
// value is read. Index 3 gives the name "cboTipoPlano(3)".
QComboBox* PainelRelatorio::plano(int indice, const QString& rotulo) {
    QComboBox* c = novaLista(QStringLiteral("cboTipoPlano(%1)").arg(indice));
    c->setEditable(true);
    rotulado(rotulo, c);
    planos_.append(c);
    return c;
}

QComboBox* PainelRelatorio::listaFixa(const QString& rotulo, const QString& nome, const QStringList& itens,
                                      const QList<int>& dados) {
    QComboBox* c = novaLista(nome);
    // value(i) yields 0 when dados is shorter than itens: three items with the data 5 and 7 get 5,
    // 7 and 0.
    for (int i = 0; i < itens.size(); ++i) c->addItem(itens[i], dados.value(i));
    // Adding the first item to an empty combo selects it, so the choice is taken back to leave the
    // list with nothing chosen.
    c->setCurrentIndex(-1);
    rotulado(rotulo, c);
    return c;
}

// Each of the three lists has a kind of its own, so one panel can offer different statuses per
// movement. With n = 2 the combos are named dcConcMV2, dcConcMF2 and dcConcMB2.
PainelRelatorio::Conciliacao PainelRelatorio::conciliacao(int n, ListaRelatorio mv, ListaRelatorio mf, ListaRelatorio mb) {
    Conciliacao c;
    c.dcConcMV = listaVinculada(mv, QStringLiteral("dcConcMV%1").arg(n));
    c.dcConcMF = listaVinculada(mf, QStringLiteral("dcConcMF%1").arg(n));
    c.dcConcMB = listaVinculada(mb, QStringLiteral("dcConcMB%1").arg(n));
    bloco(Group(QStringLiteral("Filtros Por Tipo de Conciliação"),
                Form { "Movimento de Vendas (MV):", c.dcConcMV, "Movimento Financeiro (MF):", c.dcConcMF,
                       "Movimento Banco (MB):", c.dcConcMB }));
    return c;
}

// Only enables or disables the three controls; the option and the exporter chosen stay as they are
// while the box is unticked.
void PainelRelatorio::Exportacao::aplicar() const {
    const bool m = chk->isChecked();
    naoExportados->setEnabled(m);
    exportados->setEnabled(m);
    dcExportador->setEnabled(m);
}

void PainelRelatorio::Exportacao::limpar() const {
    chk->setChecked(false);
    // Called directly because setChecked() emits no signal when the box is already unticked, and
    // because a frame made without the rule has no handler.
    aplicar();
    DataCombo::limpar(*dcExportador);
}

PainelRelatorio::Exportacao PainelRelatorio::exportacao(int n, bool comRegra) {
    Exportacao e;
    e.dcExportador = listaVinculada(ListaRelatorio::Exportador, QStringLiteral("dcExportador%1").arg(n));
    Radio nao(QStringLiteral("optStatusExportacao%1(0)").arg(n), QStringLiteral("Registros Não Exportados"));
    Radio sim(QStringLiteral("optStatusExportacao%1(1)").arg(n), QStringLiteral("Registros Exportados"));
    Check chk(QStringLiteral("chkFiltroExportacao%1").arg(n), QStringLiteral("Filtrar Por Status da Exportação e Exportador"));
    nao.checked().bind(e.naoExportados);
    sim.bind(e.exportados);
    chk.bind(e.chk);
    // The lambda copies e, pointers included, so the combo, both options and the box must be bound
    // before this line. With comRegra false, ticking the box leaves the other controls as they
    // are.
    if (comRegra) chk.onToggled([e](bool) { e.aplicar(); });
    bloco(GroupBox(QStringLiteral("fraExportacao%1").arg(n)).holding(Form {
        QString(), chk,
        QString(), Row { nao, sim, st }.margins(0),
        "Exportador:", e.dcExportador }));
    return e;
}

// The name serves three widgets: "optTipoRelatorio1" gives the frame "fraoptTipoRelatorio1" and
// the options "optTipoRelatorio1(0)" and "optTipoRelatorio1(1)".
PainelRelatorio::DuasOpcoes PainelRelatorio::duasOpcoes(const QString& titulo, const QString& nome, const QString& a,
                                                        const QString& b) {
    DuasOpcoes d{};
    GroupBox frame(QStringLiteral("fra") + nome, titulo);
    frame.bind(d.frame);
    d.conteudo = std::make_shared<Layout>(Row {
        Radio(nome + QStringLiteral("(0)"), a).checked().bind(d.op0),
        Radio(nome + QStringLiteral("(1)"), b).bind(d.op1),
    });
    bloco(comConteudo(d.frame, d.conteudo));
    return d;
}

// op0 is "Analitico" and op1 "Sintético", so a new panel starts on the analytic report.
PainelRelatorio::DuasOpcoes PainelRelatorio::tipoRelatorio(int n) {
    return duasOpcoes(QStringLiteral("Tipo de Relatório"), QStringLiteral("optTipoRelatorio%1").arg(n),
                      QStringLiteral("Analitico"), QStringLiteral("Sintético"));
}

PainelRelatorio::Periodo PainelRelatorio::periodo(const QString& titulo, const PeriodWidget::Names& nomes,
                                                  const QString& formato, PeriodWidget::Options opcoes) {
    Periodo p{};
    GroupBox(QString(), titulo).bind(p.frame);
    p.periodo = new PeriodWidget(p.frame, nomes, QString(), formato, opcoes);
    // Months: from the first day of the first month to the last day of the last.
    if (forms::soMesEAno(formato)) {
        forms::manterNaPontaDoMes(*p.periodo->start(), forms::PontaDoMes::Primeiro);
        forms::manterNaPontaDoMes(*p.periodo->end(), forms::PontaDoMes::Ultimo);
    }
    // The row is kept in the result so that dataContabTrans() or the panel can put more beside the
    // period.
    p.conteudo = std::make_shared<Layout>(Row { p.periodo });
    bloco(comConteudo(p.frame, p.conteudo));
    return p;
}

// Adds to the row of an existing period instead of making a block, and returns that period's frame
// and row with the two new options. Here the second option is the one chosen at first, unlike in
// duasOpcoes().
PainelRelatorio::DuasOpcoes PainelRelatorio::dataContabTrans(const Periodo& p, const QString& contab, const QString& trans) {
    DuasOpcoes d{p.frame, nullptr, nullptr, p.conteudo};
    // In a frame of their own: they exclude each other, not the frame's other options.
    p.conteudo->add(Frame(QString()).holding(Column {
        Radio(contab, QStringLiteral("Dt Contábil")).bind(d.op0),
        Radio(trans, QStringLiteral("Dt Transação")).checked().bind(d.op1),
    }.margins(0)));
    return d;
}

QDateEdit* PainelRelatorio::data(const QString& rotulo, const QString& nome, const QString& formato) {
    QDateEdit* d = nullptr;
    // bind() fills d at once, so the month rule and the row below can already use it.
    DateEdit(nome).bind(d).with([&](QDateEdit& e) {
        e.setDisplayFormat(formato);
        e.setCalendarPopup(true);
    });
    // A month stands for the day it closes on.
    if (forms::soMesEAno(formato)) forms::manterNaPontaDoMes(*d, forms::PontaDoMes::Ultimo);
    rotulado(rotulo, d);
    return d;
}

QLineEdit* PainelRelatorio::texto(const QString& rotulo, const QString& nome) {
    QLineEdit* t = nullptr;
    Edit(nome).bind(t);
    rotulado(rotulo, t);
    return t;
}

MoneyBox* PainelRelatorio::caixaValor(const QString& rotulo, const QString& nome) {
    MoneyBox* t = nullptr;
    Money(nome).bind(t);
    rotulado(rotulo, t);
    return t;
}

QCheckBox* PainelRelatorio::caixa(const QString& nome, const QString& texto, bool marcada, const Conteudo& linha) {
    QCheckBox* c = nullptr;
    Check(nome, texto).checked(marcada).bind(c);
    // A given row takes the box, and no new block is made; rows from linha() are meant for this.
    if (linha) linha->add(c);
    else bloco(c);
    return c;
}

// The empty row is placed in the panel right away, which fixes its position among the blocks, and
// is filled afterwards through the returned pointer. The stretch after it keeps the items to the
// left.
PainelRelatorio::Conteudo PainelRelatorio::linha() {
    auto l = std::make_shared<Layout>(Row {});
    bloco(Row { aberto(l), st });
    return l;
}

void PainelRelatorio::limparListas(std::initializer_list<QComboBox*> listas) {
    for (QComboBox* c : listas) DataCombo::limpar(*c);
}

void PainelRelatorio::reiniciar(PeriodWidget& p) {
    p.setDates(Clock::today());
    // box() is null for a period without a box, which then only gets its dates.
    if (p.box()) p.box()->setChecked(true);
}
