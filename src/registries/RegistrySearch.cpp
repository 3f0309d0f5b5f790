/*
 * Builds and runs a registry's search list from the Lista definition of its owner window, so
 * filters, columns, queries and the reaction to an empty result are data there. The constructor
 * creates the controls; carregar runs the query and hands the recordset to the grid, which holds
 * it from then on. Localizar and Limpar both go through aplicarFiltros, and Selecionar passes the
 * current row's return columns to the owner before it closes the dialog.
 */
#include "registries/RegistrySearch.h"
#include "data_access/globals.h"
#include "platform/ui/MsgBox.h"
#include "registries/RegistryFields.h"
#include "registries/RegistryMaintenance.h"
#include "shell/FormBase.h"
#include "shell/ResultGrid.h"
#include "shell/funcs.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace registries;

namespace {
// Search lists open 200 twips from the left and the top of the screen.
constexpr int kPosicao = 200 / 15;
}

RegistrySearch::RegistrySearch(RegistryMaintenance& dono) : QDialog(&dono), dono_(dono) {
    const Lista& l = lista();
    setObjectName(l.nome);
    setWindowTitle(l.legenda);
    base_ = new FormBase(*this);
    base_->setAtivacao([this] { ativar(); });

    auto* raiz = new QVBoxLayout(this);
    if (!l.filtros.isEmpty()) {
        auto* framFiltros = new QGroupBox(this);
        framFiltros->setObjectName(QStringLiteral("framFiltros"));
        auto* linha = new QHBoxLayout(framFiltros);
        auto* forma = new QFormLayout;
        linha->addLayout(forma);
        for (const Filtro& f : l.filtros) criarControle(f.controle, *forma, *framFiltros);
        for (auto [nome, texto, metodo] : {std::tuple{"cmdLocalizar", "&Localizar", &RegistrySearch::Localizar},
                                           std::tuple{"cmdLimpar", "&Limpar", &RegistrySearch::Limpar}}) {
            auto* b = new QPushButton(QString::fromUtf8(texto), framFiltros);
            b->setObjectName(QString::fromLatin1(nome));
            linha->addWidget(b);
            // The lambda copies the member pointer, because the loop variable is gone by the time
            // the button is clicked.
            connect(b, &QPushButton::clicked, this, [this, metodo] { FormBase::operacao([&] { (this->*metodo)(); }); });
        }
        raiz->addWidget(framFiltros);
    }

    grid_ = new ResultGrid(l.grade, QStringLiteral("stbLista"), this);
    grid_->statusBar()->hide();
    QList<odbc::ModelColumn> colunas;
    for (const ColunaLista& c : l.colunas) colunas << odbc::ModelColumn(c.campo, c.legenda, odbc::ColumnFormat::Text);
    grid_->model()->setColumns(colunas);
    raiz->addWidget(grid_, 1);
    dados_ = new QObject(this);
    dados_->setObjectName(l.controleDados);

    auto* framAcoes = new QFrame(this);
    framAcoes->setObjectName(QStringLiteral("framAcoes"));
    auto* acoes = new QHBoxLayout(framAcoes);
    acoes->addStretch();
    auto botao = [&](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, framAcoes);
        b->setObjectName(QString::fromLatin1(nome));
        // QDialog makes its push buttons auto-default; with that off, Enter pressed in another
        // control cannot trigger Selecionar, Sair or Ajuda.
        b->setAutoDefault(false);
        acoes->addWidget(b);
        return b;
    };
    connect(botao("cmdSelecionar", QStringLiteral("S&elecionar")), &QPushButton::clicked, this,
            [this] { FormBase::operacao([this] { Selecionar(); }); });
    connect(botao("cmdSair", QStringLiteral("Sai&r")), &QPushButton::clicked, this, &RegistrySearch::Sair);
    botao("cmdAjuda", QStringLiteral("&Ajuda"))->setEnabled(false);
    raiz->addWidget(framAcoes);
    connect(grid_, &ResultGrid::selectRequested, this, [this] { FormBase::operacao([this] { Selecionar(); }); });

    resize(560, 360);
}

const Lista& RegistrySearch::lista() const { return dono_.definicao().lista; }

odbc::Recordset RegistrySearch::recordset() const { return grid_->recordset(); }

void RegistrySearch::carregar() {
    move(kPosicao, kPosicao);
    const Lista& l = lista();
    // The per-user query needs both conditions: a user who is not an administrator and a
    // definition that supplies one. Otherwise the general query runs.
    const Chamada& c =
        !funcs::fnUsuarioAdmin(globals::gsUsuario) && !l.consultaPorUsuario.vazia() ? l.consultaPorUsuario : l.consulta;
    Contexto ctx = dono_.contexto();
    // The query asks for its parameters by control name. A filter of this list answers first, and
    // the owner's field only when no filter has that name, so a name present in both gives the
    // filter's value.
    ctx.campo = [this](const QString& controle) {
        for (const Filtro& f : lista().filtros)
            if (f.controle.controle == controle) return valor(*this, f.controle);
        return dono_.valorCampo(controle);
    };
    grid_->setRecordset(executar(c, ctx));
}

void RegistrySearch::ativar() {
    grid_->grid()->setFocus();
    switch (lista().vazio) {
        case Vazio::Nada: break;
        case Vazio::FechaLista:
            if (semLinhas(recordset())) {
                const Mensagem& m = lista().mensagemVazia;
                ui::MsgBox(m.texto, m.icone, m.titulo);
                // Queued: the list may not close inside its own show.
                QMetaObject::invokeMethod(this, "reject", Qt::QueuedConnection);
            }
            break;
        case Vazio::Verifica: VerficaRecordset(); break;
    }
}

void RegistrySearch::VerficaRecordset() {
    const odbc::Recordset rs = recordset();
    // A recordset that is not open counts as empty, and testing that first keeps isEOF from being
    // asked of it.
    const bool vazio = !rs.isOpen() || rs.isEOF();
    if (vazio) ui::MsgBox(QStringLiteral("Nenhum registro foi encontrado!"), ui::vbOKOnly | ui::vbInformation);
    if (auto* b = findChild<QPushButton*>(QStringLiteral("cmdSelecionar"))) b->setEnabled(!vazio);
    // Grid and button are set in both directions, so a search that finds rows enables again what
    // an empty one had disabled.
    grid_->grid()->setEnabled(!vazio);
    if (!vazio) grid_->grid()->setFocus();
}

// Limpar differs only in emptying the boxes first. After that, a definition with consultaDeNovo
// runs its query again with the boxes as parameters, while the others narrow the rows already
// read.
void RegistrySearch::aplicarFiltros(bool limpos) {
    const Lista& l = lista();
    if (limpos)
        for (const Filtro& f : l.filtros) limpar(*this, f.controle);
    if (l.consultaDeNovo) {
        carregar();
    } else {
        QStringList criterios;
        for (const Filtro& f : l.filtros) {
            const QString v = valor(*this, f.controle);
            // An empty box adds no criterion. Quotes are doubled because the value lands inside a
            // filter expression: D'Avila becomes D''Avila and does not end the literal early.
            if (!v.isEmpty()) criterios << f.criterio.arg(QString(v).replace(u'\'', QStringLiteral("''")));
        }
        // This is a copy of the grid's recordset object; the filter set on it reaches the list
        // because the grid is refreshed afterwards over the same rows.
        odbc::Recordset rs = recordset();
        rs.setFilter(criterios.join(QStringLiteral(" AND ")));
        grid_->refresh(false);
        // The filter may have removed the row that was current, so the first remaining row is
        // taken, or none (-1) when nothing is left.
        grid_->setCurrentRow(rs.recordCount() > 0 ? 0 : -1);
    }
    VerficaRecordset();
}

void RegistrySearch::Localizar() { aplicarFiltros(false); }

void RegistrySearch::Limpar() { aplicarFiltros(true); }

void RegistrySearch::Selecionar() {
    // Reading the current row of an empty list raises, and the error box reports it.
    const odbc::Recordset rs = recordset();
    QStringList partes;
    // The owner receives the values by position, so the order of retorno is the order in which it
    // must read them.
    for (const QString& coluna : lista().retorno) partes << rs.text(coluna);
    dono_.definirChaveDaLista(partes);
    accept();
}

void RegistrySearch::Sair() { reject(); }
