/*
 * Shows a registry's rows in a modal grid and hands the chosen row's key back to the maintenance
 * window that owns the dialog. Columns, filters, captions and the behaviour on an empty list are
 * read from that window's Lista. The constructor only lays out the controls; carregar runs the
 * query and binds the rows, while ativar, run on activation, sets the focus and applies the
 * empty-list rule. A filter run either queries again or puts conditions on the rows held, and ends
 * in VerficaRecordset unless a filter's own check stops it.
 */
#include "forms_registry/RegistrySearch.h"
#include "platform/core/ValorLido.h"
#include "data_access/globals.h"
#include "platform/ui/MsgBox.h"
#include "forms_registry/RegistryFields.h"
#include "forms_registry/RegistryMaintenance.h"
#include "forms/FormHelper.h"
#include "forms/JanelaMdi.h"
#include "forms/Layout.h"
#include "forms/ResultGrid.h"
#include "session/funcs.h"
#include <QDate>
#include <QGroupBox>
#include <QApplication>
#include <QPushButton>
#include <QTableView>

using namespace registries;

namespace {
// Search lists open 200 twips from the left and the top of the screen.
}

RegistrySearch::RegistrySearch(RegistryMaintenance& dono) : QDialog(&dono), dono_(dono) {
    const Lista& l = lista();
    setObjectName(l.nome);
    setWindowTitle(l.legenda);
    base_ = new FormHelper(*this);
    base_->setAtivacao([this] { ativar(); });

    using namespace forms::layout;
    grid_ = new ResultGrid(l.grade, QStringLiteral("stbLista"));
    grid_->statusBar()->hide();
    grid_->setSortable(l.ordena);
    QList<odbc::ModelColumn> colunas;
    for (const ColunaLista& c : l.colunas) colunas << odbc::ModelColumn(c.campo, c.legenda, c.formato);
    grid_->model()->setColumns(colunas);
    // Holds no data: a plain child of the dialog that carries the definition's name, so that it
    // can be found by that name.
    dados_ = new QObject(this);
    dados_->setObjectName(l.controleDados);

    // Enter selects the current row; in the filters it searches.
    Column raiz {};
    // Both stay null when the definition has no filters, which the focus rule below tests through
    // cmdLocalizar.
    QPushButton* cmdLocalizar = nullptr;
    QGroupBox* framFiltros = nullptr;
    if (!l.filtros.isEmpty()) {
        Form forma {};
        for (const Filtro& f : l.filtros) adicionarControle(f.controle, forma);
        raiz.add(GroupBox(l.quadroFiltros, l.legendaFiltros).bind(framFiltros).holding(
            Row { forma,
                  Button("cmdLocalizar", "&Localizar").bind(cmdLocalizar)
                      .onClicked([this] { FormHelper::operacao([this] { Localizar(); }); }),
                  Button("cmdLimpar", "&Limpar").onClicked([this] { FormHelper::operacao([this] { Limpar(); }); }) }));
    }
    raiz.add(Grow(grid_))
        .add(Frame("framAcoes").holding(Row {
            st,
            Button("cmdSelecionar", l.legendaSelecionar).isDefault().bind(cmdSelecionar_)
                .onClicked([this] { FormHelper::operacao([this] { Selecionar(); }); }),
            Button("cmdSair", "Sai&r").isCancel().onClicked([this] { Sair(); }),
            Button("cmdAjuda", "&Ajuda").enabled(false) }));
    raiz.attachTo(this);

    // The signal covers the whole application, so isAncestorOf leaves out focus moves in other
    // windows, and agora is null when no widget has the focus. The lambda copies the button
    // pointers, so the connection has to come after the layout is built.
    if (cmdLocalizar)
        connect(qApp, &QApplication::focusChanged, this, [=, this](QWidget*, QWidget* agora) {
            if (agora && isAncestorOf(agora)) (framFiltros->isAncestorOf(agora) ? cmdLocalizar : cmdSelecionar_)->setDefault(true);
        });
    connect(grid_, &ResultGrid::selectRequested, this, [this] { FormHelper::operacao([this] { Selecionar(); }); });

    resize(l.largura, 360);
}

const Lista& RegistrySearch::lista() const { return dono_.definicao().lista; }

odbc::Recordset RegistrySearch::recordset() const { return grid_->recordset(); }

void RegistrySearch::carregar() {
    forms::posicionar(*this, 200);
    const Lista& l = lista();
    Contexto ctx = dono_.contexto();
    // A control name is looked up among the list's filters first and only then in the maintenance
    // window, so a filter hides a window field of the same name.
    ctx.campo = [this](const QString& controle) {
        for (const Filtro& f : lista().filtros)
            if (f.controle.controle == controle) return valor(*this, f.controle);
        return dono_.valorCampo(controle);
    };
    // The initial query serves until one load has got its rows; after that the normal query runs,
    // with its per-user variant.
    odbc::Recordset rs = !carregada_ && !l.consultaInicial.vazia() ? executar(l.consultaInicial, ctx)
                                                                    : executarDoUsuario(l.consulta, l.consultaPorUsuario, ctx);
    if (l.mostrar && rs.isOpen()) l.mostrar(rs);
    // Set only once the query has returned: a query that throws leaves the flag false, and the
    // next load tries the initial query again.
    carregada_ = true;
    // The filter combos are filled once; a routine that fails ends the load, the grid unbound.
    if (!filtrosCheios_) {
        for (const Filtro& f : l.filtros)
            if (!preencherCombo(*this, f.controle, ctx)) return;
        // Reached only when every filter was filled. After a failure the flag stays false and the
        // next load goes through all of them again.
        filtrosCheios_ = true;
    }
    grid_->setRecordset(rs);
}

void RegistrySearch::ativar() {
    if (lista().foco == Foco::Grade) grid_->grid()->setFocus();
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
        // Verifica and Habilita make the same call; VerficaRecordset itself tells them apart.
        case Vazio::Verifica: VerficaRecordset(); break;
        case Vazio::Habilita: VerficaRecordset(); break;
    }
}

void RegistrySearch::VerficaRecordset() {
    const odbc::Recordset rs = recordset();
    // A recordset that is not open counts as empty, and is tested first so that isEOF is not asked
    // of it.
    const bool vazio = !rs.isOpen() || rs.isEOF();
    if (lista().vazio == Vazio::Habilita) {
        // Selecionar follows the rows, silently; the grid stays as it is.
        cmdSelecionar_->setEnabled(!vazio);
        return;
    }
    if (vazio) ui::MsgBox(QStringLiteral("Nenhum registro foi encontrado!"), ui::vbOKOnly | ui::vbInformation);
    cmdSelecionar_->setEnabled(!vazio);
    grid_->grid()->setEnabled(!vazio);
    // With Foco::Filtro the first filter gets the focus even when there are no rows, ready for
    // another search; otherwise the grid gets it, but only while it is enabled.
    if (lista().foco == Foco::Filtro) focarFiltro();
    else if (!vazio) grid_->grid()->setFocus();
}

void RegistrySearch::focarFiltro() {
    if (!lista().filtros.isEmpty()) focar(*this, lista().filtros.first().controle.controle, false);
}

// The conditions joined by AND with one blank on each side, whether or not a condition brings
// its own blanks.
QString RegistrySearch::juntar(const QStringList& criterios) {
    // "A = 1" with "B = 2", and "A = 1 " with " B = 2", both give "A = 1 AND B = 2". An empty list
    // gives an empty text.
    QString t;
    for (const QString& c : criterios) {
        if (!t.isEmpty()) {
            if (!t.endsWith(u' ')) t += u' ';
            t += QStringLiteral("AND");
            if (!c.startsWith(u' ')) t += u' ';
        }
        t += c;
    }
    return t;
}

// With limpos the controls are emptied first, so the checks and the conditions below already see
// them empty. A failing check returns before any query or filter, leaving the rows as they were.
void RegistrySearch::aplicarFiltros(bool limpos) {
    const Lista& l = lista();
    if (limpos)
        for (const Filtro& f : l.filtros) limpar(*this, f.controle);
    // A filter's own check runs first, whether the filters query again or filter the rows held.
    for (const Filtro& f : l.filtros)
        if (f.valida)
            if (!f.valida(achar(*this, f.controle.controle))) return;
    if (l.consultaDeNovo) {
        carregar();
    } else {
        QStringList criterios;
        for (const Filtro& f : l.filtros) {
            const QString v = valor(*this, f.controle);
            if (!v.isEmpty()) {
                // Quotes are doubled so that a value such as D'Avila does not end a quoted text
                // inside the condition.
                criterios << f.criterio.arg(QString(v).replace(u'\'', QStringLiteral("''")));
            } else if (f.semValor) {
                // An empty filter may still bring a condition of its own; an empty text from
                // semValor adds none.
                if (const QString c = f.semValor(); !c.isEmpty()) criterios << c;
            }
        }
        // The reload must come before recordset() is read, because carregar binds new rows to the
        // grid and the filter has to go on those.
        if (l.renovaAoFiltrar || (limpos && l.limparLeDeNovo)) carregar();
        odbc::Recordset rs = recordset();
        rs.setFilter(juntar(criterios));
        grid_->refresh(false);
        grid_->setCurrentRow(rs.recordCount() > 0 ? 0 : -1);
    }
    // Runs for every kind of list, so one whose rule is Nada or FechaLista also gets the message
    // and the disabled grid when a filter finds nothing.
    VerficaRecordset();
}

void RegistrySearch::Localizar() { aplicarFiltros(false); }

void RegistrySearch::Limpar() {
    if (lista().limparRenova) {
        aplicarFiltros(true);
        if (lista().foco == Foco::GradeAoLimpar) grid_->grid()->setFocus();
        return;
    }
    // Without limparRenova only the controls are emptied: the rows keep the filter they have until
    // the next Localizar.
    for (const Filtro& f : lista().filtros) limpar(*this, f.controle);
    focarFiltro();
}

void RegistrySearch::Selecionar() {
    // Reading the current row of an empty list raises, and the error box reports it.
    const odbc::Recordset rs = recordset();
    // The lists that follow their rows answer nothing when there is no current row.
    if (lista().vazio != Vazio::Nada && lista().vazio != Vazio::FechaLista &&
        (!rs.isOpen() || rs.isEOF() || rs.isBOF()))
        return;
    // The parts follow the order of retorno, which is the order the window expects them in.
    QStringList partes;
    // A date goes back as the user reads it (day/month/year), as a typed key would.
    for (const QString& coluna : lista().retorno) {
        const QVariant v = rs.value(coluna);
        partes << fmt::asRead(v);
    }
    // The key is stored before the dialog closes, so it is in place when the window goes on.
    dono_.definirChaveDaLista(partes);
    accept();
}

void RegistrySearch::Sair() { reject(); }
