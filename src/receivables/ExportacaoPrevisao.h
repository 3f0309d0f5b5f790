#pragma once
// The columns every export of forecast items writes first, in their order, values as the
// result delivers them; and the whole export of the forecast inquiry by administrator.
#include "forms/ListExport.h"
#include <QList>

namespace odbc { class Recordset; }

namespace receivables {
QList<ListExport::Column> colunasExportacaoPrevisao();

// The inquiry's 23 columns, then the anticipation simulation's 4 when its box is ticked (a
// result searched without it lacks them, and the export refuses it), then the 2 PBM columns
// when that box is ticked.
QList<ListExport::Column> colunasExportacaoPrevRec(const odbc::Recordset& resultado, bool simular, bool pbm);
}  // namespace receivables
