#pragma once
// What the indicators window draws, apart from the window: the call of the figures, the default
// period, and the two views of a chart made from the rows of the figures (a day's total, or a
// period day by day). Columns: 1 the transactions not reconciled, 2 the reconciled ones; each
// cell the share in percent of the day's count; each column labelled with its count and amount.
// Counts and rows are whole numbers of 64 bits; a total count of 0 gives shares of 0.
#include "data_access/CallText.h"
#include "platform/chart/Chart.h"
#include "platform/core/Amount.h"
#include "platform/odbc/Recordset.h"

#include <QDate>
#include <QString>

namespace indicadores {

// "CNC_INDICADORES " and the indicator (bare), the administrator (between quotes, or NULL) and
// the first and the last day.
QString chamada(qint16 indicador, const QString& administrador, const QDate& de, const QDate& ate);

// The default period: the last day 'fim' days before today, the first 'dias' days before it
// (entries 616 and 617; a blank value counts as 0, a value that is no whole number raises 13).
struct Periodo {
    QDate inicio;
    QDate fim;
};
Periodo periodoPadrao(const QDate& hoje, const QString& valor616, const QString& valor617);

// Running sums of counts and amounts.
struct Somas {
    qint64 qtdTotal = 0;
    qint64 qtdParcial = 0;
    Amount valorTotal;
    Amount valorParcial;
    void somar(const odbc::Recordset& rs, int linha);
};

// "12 Não Conciliadas: R$ 1.234,50" and "7 Conciliadas: R$ 10,00".
QString rotuloNaoConciliadas(const Somas& s);
QString rotuloConciliadas(const Somas& s);
// The share of 'parte' in 'total' in percent, not rounded, as the chart's cell text; 0 when the
// total is 0.
QString percentual(qint64 parte, qint64 total);

// A chart's model at zero: one row without a label, "0 Não Conciliadas" and "0 Conciliadas"
// with 0; the type and the title as they were.
void zerar(chart::ChartModel& m);
// The day view: the sums of every row in one chart row; false (the model untouched) when there
// are no rows.
bool visaoDia(chart::ChartModel& m, const odbc::Recordset& rs, const QDate& dia);
// The period view: one chart row per run of rows of the same day (in the order given), its
// shares from that run's counts; the column labels from the sums of the whole period. False
// (the model untouched) when there are no rows.
bool visaoPeriodo(chart::ChartModel& m, const odbc::Recordset& rs);

}  // namespace indicadores
