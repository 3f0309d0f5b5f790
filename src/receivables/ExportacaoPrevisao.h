#pragma once
// The columns every export of forecast items writes first, in their order, values as the
// result delivers them.
#include "forms/ListExport.h"
#include <QList>

namespace receivables {
QList<ListExport::Column> colunasExportacaoPrevisao();
}
