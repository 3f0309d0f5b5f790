#pragma once
// What the logs keep of a statement and its rows: the session's mask for its user, and the values
// of others' rows a write must carry.
#include "platform/odbc/Recordset.h"
#include <QList>
#include <QPair>
#include <QString>

// What the log keeps of a statement's first row for the user who ran it: the fields he may read,
// as "Name=value; " (fnTextoCamposLog's form), or "" for the statement alone. Installed by the
// session, which knows his rule; none installed: every field.
using CamposDoLog = QString (*)(const QString& comando, const odbc::Recordset& registro);
void definirCamposDoLog(CamposDoLog f);

// While one lives, each value it holds is logged as its masked form wherever a statement quotes it
// (the activity log, the command log, the error file): a write of a user other than "Admin" that
// must carry a value of another's row (a list of administrator codes written back with the
// others' codes as the base holds them) logs that value alone masked, and the rest of the
// statement whole. The statements still run with the real values.
class OcultaNoLog {
public:
    // Each value as the statement carries it and as the log keeps it.
    explicit OcultaNoLog(const QList<QPair<QString, QString>>& valores);
    ~OcultaNoLog();
    OcultaNoLog(const OcultaNoLog&) = delete;
    OcultaNoLog& operator=(const OcultaNoLog&) = delete;

private:
    qsizetype antes_;
};
// The text as the logs keep it: every value of the living guards masked, and a program's
// arguments left out (fnSemArgumentosDePrograma).
QString fnTextoDoLog(const QString& comando);
