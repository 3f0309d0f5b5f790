#pragma once
// The lookup of a sales transaction by its NSU, administrator and day, as the adjustment detail
// and the automatic reconciliation of adjustments look up an adjustment's transaction (and the
// manual reconciliation of adjustments will).
#include "platform/odbc/Recordset.h"
#include <QDateTime>
#include <QString>

namespace funcs {

// Runs CNC_CONS_CTRANS for the NSU, the administrator and the day of 'dtDataTransacao' on the
// system's data base and returns its rows standing on the first (at the end when there is none:
// the caller then has no transaction). An NSU that is not a whole number raises 13 before
// anything is sent; a failed lookup reaches the caller. The positioning on the row of store
// 'lLoja' and the widened search ('bPorHorario') belong to a configuration switch that no entry
// turns on: the lookup is always the plain one, so an adjustment booked on another store than
// its sale still finds the sale.
odbc::Recordset FC_Busca_Transacao(const QString& sNSU, const QString& sCodAdm, const QDateTime& dtDataTransacao,
                                   qint32 lLoja, bool bPorHorario);

// The call text of the lookup.
QString chamadaBuscaTransacao(qint64 nsu, const QString& sCodAdm, const QDate& dia);

}  // namespace funcs
