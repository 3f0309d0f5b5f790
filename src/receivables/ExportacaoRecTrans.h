#pragma once
// The export of the receipt-by-transaction list: 69 columns per transaction, the statuses
// spelled out, the card masked, and the names of the input files, of the financial institution
// and the manual reconciliations of each dimension looked up row by row.
#include "forms/ListExport.h"
#include "platform/odbc/Recordset.h"
#include <QString>
#include <functional>

namespace receivables {

// The status texts of the TEF and administrator statuses, the entry modes and the payment
// modalities; an unknown status is " Indefinido", an unknown mode or modality has no text.
QString textoStatusTransacao(const QVariant& codigo);
QString textoModoEntrada(const QString& codigo);
QString textoModalidade(const QString& codigo);

// The options of one export: its columns (each with its lookups, made once per file name or
// institution within the export), the trimming, the activity-log row 601008.
ListExport::Options opcoesExportacaoRecTrans();

// The whole export to 'caminho' of every row of 'rs' in its current order, as the list export
// writer does it (hourglass, log row first, the file errors, "Exportação concluída!"); the
// progress goes to 'progresso' and 'terminado' runs once the writing ended, before the message.
// True when the file was written.
bool sbExportaRecTrans(const QString& caminho, const odbc::Recordset& rs,
                       std::function<void(qint64 feitas, qint64 total)> progresso = {},
                       std::function<void()> terminado = {});

}  // namespace receivables
