#pragma once
// What the activity log keeps of the rows a user reads (a read's answer): only what his rule lets
// him see. A row of an administrator or a store he does not see, a row owned through a key whose
// owner the row does not carry, and the rows a write reads under lock to check them are logged as
// the statement alone; a list of administrator codes keeps his codes alone; a program's arguments
// are left out. The statements themselves are logged whole (data_access/LogMascara.h). The log's
// inquiry reads the rows written before through the same mask.
#include "session/Visibilidade.h"

#include <QList>
#include <QPair>
#include <QString>

namespace logusuario {

using Campos = QList<QPair<QString, QString>>;

// The fields a logged row keeps for 'regra': none when the row is not his to read.
Campos visiveis(const Campos& campos, const visibilidade::Regra& regra);
// A logged row's fields from its text ("Name=value; Name=value; ") and back.
Campos doTexto(const QString& valorCampos);
QString texto(const Campos& campos);
// The same for a statement's text and first row (the writer's own), the rule of the logged-in user.
QString doRegistro(const QString& comando, const odbc::Recordset& registro);
// Whether a statement reads its rows under lock (a write's check of rows that may not be his).
bool leituraBloqueada(const QString& comando);

// The log writer takes its fields through doRegistro from now on.
void instalar();

}  // namespace logusuario
