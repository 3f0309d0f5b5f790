#pragma once
// Pictures of a window's database for the passes that compare it before and after a trial: one
// digest per table of the rows a condition keeps, read as the superuser through the real driver
// (no grant of the client's logins hides a table).
#include "platform/odbc/Recordset.h"
#include "robot/Robot.h"
#include "support/TestDb.h"
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace retrato {

// A statement's rows as the superuser, on 'database'.
odbc::Recordset superQuery(const QString& sql, const QString& database);

// Per table: the digest of the rows 'condicao' keeps (an SQL condition over the table's own
// columns, "true" for all), without the columns 'semColunas' names; tables that 'condicao'
// leaves out (an empty condition) are not in the picture.
struct Porcao {
    QString condicao;
    QStringList semColunas;
    // What of each row counts, when not the row itself: a jsonb expression over "t" (a list's
    // codes that are not his, as [key, codes]).
    QString projecao;
};
using Escolha = std::function<Porcao(const QString& tabela, const QStringList& colunas)>;
QMap<QString, QString> tirar(const QString& database, const Escolha& escolha);

// The tables that differ between two pictures: changed, added or gone.
QStringList mudadas(const QMap<QString, QString>& antes, const QMap<QString, QString>& depois);

// A pass over windows as one user: the model is a fresh copy of the demo that 'preparar' makes
// ready (each window's copy is a file copy of it, so its picture is the model's); each window's
// base after its trial is pictured by 'retratar' and held against the model's, a difference
// being a problem 'check' whose detail begins with 'oQue'.
struct Passe {
    robot::RunAs como;   // the user, his system and arguments; the pass sets 'from' and 'after'
    std::function<void(const TestDb::Fresh& modelo)> preparar;
    // The windows tried and what each is given, chosen on the model once it is ready; none: the
    // windows as they come.
    std::function<QList<robot::Window>(const QList<robot::Window>& janelas, const QString& modelo)> escolher;
    std::function<QMap<QString, QString>(const QString& base)> retratar;
    QString check;
    QString oQue;
    double orcamento = 40;
    int deUmaVez = 2;
};
QList<robot::WindowResult> tentar(const QList<robot::Window>& janelas, const Passe& passe, double* segundos);

}  // namespace retrato
