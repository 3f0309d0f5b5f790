#include "processing/frmMonitorExp.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "forms/DataCombo.h"
#include "forms/FormHelper.h"
#include "forms/GridColumns.h"
#include "forms/Layout.h"
#include "forms/ResultGrid.h"
#include "platform/core/Clock.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "processing/AtualizacaoMonitor.h"
#include "processing/ListaMonitor.h"
#include "processing/Monitor.h"
#include "processing/frmMonitorPopups.h"
#include "session/funcs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

namespace {

using database::Arg;
using inquiry::coluna;

const QString kTitulo = QStringLiteral("Monitor Exportação ZEL");

QVariantList chaveExportacao(const odbc::Recordset& rs, int linha) {
    return {rs.valueAt(linha, rs.indexOf(QStringLiteral("SEQ_EXP")))};
}

}  // namespace

namespace monitorExp {

QString chamadaExportacoes(const Arg& status, bool periodo, const QDate& de, const QDate& ate) {
    return database::callText(QStringLiteral("CNC_JANELA_EXPORTACAO"),
                              {status, periodo ? Arg::date(de) : Arg::null(),
                               periodo ? Arg::date(ate) : Arg::null()},
                              {QStringLiteral(" "), QStringLiteral(",")});
}

QString chamadaEventos(const QString& sequencial) {
    return database::callText(QStringLiteral("CNC_EVENTO_DIARIO_EXP"), {Arg::text(sequencial)});
}

}  // namespace monitorExp

frmMonitorExp::frmMonitorExp(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmMonitorExp"));
    setWindowTitle(kTitulo);
    using namespace forms::layout;

    DataGridExp = monitor::grade("DataGridExp", {coluna("SEQ_EXP", "Ordem de Exportação"),
                                                 coluna("ARQS_NOME_EXPORTACAO", "Nome Arquivo"),
                                                 coluna("EVE_NOME_EVENTO", "Status Processamento"),
                                                 coluna("DATA_EXPORT", "Data Exportação", odbc::ColumnFormat::Auto)},
                                 false);
    DataGridExp->grid()->setToolTip(QStringLiteral("Duplo clique para exibir os eventos do arquivo"));
    // Room for the four columns whole.
    DataGridExp->setMinimumSize(660, 280);
    // A double-click (or Enter) on a row shows that export's events; a header click sorts the
    // list and reads it again in that order.
    connect(DataGridExp, &ResultGrid::selectRequested, this, [this] { exibirEventos(); });
    connect(DataGridExp, &ResultGrid::sorted, this, [this] { reordenar(); });

    Column {
        Group("Filtro", Row {
            Column {
                Row { Label("lblStatus", "Status exportação:"),
                      Combo("cboStatusProcessamento").editable().bind(cboStatusProcessamento).minChars(28), st },
                // The box says whether the dates filter; the pickers stay enabled either way.
                Row { Check("chkDataExp", "Data da Exportação:").bind(chkDataExp), Label("lblDe", "De:"),
                      DateEdit("dtpDeDataExp").bind(dtpDeDataExp), Label("lblAte", "Até:"),
                      DateEdit("dtpAteDataExp").bind(dtpAteDataExp), st },
            },
            st,
            IconButton("cmdFiltrar", "Localizar", QStyle::SP_FileDialogContentsView).isDefault()
                .onClicked([this] { filtrar(); }),
        }),
        monitor::lista("Exportações Filtradas", DataGridExp, {"TOTAL DE EXPORTAÇÕES:", "txtTotalExp", "lblTotal"},
                       txtTotalExp),
        Row {
            st,
            Button("cmdAtualizar", "Atualizar").onClicked([this] { filtrar(); }),
            Button("cmdAjuda", "&Ajuda").enabled(false),
            Button("cmdSair", "Sai&r").isCancel().onClicked([this] { close(); }),
        },
    }.attachTo(this);
    resize(760, 520);

    atualizacao_ = new AtualizacaoMonitor([this] { filtrar(); }, this);
    atualizacao_->timer()->setObjectName(QStringLiteral("TimerMonitor"));
    base_ = new FormHelper(*this);
    // No activation handling: the statements keep the option code the last form check left.
    base_->setVerificaForm(false);
    base_->setCarga([this] { carregar(); });
}

void frmMonitorExp::carregar() {
    FormHelper::operacao([this] { limparFiltros(); });
    popularStatusProcessamento();
    filtrar();
    atualizacao_->definirLimite(funcs::FC_Valor_Config(618));
    atualizacao_->timer()->start();
}

void frmMonitorExp::limparFiltros() {
    ui::Hourglass ampulheta;
    DataCombo::limpar(*cboStatusProcessamento);
    txtTotalExp->setText(QStringLiteral("0"));
    const QDate hoje = Clock::today();
    for (QDateEdit* d : {dtpDeDataExp, dtpAteDataExp}) {
        d->setDate(hoje);
        d->setEnabled(true);
    }
    chkDataExp->setChecked(true);
    rsExportacoes = odbc::Recordset();
    DataGridExp->setRecordset(rsExportacoes);
}

void frmMonitorExp::popularStatusProcessamento() {
    FormHelper::operacao([this] {
        ui::Hourglass ampulheta;
        DataCombo::carregarListas({{cboStatusProcessamento, QStringLiteral("CNC_EVENTO_EXP "),
                                    QStringLiteral("EVE_NOME_EVENTO"), QStringLiteral("EVE_ID_EVENTO")}});
    });
}

void frmMonitorExp::filtrar() {
    AtualizacaoMonitor::Busca emBusca(*atualizacao_);
    FormHelper::operacao([this] {
        // The dates are checked whether or not the box is ticked.
        if (dtpDeDataExp->date() > dtpAteDataExp->date()) {
            ui::MsgBox(QStringLiteral("Data inicial da Exportação não pode ser maior do que a data final da Exportação."),
                       ui::vbOKOnly | ui::vbCritical, kTitulo);
            return;
        }
        if (chkDataExp->isChecked() && dtpDeDataExp->date().daysTo(dtpAteDataExp->date()) > 30 &&
            ui::MsgBox(QStringLiteral("Intervalo de Data Exportação superior a 30 dias. Deseja continuar?"),
                       ui::vbYesNo | ui::vbExclamation, kTitulo) != ui::vbYes)
            return;
        ui::Hourglass ampulheta;
        popularExportacoes();
    });
}

namespace {
// The export schedules carry the stores and administrators of their arguments; the monitor shows
// the company's exports as they run, whoever scheduled them.
const char* const kMonitorExp = "the export monitor: the company's scheduled exports as they run";
}  // namespace

void frmMonitorExp::popularExportacoes() {
    // A status that is not a whole number sends NULL, as no status does.
    const QString texto = monitorExp::chamadaExportacoes(monitor::valorCombo(*cboStatusProcessamento, true),
                                                         chkDataExp->isChecked(), dtpDeDataExp->date(), dtpAteDataExp->date());
    // A failed load leaves the earlier list and its count in place.
    const odbc::Recordset rs = database::onData(database::Envio::daEmpresa(kMonitorExp, texto));
    chamada_ = texto;
    rsExportacoes = rs;
    // The export the user chose stays chosen across the timer's reloads.
    DataGridExp->rebind(rsExportacoes, chaveExportacao);
    txtTotalExp->setText(QString::number(rsExportacoes.isOpen() ? rsExportacoes.recordCount() : 0));
}

void frmMonitorExp::exibirEventos() {
    FormHelper::operacao([this] {
        ui::Hourglass ampulheta;
        if (!rsExportacoes.isOpen() || DataGridExp->currentRow() < 0) return;
        // The first column: the export's order number.
        const QString sequencial = monitor::colunaDaLinha(*DataGridExp, 0).toString();
        frmMonitorEventos::mostrar(database::onData(database::Envio::daEmpresa(kMonitorExp, monitorExp::chamadaEventos(sequencial))), this);
    });
}

void frmMonitorExp::reordenar() {
    FormHelper::operacao([this] {
        if (chamada_.isEmpty() || !rsExportacoes.isOpen()) return;
        const QString texto = chamada_;
        DataGridExp->requery(
            rsExportacoes, [&texto] { return database::onData(database::Envio::daEmpresa(kMonitorExp, texto)); },
            chaveExportacao, true);
        // The count follows the rows the list now shows.
        txtTotalExp->setText(QString::number(rsExportacoes.isOpen() ? rsExportacoes.recordCount() : 0));
    });
}
