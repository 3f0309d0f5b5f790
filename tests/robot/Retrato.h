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

// The writes seen by the base itself: on 'base' (a model, before its copies are made) a trigger on
// every table marks each row added, changed or deleted (and each table emptied) in kEscritas, the
// activity log aside and, on the user's row, a change of 'livresDoUsuario' alone (the login's own
// marks).
inline constexpr const char* kEscritas = "zel_robo_escritas";
const QStringList& marcasDoLogin();
void marcarEscritas(const QString& base, const QStringList& livresDoUsuario = marcasDoLogin());
// The tables written on 'base' after the mark numbered 'depois', in order of name; 'ultima' gets
// the last mark's number.
QStringList escritas(const QString& base, qint64 depois = 0, qint64* ultima = nullptr);

// The windows of the menu that only look: no path of theirs or of their dialogs writes. The passes
// that look only for writes (the fence, the read-only profiles) leave them out and drive every
// other window; the menu pass, which drives every window as the administrator, fails on one of
// these seen writing. A window not named here is driven by them.
const QStringList& janelasQueSoOlham();
QList<robot::Window> soAsQueGravam(const QList<robot::Window>& janelas);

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
