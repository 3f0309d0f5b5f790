/*
 * Looks up a transaction by NSU, administrator code and day through the CNC_CONS_CTRANS call, run
 * under the current user's visibility rule.
 */
#include "reconciliation/BuscaTransacao.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "platform/core/AppError.h"

namespace funcs {

QString chamadaBuscaTransacao(qint64 nsu, const QString& sCodAdm, const QDate& dia) {
    using database::Arg;
    return database::callText(QStringLiteral("CNC_CONS_CTRANS"), {Arg::number(nsu), Arg::text(sCodAdm), Arg::date(dia)},
                              {QStringLiteral(" "), QStringLiteral("     , ")});
}

odbc::Recordset FC_Busca_Transacao(const QString& sNSU, const QString& sCodAdm, const QDateTime& dtDataTransacao,
                                   qint32 /*lLoja*/, bool /*bPorHorario*/) {
    bool ok = false;
    // Blanks around the number are accepted; empty or non-numeric text raises the type mismatch
    // before the database is reached.
    const qint64 nsu = sNSU.trimmed().toLongLong(&ok);
    if (!ok) throw AppError(errnum::kTypeMismatch, QStringLiteral("FC_Busca_Transacao"), QStringLiteral("Type mismatch"));
    // Only the day of dtDataTransacao is sent; its time does not narrow the search.
    odbc::Recordset rs = database::onData(database::Envio::visiveis(visibilidade::Regra::atual(), chamadaBuscaTransacao(nsu, sCodAdm, dtDataTransacao.date())));
    // An empty result has no first row to move to.
    if (rs.isOpen() && !rs.isEOF()) rs.moveFirst();
    return rs;
}

}  // namespace funcs
