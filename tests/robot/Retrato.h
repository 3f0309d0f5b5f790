#pragma once
// Pictures of a window's database for the passes that compare it before and after a trial: one
// digest per table of the rows a condition keeps, read as the superuser through the real driver
// (no grant of the client's logins hides a table).
#include "platform/odbc/Recordset.h"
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
};
using Escolha = std::function<Porcao(const QString& tabela, const QStringList& colunas)>;
QMap<QString, QString> tirar(const QString& database, const Escolha& escolha);

// The tables that differ between two pictures: changed, added or gone.
QStringList mudadas(const QMap<QString, QString>& antes, const QMap<QString, QString>& depois);

}  // namespace retrato
