/*
 * Lists the scheduled processor runs of one day, optionally of one status, rereads them on a timer
 * and cancels the chosen one. Every read goes through AtualizaLista, whether it comes from
 * opening, the search button, the timer or a cancellation. That method keeps the rows in rs_ and
 * the command text in comandoLido_, and comparing texts tells a refresh from a new search.
 * Cancelling works on the current row of rs_, so what it sends is the status last read, not a
 * fresh one.
 */
#include "processing/frmConsProc.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "session/Visibilidade.h"
#include "session/Alcance.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "forms/DataCombo.h"
#include "forms/FormHelper.h"
#include "forms/GridColumns.h"
#include "forms/JanelaMdi.h"
#include "forms/Layout.h"
#include "forms/ResultGrid.h"
#include "platform/core/Clock.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "session/funcs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QTimer>

using database::Arg;

namespace {
const QString kBrancos17(17, u' ');
const QString kBrancos19(19, u' ');
}  // namespace

// An empty status is sent as the word Null instead of a quoted empty text. The result is also what
// AtualizaLista compares between reads, so the same filters must always give the same text.
QString frmConsProc::comandoLista(const QString& status, const QDate& dia) {
    return database::callText(QStringLiteral("CNC_CONS_EXEC_PROC"),
                              {status.isEmpty() ? Arg::null(QStringLiteral("Null")) : Arg::text(status),
                               Arg::date(dia).after(kBrancos17 + QStringLiteral(", "))});
}

// The status goes along with the sequence number so that the procedure can compare it with the one
// the run has by then.
QString frmConsProc::comandoCancelar(qint64 seq, const QString& statusLido) {
    return database::callText(QStringLiteral("SP_CNC_EXEC_PROC_STS"),
                              {Arg::number(seq), Arg::text(statusLido).after(kBrancos19 + QStringLiteral(", ")),
                               Arg::text(QStringLiteral("3")).after(kBrancos19 + QStringLiteral(", "))});
}

frmConsProc::frmConsProc(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("frmConsProc"));
    setWindowTitle(QStringLiteral("Consulta Lista de Processadores Agendados"));
    using namespace forms::layout;
    dgCons = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("stBar"));
    dgCons->model()->setColumns({
        inquiry::coluna("Or_Nome", "Entrada"),
        inquiry::coluna("Atv_Data_Inc", "Data da Inclusão", odbc::ColumnFormat::DateTime),
        inquiry::coluna("Atv_Data_Atv", "Data Agendada", odbc::ColumnFormat::DateTime),
        inquiry::coluna("Sts_Descricao", "Status"),
    });
    dgCons->setPanelCount(2);
    Column {
        Group(QStringLiteral("Filtro"), Row {
            Column { Label("lblStatus", "Status:"), Combo("dcStatus").bind(dcStatus).minChars(22) },
            Column { Label("lblData", "Data:"), DateEdit("dtpDataAtv").bind(dtpDataAtv) },
            IconButton("cmdLocalizar", "Localizar", QStyle::SP_FileDialogContentsView).isDefault()
                .onClicked([this] { FormHelper::operacao([this] { AtualizaLista(); }); }),
            st,
        }),
        Grow(dgCons),
        Row { st, Button("cmdCancelar", "&Cancelar").onClicked([this] { cancelar(); }),
              Button("cmdAjuda", "&Ajuda").enabled(false), Button("cmdSair", "Sai&r").isCancel().onClicked([this] { close(); }) },
    }.attachTo(this);
    // The combo shows Sts_Descricao and yields Sts_Codigo, the value comandoLista receives.
    DataCombo::definirColunas(*dcStatus, QStringLiteral("Sts_Descricao"), QStringLiteral("Sts_Codigo"));
    dgCons->grid()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    resize(720, 460);

    // Only configured here. The first start comes at the end of the first AtualizaLista, so no
    // tick can arrive before the filters are filled.
    Timer_Atualizacao = new QTimer(this);
    Timer_Atualizacao->setObjectName(QStringLiteral("Timer_Atualizacao"));
    Timer_Atualizacao->setInterval(kIntervaloMs);
    connect(Timer_Atualizacao, &QTimer::timeout, this, [this] { FormHelper::operacao([this] { AtualizaLista(); }); });

    base_ = new FormHelper(*this);
    base_->setCarga([this] { carregar(); });
}

// Closed, the list no longer refreshes.
void frmConsProc::hideEvent(QHideEvent* e) {
    Timer_Atualizacao->stop();
    QWidget::hideEvent(e);
}

void frmConsProc::carregar() {
    forms::posicionar(*this, 200);
    // The rows have to be bound before the blank line is inserted at index 0, and index 0 selected
    // before the first read, so the window opens on that blank line.
    DataCombo::definirOrigem(*dcStatus, database::onData(database::Envio::semLoja(QStringLiteral("CNC_CONS_EXEC_PROC_STATUS NULL"))));
    // A blank first line takes the list back to every status.
    dcStatus->insertItem(0, QString());
    dcStatus->setCurrentIndex(0);
    dtpDataAtv->setDate(Clock::today());
    AtualizaLista();
    // Set after the first read on purpose: AtualizaLista tests it to decide whether the row count
    // may be shown.
    aberta_ = true;
}

void frmConsProc::AtualizaLista() {
    // Stopped during the read so that a tick cannot start a second one on top of it.
    Timer_Atualizacao->stop();
    // The destructor clears the message and restarts the timer on every way out, exceptions
    // included. One failed read therefore does not end the refreshing, and the interval counts
    // from the end of a read, not from its start.
    struct Fim {
        frmConsProc* w;
        ~Fim() {
            w->dgCons->setPanelText(1, QString());
            w->Timer_Atualizacao->start();
        }
    } fim{this};
    ui::Hourglass ampulheta;
    dgCons->setPanelText(1, QStringLiteral("Atualizando..."));

    const QString comando = comandoLista(DataCombo::valor(*dcStatus), dtpDataAtv->date());
    rs_ = database::onData(database::Envio::doDono(visibilidade::Regra::atual(), QStringLiteral("CNC_EXEC_PROC"), comando));
    // The same list read again: the run the user chose stays chosen wherever the reload puts it,
    // or none when it is gone, so Cancelar never falls on another run. Another day or status is
    // a new list, on its first row.
    if (comando == comandoLido_)
        dgCons->rebind(rs_, [](const odbc::Recordset& rs, int linha) {
            // Or_Seq identifies a row across reloads, the same field cancelar uses. If run 57
            // moves from the third line to the first, the selection follows it there.
            return QVariantList{rs.valueAt(linha, rs.indexOf(QStringLiteral("Or_Seq")))};
        });
    else
        dgCons->setRecordset(rs_);
    // Reached only when the read succeeded. After a failed one, rs_ and this text still belong
    // together and describe the list on show.
    comandoLido_ = comando;

    // The reload made at opening leaves panel 2 empty: the window is not on show yet.
    dgCons->setPanelText(2, QString());
    const int linhas = rs_.recordCount();
    // One row gives "1  Registro", two give "2  Registros", and an empty list leaves the panel
    // blank.
    if (aberta_ && isVisible() && linhas > 0)
        dgCons->setPanelText(2, QString::number(linhas) + QStringLiteral("  Registro") +
                                    (linhas > 1 ? QStringLiteral("s") : QString()));
}

// The checks run from permission to selection to status, each ending with its own message before
// anything is written. Errors raised inside reach the user under the sentence given to trap.
void frmConsProc::cancelar() {
    FormHelper::trap(
        QStringLiteral("Ocorreu o seguinte erro ao realizar o cancelamento de agendamento. Atualização cancelada."), [this] {
            if (!funcs::FC_Verifica_Acesso(globals::gsUsuario, 4542)) {
                ui::MsgBox(QStringLiteral("Seu perfil não está autorizado a cancelar processadores agendados!"),
                           ui::vbExclamation, QStringLiteral("Atenção"));
                return;
            }
            // A list with rows can still have no current one, hence the BOF and EOF tests besides
            // the count; the field reads below need a current row.
            if (!rs_.isOpen() || rs_.recordCount() == 0 || rs_.isBOF() || rs_.isEOF()) {
                ui::MsgBox(QStringLiteral("Nenhum registro foi selecionado!"), ui::vbInformation);
                return;
            }
            // Trimmed so that a padded code such as "1 " passes the comparison; the trimmed text
            // is also what the procedure receives.
            const QString status = rs_.text(QStringLiteral("Atv_Status")).trimmed();
            if (status != QLatin1String("0") && status != QLatin1String("1")) {
                ui::Beep();
                ui::MsgBox(QStringLiteral("Só é possível cancelar uma transação Pendente ou Em andamento."),
                           ui::vbInformation, QStringLiteral("Atenção!"));
                return;
            }
            // A processor's schedule is its origin's administrator's: held and checked as the
            // write runs; the procedure changes it only from the status read.
            const qint64 seq = rs_.value(QStringLiteral("Or_Seq")).toLongLong();
            // The first callback locks the schedule row whose Or_Seq is seq and hands it over for
            // checking. The second does the write, and needs the proof p to build its send, so the
            // command cannot be built into a send ahead of the check.
            alcance::gravarOuRecusar(
                database::Base::Dados, QStringLiteral("Nada foi cancelado."),
                [&](alcance::Conferencia& c) -> alcance::Depois {
                    c.linhas(c.travarDono(QStringLiteral("CNC_EXEC_PROC"), alcance::Onde::igual(QStringLiteral("Or_Seq"), seq)));
                    return alcance::Depois::soOQueSegurou();
                },
                [&](const alcance::Prova& p) {
                    database::onData(database::Envio::noAlcance(p, comandoCancelar(seq, status)));
                    return true;
                });
            // The outcome of the write is not looked at, so the list is reread after a refusal
            // too. With the filters untouched the command text is the same, and the selection
            // stays on the run just handled if it is still listed.
            AtualizaLista();
        });
}
