#pragma once
// The activity-log writer: one row (user, option code, text, the fields of a record) through
// the shared connection object. Writes nothing while the log is off or the code is 0, and
// never lets a failure reach its caller.
#include "platform/odbc/Recordset.h"
#include <QString>

void sbGravaLogAtividade(const QString& usuario, qint32 codOpcao, const QString& texto,
                         const odbc::Recordset* registro = nullptr, const QString& alias = QString(),
                         const QString& versao = QString());

// The fields text of a record's current row: "Name=value; " for each field, values trimmed.
QString fnTextoCamposLog(const odbc::Recordset* registro);
