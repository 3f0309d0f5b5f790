#pragma once
// The tests' record of what reaches a PostgreSQL server: each distinct text a session sends, as
// the server parses it, appended to a file of this process in the folder ZEL_TEXTOS_ENVIADOS
// names. The suite holds the name reader (session/Donos.h) against PostgreSQL's own parser over
// them. Only a build for the demo and the tests has it (ZEL_DIA_FIXO); elsewhere it records
// nothing, and without the variable, or with a folder that does not exist, it records nothing.
#include <QString>

namespace odbc {

// "{CALL name(?, ?)}" as the server's own call, and each '?' outside quotes and comments as $1,
// $2...: what PostgreSQL parses of a text with markers, through libpq as through psqlODBC (which
// sends values in place of some markers: the names are the same).
QString postgresText(const QString& sql);

// Whether this process records: a caller that must first make the server's text asks, so that
// a run that records nothing spends nothing on it.
bool recordingSentTexts();
// 'serverText' as the server received it ('path' the client that sent it: "libpq", "odbc").
void recordSentText(const QString& serverText, const char* path);

}  // namespace odbc
