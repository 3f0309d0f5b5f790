#pragma once
// The file of the transaction list: the 45 columns every export has, and the four groups the
// list and the export dialog switch on (the instalments' payment date, the names of the
// processed files, the manual reconciliations, the PBM values).
#include "forms/ListExport.h"
#include "platform/odbc/Recordset.h"
#include <QString>

namespace conciliacao {

struct GruposExportacao {
    bool parcelas = false;       // the list shows instalments: "DATA_PAG_REAL"
    bool arquivos = false;       // "Nomes de Arquivos/Extratos": 12 columns, a lookup per file id
    bool manuais = false;        // "Detalhes de Conciliações Manuais": 15 columns, a query per row
    bool pbm = false;            // the list shows the PBM view: the three value columns at the end
};

// The columns in file order. The lookups of one export share a cache of the file names.
QList<ListExport::Column> colunasExportacao(const GruposExportacao& grupos);

// A status, entry mode or modality as the file writes it: "[C] Aprovada", "[Z] Indefinido",
// "[020] Magnética", "[099]"; the entry mode and the modality are empty when blank or Null.
QString textoStatusTef(const QVariant& codigo);
QString textoModoEntrada(const QVariant& codigo);
QString textoModalidade(const QVariant& codigo);

// The export as the list does it: the activity-log row 601007 before the file is opened, the
// hourglass, the file, and the success or error message. 'progresso' receives rows written,
// 'terminado' runs when the writing has ended, before the message.
bool exportarTransacoes(const QString& caminho, const odbc::Recordset& rs, const GruposExportacao& grupos,
                        const std::function<void(qint64 feitas, qint64 total)>& progresso = {},
                        const std::function<void()>& terminado = {});

}  // namespace conciliacao
