#pragma once
// The two bases of the current system as the windows reach them: the shared connection
// object and the connection string of gsSistema's data base or of its access-control base.
#include "data_access/cConexaoSQL.h"
#include <QString>
#include <QStringList>

namespace database {

// The system's data base, or the access-control base ("VOZAZIVAV" when the configuration
// has it, else the system's own).
enum class Base { Dados, Acesso };

// The connection string of the current system's base.
QString connection(Base base = Base::Dados);
// The connection object every window shares; an error (not a crash) before start-up made it.
cConexaoSQL& shared();

// A text run through the shared object (ExecutarSpSQL) on one of the bases: the kit's own path,
// with its key (data_access/Chave.h: the reach's locked reads, the typed send). A window sends
// through database::onData / database::onAccess, which take a database::Envio
// (session/Envio.h), never a bare text.
odbc::Recordset run(const QString& callText, Base base, const Chave& chave);
// The same for several call texts in one transaction (ExecutarTransacaoSQL, joining one the
// caller holds): the kit's own, as run; the last one's rows.
odbc::Recordset runTransacao(const QStringList& callTexts, Base base, const Chave& chave);

}  // namespace database
