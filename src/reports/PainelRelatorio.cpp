#include "reports/PainelRelatorio.h"
#include "platform/core/Clock.h"
#include "forms/DataCombo.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Each kind's call on the data connection (the user's administrators and stores are asked by
// the window) and the columns its lists show and bind.
struct DefinicaoLista {
    ListaRelatorio tipo;
    const char* chamada;
    const char* lista;
    const char* vinculo;
};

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
    Q_UNREACHABLE();
}

QRadioButton* opcao(QWidget* pai, QLayout* l, const QString& nome, const QString& texto) {
    auto* o = new QRadioButton(texto, pai);
    o->setObjectName(nome);
    l->addWidget(o);
    return o;
}

}  // namespace

QString chamadaDaLista(ListaRelatorio tipo) { return QString::fromLatin1(definicao(tipo).chamada); }

PainelRelatorio::PainelRelatorio(QWidget* pai, const QString& nome) : QWidget(pai) {
    setObjectName(nome);
    grade_ = new QGridLayout(this);
    grade_->setContentsMargins(0, 0, 0, 0);
    grade_->setColumnStretch(1, 1);
    hide();
}

void PainelRelatorio::bloco(QWidget* w) { grade_->addWidget(w, grade_->rowCount(), 0, 1, 2); }

void PainelRelatorio::rotulado(const QString& rotulo, QWidget* w, QWidget* pai, QGridLayout* grade) {
    if (!grade) grade = grade_;
    auto* lbl = new QLabel(rotulo, pai ? pai : this);
    lbl->setBuddy(w);
    const int linha = grade->rowCount();
    grade->addWidget(lbl, linha, 0);
    grade->addWidget(w, linha, 1);
}

QComboBox* PainelRelatorio::novaLista(const QString& nome, QWidget* pai) {
    auto* c = new QComboBox(pai ? pai : this);
    c->setObjectName(nome);
    // As wide as 24 characters whatever the longest name in the base: the window stays
    // within the workspace, and the open list shows the names whole.
    c->setMinimumContentsLength(24);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

QComboBox* PainelRelatorio::lista(ListaRelatorio tipo, const QString& rotulo, const QString& nome, QWidget* pai,
                                  QGridLayout* grade) {
    QComboBox* c = novaLista(nome, pai);
    const DefinicaoLista& d = definicao(tipo);
    DataCombo::definirColunas(*c, QString::fromLatin1(d.lista), QString::fromLatin1(d.vinculo));
    rotulado(rotulo, c, pai, grade);
    listas_.append({tipo, c});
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
    for (int i = 0; i < itens.size(); ++i) c->addItem(itens[i], dados.value(i));
    c->setCurrentIndex(-1);
    rotulado(rotulo, c);
    return c;
}

PainelRelatorio::Conciliacao PainelRelatorio::conciliacao(int n, ListaRelatorio mv, ListaRelatorio mf, ListaRelatorio mb) {
    auto* fr = new QGroupBox(QStringLiteral("Filtros Por Tipo de Conciliação"), this);
    auto* g = new QGridLayout(fr);
    Conciliacao c;
    c.dcConcMV = lista(mv, QStringLiteral("Movimento de Vendas (MV):"), QStringLiteral("dcConcMV%1").arg(n), fr, g);
    c.dcConcMF = lista(mf, QStringLiteral("Movimento Financeiro (MF):"), QStringLiteral("dcConcMF%1").arg(n), fr, g);
    c.dcConcMB = lista(mb, QStringLiteral("Movimento Banco (MB):"), QStringLiteral("dcConcMB%1").arg(n), fr, g);
    bloco(fr);
    return c;
}

void PainelRelatorio::Exportacao::aplicar() const {
    const bool m = chk->isChecked();
    naoExportados->setEnabled(m);
    exportados->setEnabled(m);
    dcExportador->setEnabled(m);
}

void PainelRelatorio::Exportacao::limpar() const {
    chk->setChecked(false);
    aplicar();
    DataCombo::limpar(*dcExportador);
}

PainelRelatorio::Exportacao PainelRelatorio::exportacao(int n, bool comRegra) {
    auto* fr = new QGroupBox(this);
    fr->setObjectName(QStringLiteral("fraExportacao%1").arg(n));
    auto* g = new QGridLayout(fr);
    Exportacao e;
    e.chk = new QCheckBox(QStringLiteral("Filtrar Por Status da Exportação e Exportador"), fr);
    e.chk->setObjectName(QStringLiteral("chkFiltroExportacao%1").arg(n));
    g->addWidget(e.chk, 0, 0, 1, 2);
    auto* o = new QWidget(fr);
    auto* lo = new QHBoxLayout(o);
    lo->setContentsMargins(0, 0, 0, 0);
    e.naoExportados = opcao(o, lo, QStringLiteral("optStatusExportacao%1(0)").arg(n), QStringLiteral("Registros Não Exportados"));
    e.naoExportados->setChecked(true);
    e.exportados = opcao(o, lo, QStringLiteral("optStatusExportacao%1(1)").arg(n), QStringLiteral("Registros Exportados"));
    lo->addStretch();
    g->addWidget(o, 1, 0, 1, 2);
    e.dcExportador = lista(ListaRelatorio::Exportador, QStringLiteral("Exportador:"), QStringLiteral("dcExportador%1").arg(n), fr, g);
    bloco(fr);
    if (comRegra) connect(e.chk, &QCheckBox::toggled, this, [e] { e.aplicar(); });
    return e;
}

PainelRelatorio::DuasOpcoes PainelRelatorio::duasOpcoes(const QString& titulo, const QString& nome, const QString& a,
                                                        const QString& b) {
    auto* g = new QGroupBox(titulo, this);
    g->setObjectName(QStringLiteral("fra") + nome);
    auto* l = new QHBoxLayout(g);
    DuasOpcoes d{g, opcao(g, l, nome + QStringLiteral("(0)"), a), opcao(g, l, nome + QStringLiteral("(1)"), b)};
    d.op0->setChecked(true);
    bloco(g);
    return d;
}

PainelRelatorio::DuasOpcoes PainelRelatorio::tipoRelatorio(int n) {
    return duasOpcoes(QStringLiteral("Tipo de Relatório"), QStringLiteral("optTipoRelatorio%1").arg(n),
                      QStringLiteral("Analitico"), QStringLiteral("Sintético"));
}

PainelRelatorio::Periodo PainelRelatorio::periodo(const QString& titulo, const PeriodWidget::Names& nomes,
                                                  const QString& formato, PeriodWidget::Options opcoes) {
    auto* fr = new QGroupBox(titulo, this);
    auto* l = new QHBoxLayout(fr);
    auto* p = new PeriodWidget(fr, nomes, QString(), formato, opcoes);
    l->addWidget(p);
    bloco(fr);
    return {fr, p};
}

PainelRelatorio::DuasOpcoes PainelRelatorio::dataContabTrans(const Periodo& p, const QString& contab, const QString& trans) {
    auto* w = new QWidget(p.frame);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    DuasOpcoes d{p.frame, opcao(w, l, contab, QStringLiteral("Dt Contábil")), opcao(w, l, trans, QStringLiteral("Dt Transação"))};
    d.op1->setChecked(true);
    p.frame->layout()->addWidget(w);
    return d;
}

QDateEdit* PainelRelatorio::data(const QString& rotulo, const QString& nome, const QString& formato) {
    auto* d = new QDateEdit(this);
    d->setObjectName(nome);
    d->setDisplayFormat(formato);
    d->setCalendarPopup(true);
    rotulado(rotulo, d);
    return d;
}

QLineEdit* PainelRelatorio::texto(const QString& rotulo, const QString& nome) {
    auto* t = new QLineEdit(this);
    t->setObjectName(nome);
    rotulado(rotulo, t);
    return t;
}

QCheckBox* PainelRelatorio::caixa(const QString& nome, const QString& texto, bool marcada, QBoxLayout* linha) {
    auto* c = new QCheckBox(texto, this);
    c->setObjectName(nome);
    c->setChecked(marcada);
    if (linha) linha->insertWidget(linha->count() - 1, c);
    else bloco(c);
    return c;
}

QBoxLayout* PainelRelatorio::linha() {
    auto* l = new QHBoxLayout;
    l->addStretch();
    grade_->addLayout(l, grade_->rowCount(), 0, 1, 2);
    return l;
}

int PainelRelatorio::numeroInicial(const QString& texto) {
    const QString t = texto.trimmed();
    int i = 0;
    while (i < t.size() && t[i].isDigit()) ++i;
    return t.left(i).toInt();
}

void PainelRelatorio::limparListas(std::initializer_list<QComboBox*> listas) {
    for (QComboBox* c : listas) DataCombo::limpar(*c);
}

void PainelRelatorio::reiniciar(PeriodWidget& p) {
    p.setDates(Clock::today());
    if (p.box()) p.box()->setChecked(true);
}
