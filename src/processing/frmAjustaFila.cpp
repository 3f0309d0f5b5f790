/*
 * Moves one file of the processing queue to another position through a modal dialog. mostrar
 * builds the window, waits for it to close and returns whether a change was written. salvar checks
 * the typed position, then works inside gravarOuRecusar: it locks the queue, asks renumerados
 * which other files will shift, holds those with the chosen one, and sends the text made by
 * comando. After the write the queue is read again and compared with the orders taken before it.
 * The prediction and the comparison both rely on the key being the first column and the order the
 * second.
 */
#include "processing/frmAjustaFila.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "session/Alcance.h"

#include <QHash>
#include "forms/FormHelper.h"
#include "forms/JanelaMdi.h"
#include "forms/Layout.h"
#include "platform/core/AppError.h"
#include "platform/ui/MsgBox.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

using database::Arg;

// The values are positional: current place, new place, then the file's key.
QString frmAjustaFila::comando(qint16 atual, qint16 nova, qint64 sequencial) {
    return database::callText(QStringLiteral("SP_FILA_TROCA_PRIORIDADE"),
                              {Arg::number(atual), Arg::number(nova), Arg::number(sequencial)},
                              {QStringLiteral(" "), QStringLiteral(" , ")});
}

// Predicts the shift without writing. With A, B, C, D at 1 to 4 and D moved to 2, the others get A
// 1, B 3, C 4, so B and C are returned. The moved file itself is never in the result, and salvar
// adds it.
QList<qint64> frmAjustaFila::renumerados(const odbc::Recordset& fila, qint16 nova, qint64 sequencial) {
    struct Arquivo {
        qint64 sequencial;
        qint64 ordem;
    };
    QList<Arquivo> outros;
    bool presente = false;
    // A closed set is treated as an empty queue.
    for (int i = 0; fila.isOpen() && i < fila.recordCount(); ++i) {
        const Arquivo a{fila.valueAt(i, 0).toLongLong(), fila.valueAt(i, 1).toLongLong()};
        if (a.sequencial == sequencial) presente = true;
        else outros << a;
    }
    // As the base does it: the others in their order (ties by number) take 1..n, skipping the new
    // place, which is at most the last.
    std::sort(outros.begin(), outros.end(), [](const Arquivo& a, const Arquivo& b) {
        // The tie-break by key makes the order definite; without it two files with equal orders
        // could be predicted either way round.
        return a.ordem != b.ordem ? a.ordem < b.ordem : a.sequencial < b.sequencial;
    });
    const qint64 total = outros.size() + (presente ? 1 : 0);
    // A place past the end is cut to the last: 9 in a queue of 4 becomes 4. The inner qMax keeps
    // the upper bound at 1 or more for an empty queue, as qBound needs a minimum no greater than
    // its maximum.
    const qint64 lugar = qBound<qint64>(1, qint64(nova), qMax<qint64>(total, 1));
    QList<qint64> r;
    for (qsizetype i = 0; i < outros.size(); ++i) {
        // With the new place at 2, the first file keeps 1 and the second takes 3, leaving 2 free
        // for the moved one.
        const qint64 n = i + 1, novo = n < lugar ? n : n + 1;
        if (novo != outros[i].ordem) r << outros[i].sequencial;
    }
    return r;
}

bool frmAjustaFila::mostrar(const Entrada& entrada, QWidget* parent) {
    frmAjustaFila w(entrada, parent);
    FormHelper::mostrarModal(w);
    // The window is a local object, so the flag is read after the modal call and before it is
    // destroyed. Leaving without saving gives false.
    return w.alterado_;
}

frmAjustaFila::frmAjustaFila(const Entrada& entrada, QWidget* parent) : QWidget(parent, Qt::Dialog), entrada_(entrada) {
    setObjectName(QStringLiteral("frmAjustaFila"));
    setWindowTitle(QStringLiteral("Alterar Ordem - Fila de Processamento"));
    using namespace forms::layout;
    Column {
        Form { Label("Label1", "Nome:"), Label("lblNomeArquivo", entrada.arquivo),
               Label("Label2", "Origem:"), Label("lblNomeOrigem", entrada.origem),
               Label("Label3", "Ordem:"), Edit("txtOrdem").chars(8).bind(txtOrdem) },
        Row { st, Button("cmdSalvar", "&Salvar").isDefault().onClicked([this] { FormHelper::operacao([this] { salvar(); }); }),
              Button("cmdSair", "Sai&r").isCancel().onClicked([this] { close(); }), Button("cmdAjuda", "&Ajuda").enabled(false) },
    }.attachTo(this);
    txtOrdem->setText(QString::number(entrada.intPosicao_Atual));

    base_ = new FormHelper(*this);
    base_->setVerificaForm(false);
    base_->setCarga([this] { forms::posicionar(*this, 200); });
}

void frmAjustaFila::salvar() {
    bool ok = false;
    // Text that is no number fails here, and so does a number too large for 16 bits, such as
    // 40000.
    const qint16 nova = txtOrdem->text().trimmed().toShort(&ok);
    if (!ok) throw AppError(errnum::kTypeMismatch, QStringLiteral("frmAjustaFila"), QStringLiteral("Type mismatch"));
    // The first place can't be chosen: 1 is refused with a message and the dialog stays open.
    if (nova <= 1) {
        ui::MsgBox(QStringLiteral("A nova posição deve ser um número maior que 1"));
        return;
    }
    // An unchanged position writes nothing and just closes, so mostrar returns false.
    if (nova != entrada_.intPosicao_Atual) {
        // The base renumbers the whole queue (1..n, the file at its new place), so every file whose
        // order the move changes, wherever it stands, is held and must be his: the queue is read
        // whole under lock, the new order worked out as the base will write it, and the files it
        // changes held against his rule with the file itself.
        const bool gravou = alcance::gravarOuRecusar(
            database::Base::Dados, QStringLiteral("A ordem não foi alterada."),
            [&](alcance::Conferencia& c) -> alcance::Depois {
                // The order of these names matters: every read below takes column 0 as the key and
                // column 1 as the order.
                const QStringList colunas = {QStringLiteral("Fila_Sequencial"), QStringLiteral("Fila_Ordem")};
                const odbc::Recordset fila =
                    c.travarLinhas(colunas, QStringLiteral("CNC_FILA_PROCESSAMENTO"), alcance::Onde::todas());
                const QList<qint64> mudam = renumerados(fila, nova, entrada_.lngSequencial);
                // Orders as they stood before the write, by key. The returned lambda takes its own
                // copy, since this local is gone by the time that lambda runs.
                QHash<qint64, qint64> ordens;
                for (int i = 0, n = fila.isOpen() ? fila.recordCount() : 0; i < n; ++i)
                    ordens.insert(fila.valueAt(i, 0).toLongLong(), fila.valueAt(i, 1).toLongLong());
                c.linhas(c.travarDono(QStringLiteral("CNC_FILA_PROCESSAMENTO"),
                                      alcance::Onde::em(QStringLiteral("Fila_Sequencial"),
                                                        QList<qint64>{qint64(entrada_.lngSequencial)} + mudam)));
                // The base renumbers as it will: every file whose place it changed must be his.
                return [ordens, colunas](alcance::Conferencia& d) {
                    const odbc::Recordset depois =
                        d.travarLinhas(colunas, QStringLiteral("CNC_FILA_PROCESSAMENTO"), alcance::Onde::todas());
                    QList<qint64> mudou;
                    for (int i = 0, n = depois.isOpen() ? depois.recordCount() : 0; i < n; ++i) {
                        const qint64 seq = depois.valueAt(i, 0).toLongLong();
                        // A key that wasn't in the queue before counts as changed, just like one
                        // whose order differs.
                        if (!ordens.contains(seq) || ordens.value(seq) != depois.valueAt(i, 1).toLongLong())
                            mudou << seq;
                    }
                    // The ownership check is skipped when no order changed, so it is not called
                    // with an empty key list.
                    if (!mudou.isEmpty())
                        d.linhas(d.travarDono(QStringLiteral("CNC_FILA_PROCESSAMENTO"),
                                              alcance::Onde::em(QStringLiteral("Fila_Sequencial"), mudou)));
                };
            },
            [&](const alcance::Prova& p) {
                // The command is sent with the proof that gravarOuRecusar hands over, so it can't
                // be issued before the checks above.
                database::onData(database::Envio::noAlcance(p, comando(entrada_.intPosicao_Atual, nova, entrada_.lngSequencial)));
                return true;
            });
        // After a refusal the dialog stays open and alterado_ remains false.
        if (!gravou) return;
        alterado_ = true;
        ui::MsgBox(QStringLiteral("O Registro foi alterado com sucesso!"), ui::vbInformation, QStringLiteral("Aviso!"));
    }
    close();
}
