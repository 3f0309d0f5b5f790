/*
 * Shows the queue of files waiting to be processed and lets the user reposition one entry or clear
 * the queue. carregarFila reads the queue into rs_ and hands it to the grid; selecionar takes the
 * entry from the current row of rs_, so the two must be renewed together. Each action ends by
 * reading the queue again, because positions and rows may have changed. Clearing goes through
 * alcance, which holds the rows before the delete and can refuse it. The buttons and the
 * double-click run inside FormHelper::operacao, which handles what the actions throw.
 */
#include "processing/frmFilaProcessamento.h"

#include "data_access/Database.h"
#include "session/Envio.h"
#include "session/Visibilidade.h"
#include "session/Donos.h"
#include "session/Alcance.h"
#include "data_access/cConexaoSQL.h"
#include "forms/FormHelper.h"
#include "forms/GridColumns.h"
#include "forms/JanelaMdi.h"
#include "forms/Layout.h"
#include "forms/ResultGrid.h"
#include "platform/core/AppError.h"
#include "platform/ui/MsgBox.h"
#include "processing/frmAjustaFila.h"

#include <QHeaderView>
#include <QProgressBar>
#include <QTableView>

frmFilaProcessamento::frmFilaProcessamento(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmFilaProcessamento"));
    setWindowTitle(QStringLiteral("Fila de Processamento de Arquivos"));
    using namespace forms::layout;
    dgFilaProcessamento = inquiry::lista("dgFilaProcessamento",
                                         {inquiry::coluna("Fila_Ordem", "Ordem"), inquiry::coluna("OR_NOME", "Origem"),
                                          inquiry::coluna("FILA_DATA_INCLUSAO", "Data Inclusão", odbc::ColumnFormat::DateTime),
                                          inquiry::coluna("Fila_Arquivo", "Arquivo")});
    // No sorting by header; a double-click does what Selecionar does.
    dgFilaProcessamento->leaveGesturesToOwner();
    // The rows must stay in queue order, since the position is what the user reads and changes
    // here.
    dgFilaProcessamento->grid()->horizontalHeader()->setSectionsClickable(false);
    dgFilaProcessamento->grid()->horizontalHeader()->setStretchLastSection(true);
    // Room for the whole file names and a dozen entries.
    dgFilaProcessamento->setMinimumSize(660, 300);
    connect(dgFilaProcessamento->grid(), &QTableView::doubleClicked, this,
            [this] { FormHelper::operacao([this] { selecionar(); }); });
    Column {
        Group(QStringLiteral("Informações do Arquivo que está sendo Importado"), Column {
            Form { Label("Label1", "Nome:"), Label("lblNome", "Nome do Arquivo"),
                   Label("Label2", "Origem:"), Label("lblOrigem", "Origem do Arquivo"),
                   Label("Label3", "Hora Início:"), Label("lblHoraInicio", "Horário de Início da Importação"),
                   Label("Label4", "Evolução:"), Label("lblEvolucao", "Percentual de Evolução da Importação") },
            Control<QProgressBar>("pgbEvolucao").with([](QProgressBar& p) { p.setValue(0); }),
        }),
        Grow(dgFilaProcessamento),
        Row { Button("cmdSelecionar", "S&elecionar").isDefault().onClicked([this] { FormHelper::operacao([this] { selecionar(); }); }),
              Button("cmdAtualizar", "&Atualizar").onClicked([this] { FormHelper::operacao([this] { carregarFila(); }); }),
              Button("cmdLimpar", "&Limpar").onClicked([this] { FormHelper::operacao([this] { limpar(); }); }),
              st,
              Button("cmdAjuda", "&Ajuda").onClicked([] {
                  ui::MsgBox(QStringLiteral("ZEL - Client\nRotina de ajuda em desenvolvimento"));
              }),
              Button("cmdSair", "Sai&r").isCancel().onClicked([this] { close(); }) },
    }.attachTo(this);

    base_ = new FormHelper(*this);
    base_->setVerificaForm(false);
    // The first read belongs to the load callback and not to the constructor, so building the
    // window does not touch the database.
    base_->setCarga([this] {
        forms::posicionar(*this, 200);
        carregarFila();
    });
}

// The read carries the current visibility rule and names the queue table as the one whose owner
// counts. rs_ is replaced before the grid gets it, so selecionar never works on the rows of an
// earlier read.
void frmFilaProcessamento::carregarFila() {
    rs_ = database::onData(database::Envio::doDono(visibilidade::Regra::atual(), QStringLiteral("CNC_FILA_PROCESSAMENTO"),
                                                   QStringLiteral("CNC_CONS_FILA_PROCESSAMENTO NULL, NULL")));
    dgFilaProcessamento->setRecordset(rs_);
}

void frmFilaProcessamento::selecionar() {
    // A recordset never opened, an empty queue and a cursor outside the rows all get the same
    // message, and nothing is opened.
    if (!rs_.isOpen() || rs_.recordCount() == 0 || rs_.isBOF() || rs_.isEOF()) {
        ui::MsgBox(QStringLiteral("A fila de processamento não foi criada!\r\n\r\n"
                                  "Entre em contato com o Administrador do Sistema para que o módulo que cria a fila de "
                                  "processamento seja colocado no ar!"),
                   ui::vbInformation);
        return;
    }
    // All four columns are checked before the first is used. Without this, a Null Fila_Sequencial
    // would turn into 0 and the next window would be given an entry that was not chosen.
    for (const char* campo : {"Fila_Ordem", "Fila_Arquivo", "OR_NOME", "Fila_Sequencial"})
        if (rs_.isNull(QLatin1String(campo)))
            throw AppError(errnum::kInvalidUseOfNull, QStringLiteral("frmFilaProcessamento"), QStringLiteral("Invalid use of Null"));
    frmAjustaFila::Entrada e;
    e.lngSequencial = rs_.value(QStringLiteral("Fila_Sequencial")).toLongLong();
    e.intPosicao_Atual = qint16(rs_.value(QStringLiteral("Fila_Ordem")).toInt());
    e.arquivo = rs_.text(QStringLiteral("Fila_Arquivo"));
    e.origem = rs_.text(QStringLiteral("OR_NOME"));
    frmAjustaFila::mostrar(e, this);
    // Reloaded whatever was done in that window, since no result is taken from it here.
    carregarFila();
}

// Works in two steps given to gravarOuRecusar: the first lambda holds the rows and notes their
// numbers, the second deletes. removidas and alguma live outside both because the first fills them
// and the second reads them. The rule is also read just once, so holding and deleting follow the
// same one.
void frmFilaProcessamento::limpar() {
    if (ui::MsgBox(QStringLiteral("Deseja realmente limpar a Fila de Processamento?"), ui::vbQuestion | ui::vbYesNo,
                   QStringLiteral("Atenção")) != ui::vbYes)
        return;
    // "Admin" empties the queue; anyone else removes the files of his origins, those held and
    // checked inside the write, and no other.
    const visibilidade::Regra regra = visibilidade::Regra::atual();
    // The rows removed: those of the condition the write held.
    alcance::Onde removidas = alcance::Onde::nenhuma();
    bool alguma = false;
    const bool gravou = alcance::gravarOuRecusar(
        database::Base::Dados, QStringLiteral("Nada foi removido da fila."),
        [&](alcance::Conferencia& c) -> alcance::Depois {
            const QString fila = QStringLiteral("CNC_FILA_PROCESSAMENTO");
            // Only the rows this rule lets the user see are held. If they are 7 and 12, removidas
            // becomes a condition on those two numbers, and a file that enters the queue
            // afterwards is not touched by the conditioned delete.
            odbc::Recordset rs = c.travarLinhas({QStringLiteral("Fila_Sequencial")}, fila, alcance::Onde::vistas(regra, fila, fila));
            QList<qint64> numeros;
            // The row count is taken once, and a recordset that is not open counts as zero rows.
            for (int i = 0, n = rs.isOpen() ? rs.recordCount() : 0; i < n; ++i) numeros << rs.valueAt(i, 0).toLongLong();
            alguma = !numeros.isEmpty();
            removidas = alcance::Onde::em(QStringLiteral("Fila_Sequencial"), numeros);
            if (alguma) c.linhas(c.travarDono(fila, removidas));
            // The rows held are the rows removed.
            return alcance::Depois::soOQueSegurou();
        },
        [&](const alcance::Prova& p) {
            // "Admin" alone empties the queue.
            if (regra.todos())
                database::onData(database::Envio::noAlcance(p, QStringLiteral("DELETE FROM CNC_FILA_PROCESSAMENTO")));
            else if (alguma)
                database::onData(database::Envio::noAlcance(
                    p, QStringLiteral("DELETE FROM CNC_FILA_PROCESSAMENTO ") + removidas.texto(database::connection())));
            // With no visible row no delete is sent, and the step still counts as done.
            return true;
        });
    // After a refusal the list is read again, so the user sees the queue as it stands, and the
    // success message is skipped.
    if (!gravou) {
        carregarFila();
        return;
    }
    carregarFila();
    ui::MsgBox(QStringLiteral("Fila atualizada com sucesso!"), ui::vbInformation, QStringLiteral("Sucesso"));
}
