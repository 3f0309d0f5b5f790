#pragma once
// What the logs keep of a statement and its rows: the session's mask for its user, and the
// statement by its key alone.
#include "platform/odbc/Recordset.h"
#include <QString>

// What the log keeps of a statement's first row for the user who ran it: the fields he may read,
// as "Name=value; " (fnTextoCamposLog's form), or "" for the statement alone. Installed by the
// session, which knows his rule; none installed: every field.
using CamposDoLog = QString (*)(const QString& comando, const odbc::Recordset& registro);
void definirCamposDoLog(CamposDoLog f);

// While one lives, what is logged of a statement (the activity log, the command log, the error
// file) is its key alone: a call's name and first argument, a statement's target and condition,
// and no field. A write of a user other than "Admin" that may carry others' values written back as
// the base holds them (a list of administrators) is logged so.
class SoAChaveNoLog {
public:
    SoAChaveNoLog();
    ~SoAChaveNoLog();
    SoAChaveNoLog(const SoAChaveNoLog&) = delete;
    SoAChaveNoLog& operator=(const SoAChaveNoLog&) = delete;
    static bool ativa();
};
// The text as SoAChaveNoLog logs it; the text itself while none lives.
QString fnTextoDoLog(const QString& comando);
