#include "processing/frmIntEntrada.h"
#include "platform/core/Format.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "data_access/modDralo.h"
#include "data_access/globals.h"
#include "session/Visibilidade.h"
#include "session/Alcance.h"
#include "session/funcs.h"
#include "forms/FormHelper.h"
#include "forms/GridColumns.h"
#include "forms/Layout.h"
#include "forms/ResultGrid.h"
#include "platform/core/Clock.h"
#include "platform/ui/MsgBox.h"

#include <QDateTimeEdit>
#include <QHeaderView>

using database::Arg;

QString frmIntEntrada::momento(const QDateTime& quando) {
    const QTime t = quando.time();
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0) return fmt::date(quando.date());
    return fmt::dateTime(quando);
}

QString frmIntEntrada::comandoAgendar(const QString& origem, const QDateTime& pedido, const QDateTime& execucao) {
    const QString sep = QString(19, u' ') + QStringLiteral(", ");
    return database::callText(QStringLiteral("SP_CNC_EXEC_PROC_INC"),
                              {Arg::text(origem), Arg::text(momento(pedido)).after(sep),
                               Arg::text(momento(execucao)).after(sep), Arg::text(QStringLiteral("0")).after(sep)});
}

frmIntEntrada::frmIntEntrada(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("frmIntEntrada"));
    setWindowTitle(QStringLiteral("Interfaces de Entrada"));
    using namespace forms::layout;
    dgEntrada = inquiry::lista("dgEntrada", {inquiry::coluna("Or_Codigo", "Entrada"), inquiry::coluna("Or_Nome", "Descrição"),
                                             inquiry::coluna("Or_Path_Executavel", "")});
    dgEntrada->model()->setColumnVisible(QStringLiteral("Or_Path_Executavel"), false);
    dgEntrada->grid()->horizontalHeader()->setStretchLastSection(true);
    Column {
        Grow(Group(QStringLiteral("Interfaces de Entrada Disponíveis (Processadores)"), Column { Grow(dgEntrada) })),
        Row { Label("lblAgendamento", "Agendamento:"),
              Control<QDateTimeEdit>("dtpDataExec").bind(dtpDataExec).with([](QDateTimeEdit& d) {
                  d.setDisplayFormat(QStringLiteral("dd/MM/yyyy   HH:mm"));
                  d.setCalendarPopup(true);
              }),
              st,
              Button("cmdExecutar", "&Agendar").isDefault().onClicked([this] { FormHelper::operacao([this] { agendar(); }); }),
              Button("cmdCancelar", "&Cancelar").isCancel().onClicked([this] { close(); }) },
    }.attachTo(this);
    resize(560, 420);

    base_ = new FormHelper(*this);
    base_->setCarga([this] { carregar(); });
}

namespace {
// The moment to the minute the picker shows: the seconds of when the window opened are none of
// the user's choosing.
QDateTime aoMinuto(const QDateTime& quando) {
    const QTime t = quando.time();
    return QDateTime(quando.date(), QTime(t.hour(), t.minute()), quando.timeZone());
}
}  // namespace

void frmIntEntrada::carregar() {
    dtpDataExec->setDateTime(aoMinuto(Clock::now()));
    dgEntrada->setRecordset(database::onData(database::Envio::doDono(visibilidade::Regra::atual(), QStringLiteral("CNC_ORIGEM_ARQUIVO"),
                                                                     QStringLiteral("CNC_CONS_OR NULL, NULL"))));
}

const QString frmIntEntrada::kNaoDoAdmin =
    QStringLiteral("As pastas desta Interface de Entrada não foram gravadas pelo Admin: só o Admin define de onde o "
                   "processador lê os arquivos e para onde os grava. Peça ao Admin que confira e salve a Origem no "
                   "cadastro de Origens de Arquivos.");
const QString frmIntEntrada::kNaoDoAdminParaOAdmin =
    QStringLiteral("As pastas e o programa desta Interface de Entrada não foram gravados pelo Admin. Confira-os e "
                   "salve a Origem no cadastro de Origens de Arquivos; depois agende-a aqui.");

bool frmIntEntrada::pastasDoAdmin(const QString& origem) {
    // The origin as the base holds it now: the processor reads and writes the folders and runs the
    // program the base holds, and the base stamps them with who last wrote them (another user's
    // save that keeps them keeps the stamp); who saved the row last is not asked.
    const odbc::Recordset rs = database::onData(database::Envio::doDono(
        visibilidade::Regra::atual(), QStringLiteral("CNC_ORIGEM_ARQUIVO"),
        database::callText(QStringLiteral("CNC_CONS_OR"), {Arg::text(origem), Arg::null()})));
    // An origin gone meanwhile is the procedure's to refuse, in its own words.
    if (!rs.isOpen() || rs.recordCount() == 0) return true;
    return funcs::fnUsuarioAdmin(rs.text(QStringLiteral("Usuario_Colunas_Admin")));
}

void frmIntEntrada::agendar() {
    if (!dgEntrada->requireCurrentRow()) return;
    const odbc::Recordset rs = dgEntrada->recordset();
    if (rs.text(QStringLiteral("Or_Path_Executavel")).trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Origem de arquivo sem a informação do executável!"), ui::vbCritical);
        return;
    }
    // The origin is held and must be his as the schedule is written.
    const QString origem = rs.text(QStringLiteral("Or_Codigo"));
    if (!pastasDoAdmin(origem)) {
        // Admin is told what to do himself.
        ui::MsgBox(funcs::fnUsuarioAdmin(globals::gsUsuario) ? kNaoDoAdminParaOAdmin : kNaoDoAdmin, ui::vbExclamation,
                   QStringLiteral("Atenção!"));
        return;
    }
    if (!alcance::gravarOuRecusar(
            database::Base::Dados, QStringLiteral("Nada foi agendado."),
            [&](alcance::Conferencia& c) -> alcance::Depois {
                const QList<alcance::Linha> donos =
                    c.travarDono(QStringLiteral("CNC_ORIGEM_ARQUIVO"), alcance::Onde::igual(QStringLiteral("Or_Codigo"), origem));
                c.linhas(donos);
                // The schedule's one new row belongs to the origin it names: its owner is the
                // origin's administrator, none for an origin of the company's.
                c.porValor(QStringLiteral("CNC_EXEC_PROC"), {donos.isEmpty() ? alcance::Linha{} : donos.first()});
                return alcance::Depois::soOQueSegurou();
            },
            [&](const alcance::Prova& p) {
                database::onData(database::Envio::noAlcance(p, comandoAgendar(origem, Clock::now(), aoMinuto(dtpDataExec->dateTime()))));
                return true;
            }))
        return;
    ui::Beep();
    ui::MsgBox(QStringLiteral("Processamento agendado com sucesso!"), ui::vbInformation, QStringLiteral("Atenção!"));
    dgEntrada->grid()->setFocus();
}
