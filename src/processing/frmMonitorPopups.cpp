/*
 * Builds the two pop-up lists and chains them: a caller's recordset goes through mostrar to
 * vincular, which binds it to the window already open under that name or to a new one. A
 * double-click in the list of files makes the clicked row current, reads that file's events from
 * the database and hands the set to the events window. The events window ends the chain, as its
 * list has no double-click handler. The name each mostrar looks up is the text its constructor
 * sets as object name, so the two should stay equal.
 */
#include "processing/frmMonitorPopups.h"

#include "data_access/Database.h"
#include "session/Envio.h"
#include "forms/FormHelper.h"
#include "forms/GridColumns.h"
#include "forms/Layout.h"
#include "forms/ResultGrid.h"
#include "platform/ui/Hourglass.h"
#include "processing/JanelaFilha.h"
#include "processing/ListaMonitor.h"
#include "processing/Monitor.h"

#include <QTableView>

namespace {

using inquiry::coluna;

const char* const kDicaEventos = "Duplo clique para exibir os eventos do arquivo";

// A pop-up's grid: fixed columns, no sort on a header click, the double-click its own.
ResultGrid* grade(const char* nome, const QList<odbc::ModelColumn>& colunas) { return monitor::grade(nome, colunas, true); }

// Binds the set to the open window of that kind (or a new one), shows it and brings it forward.
template <class Janela>
Janela& vincular(const QString& nome, const odbc::Recordset& rs, QWidget* chamador) {
    auto* j = qobject_cast<Janela*>(processing::janelaAberta(nome));
    // The cast gives null when no window was found and also when the one found is of another
    // class; either way a new window is built, without a parent.
    if (!j) j = new Janela;
    // The set is bound before the window is shown, so a new window does not appear with an empty
    // list.
    j->lista()->setRecordset(rs);
    processing::mostrarFilha(*j, chamador);
    return *j;
}

}  // namespace

frmMonitorOrigemArquivo::frmMonitorOrigemArquivo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmMonitorOrigemArquivo"));
    setWindowTitle(QStringLiteral("Origem do Arquivo"));
    using namespace forms::layout;
    ResultGrid* g = grade("DataGridPendencias", {
        coluna("ID_ARQUIVO_RECEBIDO", ""), coluna("OR_NOME", "Origem do Arquivo"), coluna("Loj_Nome_Loja", "Loja"),
        coluna("TARQ_IDENTIFICACAO", "Tipo Arquivo"), coluna("ARQR_NOME_ARQUIVO", "Nome Arquivo"),
        coluna("EVE_NOME_EVENTO", "Status Processamento"), coluna("ARQR_DATA_RECEBIMENTO", "Previsão Recebimento", odbc::ColumnFormat::Auto),
        coluna("ARQR_DATA_INCLUSAO", "Efetiva Recebimento", odbc::ColumnFormat::Auto),
        coluna("ARQR_DATA_MOVIMENTO", "Movimento", odbc::ColumnFormat::Auto),
        coluna("ARQR_DATA_CRIACAO", "Criação Arquivo", odbc::ColumnFormat::Auto)});
    // The key column is hidden from the user but stays first in the list, because exibirEventos
    // reads the file's number from column 0 of the current row.
    g->model()->setColumnVisible(QStringLiteral("ID_ARQUIVO_RECEBIDO"), false);
    g->grid()->setToolTip(QString::fromUtf8(kDicaEventos));
    DataGridPendencias = g;
    Column {
        Grow(Group("Pendências", Column { g })),
        Frame("framAcoesCad").holding(Row { st, Button("cmdSair", "Sai&r").isCancel().onClicked([this] { close(); }) }),
    }.attachTo(this);
    resize(900, 400);
    connect(g->grid(), &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        // exibirEventos works on the current row, so the clicked row has to become current first.
        if (i.isValid()) DataGridPendencias->setCurrentRow(i.row());
        exibirEventos();
    });
    auto* base = new FormHelper(*this);
    base->setVerificaForm(false);
}

frmMonitorOrigemArquivo& frmMonitorOrigemArquivo::mostrar(const odbc::Recordset& rs, QWidget* chamador) {
    return vincular<frmMonitorOrigemArquivo>(QStringLiteral("frmMonitorOrigemArquivo"), rs, chamador);
}

void frmMonitorOrigemArquivo::exibirEventos() {
    FormHelper::operacao([this] {
        ui::Hourglass ampulheta;
        const odbc::Recordset rs = DataGridPendencias->recordset();
        // No list bound, or a list without a current row: nothing to show.
        if (!rs.isOpen() || DataGridPendencias->currentRow() < 0) return;
        // Column 0 is ID_ARQUIVO_RECEBIDO in the constructor's list; a column put before it would
        // send another field to the events query.
        const QString arquivo = monitor::colunaDaLinha(*DataGridPendencias, 0).toString();
        const odbc::Recordset eventos = database::onData(database::Envio::daEmpresa(
            "the file-processing monitor: the events of a file its list showed", monitor::chamadaEventos(arquivo)));
        // This window, not the one that opened it, is the caller of the events window.
        frmMonitorEventos::mostrar(eventos, this);
    });
}

frmMonitorEventos::frmMonitorEventos(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmMonitorEventos"));
    setWindowTitle(QStringLiteral("Eventos do Arquivo"));
    using namespace forms::layout;
    DataGridEventos = grade("DataGridEventos", {coluna("EVE_NOME_EVENTO", "Evento"),
                                                coluna("EVD_DATA_EVENTO", "Data Evento", odbc::ColumnFormat::Auto),
                                                coluna("TEV_DESCRICAO_EVENTO", "Tipo Evento")});
    Column {
        Grow(DataGridEventos),
        Frame("framAcoesCad").holding(Row { st, Button("cmdSair", "Sai&r").isCancel().onClicked([this] { close(); }) }),
    }.attachTo(this);
    resize(560, 300);
    auto* base = new FormHelper(*this);
    base->setVerificaForm(false);
}

frmMonitorEventos& frmMonitorEventos::mostrar(const odbc::Recordset& rs, QWidget* chamador) {
    return vincular<frmMonitorEventos>(QStringLiteral("frmMonitorEventos"), rs, chamador);
}
