#pragma once
// The lookup of a sales transaction by its NSU, administrator and day, as the adjustment detail
// and the automatic reconciliation of adjustments look up an adjustment's transaction (and the
// manual reconciliation of adjustments will).
#include "platform/odbc/Recordset.h"
#include <QDateTime>
#include <QString>

namespace funcs {

// Runs CNC_CONS_CTRANS for the NSU, the administrator and the day of 'dtDataTransacao' on the
// system's data base and returns its rows standing on the first one of store 'lLoja', or after
// the last row when no row is of that store (the caller then has no transaction). An NSU that
// is not a whole number raises 13 before anything is sent; a failed lookup reaches the caller.
// 'bPorHorario' chooses the widened search, which no configuration entry switches on: the
// lookup is always the plain one.
odbc::Recordset FC_Busca_Transacao(const QString& sNSU, const QString& sCodAdm, const QDateTime& dtDataTransacao,
                                   qint32 lLoja, bool bPorHorario);

// The call text of the lookup.
QString chamadaBuscaTransacao(qint64 nsu, const QString& sCodAdm, const QDate& dia);

}  // namespace funcs
