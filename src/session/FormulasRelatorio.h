#pragma once
// What the reports printed from the inquiry windows share: the report's own forms of a filter,
// formula texts, the selection formula's dates and quoted values, the periods as the headings
// read them (the user's visibility is visibilidade::Regra's). What takes the report engine or
// opens a dialog is in shell/FormulasRelatorio.h.
#include "data_access/FuncSQL.h"
#include "session/Visibilidade.h"

#include <QDate>
#include <QString>

namespace relatorio {

// "name = 'value'", the value as given: the engine reads it from the first quote to the last.
QString formula(const QString& nome, const QString& valor);
// What a heading formula carries for a filter left empty.
inline const QString kSemFiltro = QStringLiteral("(SEM FILTRO)");
// "name = 'value'" when the filter is used, "name = '(SEM FILTRO)'" when not.
QString formulaFiltro(const QString& nome, bool usado, const QString& valor);
// The application's title in capitals, as the "sistema" formula carries it.
QString sistema();
// "dd/mm/yyyy"
QString data(const QDate& d);
// "de dd/mm/yyyy ate dd/mm/yyyy", as the headings of the forecast reports read a period.
QString deAte(const QDate& de, const QDate& ate);
// A value inside a quoted text of the selection formula (apostrophes doubled).
QString textoSelecao(const QString& v);
// "DateTime (y, m, d,0,0,0)" or, for the end of the day, "DateTime (y, m, d,23,59,59)".
QString dataHora(const QDate& d, bool fimDoDia);

// "<program folder>\Relatorios\" + name + the suffix of the database kind of 'conn' + ".rpt"
QString modelo(const QString& nome, const QString& conn);
// The same with the suffix given ("_SQL", "_ORA", "_PG").
QString modeloComSufixo(const QString& nome, const QString& sufixo);
// The parameter through which an Oracle report procedure hands back its rows,
// "CR_CURSOR;NULL;true"; nothing on the other kinds (FuncSQL's kinds).
QString parametroCursor(int tipoBanco);
// A status condition of a report's SQL text (FuncSQL::fnSQLStatus): the column with its nulls
// as an empty text, compared with the code; "CO" the reconciled list spelled as 'emCO' says.
QString situacao(const QString& conn, const QString& coluna, const QString& codigo, FuncSQL::GrafiaConciliado emCO);

}  // namespace relatorio
