#pragma once
// The inquiries of the table-cleanup window, each known by its code: the list offered on a
// base (the row counts of 1004 only on SQL Server) and the SELECT of each code, with the dialect
// fragments of the base (dates as text with their time, a blank for a Null message, the runs
// from the start of the filter day on).
#include <QDate>
#include <QList>
#include <QString>

namespace limpeza {

enum Codigo : int {
    Configuracao = 1001,
    Log = 1002,
    LogTabelas = 1003,
    QtdRegistros = 1004,
    Trace = 1005,
};

struct Consulta {
    int codigo;
    QString texto;      // the text in the list
    bool filtraData;    // whether the day filters it
};

// The inquiries offered on the base of 'conn', in the list's order.
QList<Consulta> consultas(const QString& conn);
// Whether the inquiry of that code reads the filter day.
bool filtraData(int codigo);
// The SELECT of the inquiry of that code on the base of 'conn'; 'dia' for those that filter by it.
QString sql(int codigo, const QString& conn, const QDate& dia);

}  // namespace limpeza
