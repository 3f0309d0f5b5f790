#pragma once
// "Concil. Au&t." of the adjustment list: an adjustment pending in the financial movement
// whose transaction's future event was reconciled by hand takes that reconciliation's status
// and joins it as an item, under the same id. Each adjustment's reading, status update and item
// insert are one database transaction: the sale's EF is read there with its row locked, then its
// reconciliation's header, then the adjustment's MF status (its row locked): only one still
// pending, of a sale whose EF is still its header's status, is written. A row that fails is rolled
// back and the run goes on.
#include "platform/core/AppError.h"
#include "platform/odbc/Recordset.h"
#include <QSet>
#include <QStringList>
#include <QString>
#include <functional>
#include <optional>

namespace adjustments {

struct ResultadoConcilAuto {
    int atualizados = 0;               // adjustments whose update and insert were committed
    int falhas = 0;                    // rows rolled back
    // The failure or refusal that stopped the run, and the adjustment (its identifier) it
    // stopped at: no row after it is read or written.
    std::optional<AppError> primeiraFalha;
    QString parouEm;
    // The adjustments (their identifiers) the list showed pending that the base no longer holds
    // so: reconciled by another user since the list was read. Nothing is written for them.
    QStringList alterados;
    // The pending adjustments (their identifiers) of an administrator or store no longer in the
    // user's reach when the run reached them: nothing is written for them.
    QStringList foraDoAlcance;
};

// The sentence that names the adjustments a run left because they are no longer the user's;
// empty when there are none.
QString fraseForaDoAlcance(const QStringList& identificadores);

// Walks every row of 'rs' (on a cursor of its own). 'feitos' holds the adjustments this list
// already updated (the list is not re-read and still shows them pending): they are skipped,
// and each adjustment updated now is added. 'progresso' receives the ordinal of each row.
ResultadoConcilAuto conciliarAjustes(const odbc::Recordset& rs, QSet<QString>& feitos,
                                     const std::function<void(int)>& progresso = {});

// The call texts of a row's steps.
QString chamadaCmanTrans(qint64 nsu, const QString& admin, const QDate& dia);
QString chamadaStatusMF(const QString& status, const odbc::Recordset& linha, qint32 loja);
QString chamadaInclusaoItem(qint64 id, const odbc::Recordset& linha, qint32 loja);

}  // namespace adjustments
