#pragma once
// What the processing monitor computes from its filter and its loaded sets, apart from the
// window: the call texts of its four loads, the reference period, the counts of the status
// chart and its labels, and the filters of the derived lists (expected/unexpected, drill-downs,
// pending occurrences), each a filter of a clone of the form's own set.
#include "data_access/CallText.h"
#include "platform/odbc/Recordset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class QComboBox;
class ResultGrid;

namespace monitor {

// A pair of dates with its check box; an unticked pair sends NULL.
struct Periodo {
    bool marcado = false;
    QDate de;
    QDate ate;
};

// The filter as argument texts: every value quoted, even a number, or NULL.
struct Filtro {
    database::Arg loja = database::Arg::null();
    database::Arg origem = database::Arg::null();
    database::Arg tipo = database::Arg::null();
    database::Arg status = database::Arg::null();
    database::Arg nome = database::Arg::null();
    Periodo movimento, previsao, criacao, efetiva;
};

// A data combo's value: NULL when it shows no text, or (numeric) when its bound value is not
// a whole number; else the bound value between quotes.
database::Arg valorCombo(const QComboBox& combo, bool numerico);
// The file name as a contains-pattern, typed as it is (blanks included); NULL when empty.
database::Arg padraoNome(const QString& texto);

// "CNC_ARQUIVO_RECEBIDO " (or "CNC_ARQUIVO_RECEBIDO_EVENTO ") and the thirteen values.
QString chamadaRecebidos(const Filtro& f, bool eventos);
// "CNC_ARQUIVO_PREVISTO " (or "CNC_ARQUIVO_PREVISTO_NAO_RECEBIDO ") and the seven values.
QString chamadaPrevistos(const Filtro& f, bool naoRecebidos);
// "CNC_EVENTO_DIARIO '<file>'".
QString chamadaEventos(const QString& arquivo);

// The reference period of the chart and of the expected-file loads: the effective-receipt
// pair when it alone of the two receipt pairs is ticked, otherwise the forecast pair.
Periodo referencia(const Filtro& f);

// The counts of one chart: E expected, R received, U received unexpected (no expected file, or
// received outside the reference period, whose last day counts whole), S1 to S6 by status,
// N expected not received (never below 0).
struct Contagem {
    qint32 previstos = 0;
    qint32 recebidos = 0;
    qint32 naoPrevistos = 0;
    qint32 previstosNaoRecebidos = 0;
    std::array<qint32, 6> status{};
};
// Counts the received files (a closed or absent set counts nothing) against 'previstos'
// expected files. A status that is no whole number raises 13.
Contagem contar(const odbc::Recordset* recebidos, qint32 previstos, const Periodo& ref);
// The occurrence counts O7 to O11 over the events; a code that is no whole number raises 13.
std::array<qint32, 5> contarOcorrencias(const odbc::Recordset& eventos);

// The chart's seven columns: the names, the values (N, S1 to S6) and the labels with each
// value's share of N + R ("Processado (37,50%)"; "(0,00%)" everywhere when the base is 0).
extern const std::array<const char*, 7> kColunas;
std::array<qint32, 7> valores(const Contagem& c);
QStringList rotulos(const Contagem& c);

// The filter of the received-file list for the two check boxes ("Arquivos Recebidos e
// Previstos", "Arquivos Recebidos Não Previstos"); empty for every row.
QString filtroPrevistos(bool previstos, bool naoPrevistos, const Periodo& ref);
QString filtroStatus(int codigo);
QString filtroOcorrencia(int codigo);
inline const QString kFiltroPendencias = QStringLiteral("EVE_ID_EVENTO > 6");

// The value, in the grid's current row, of its column at 'posicao' (from 0, hidden key columns
// counted as the grid declares them); Null when the grid has no list or no current row.
QVariant colunaDaLinha(const ResultGrid& grade, int posicao);

// A clone of a form's set with a filter of its own; the set itself stays unfiltered.
odbc::Recordset copiaFiltrada(const odbc::Recordset& rs, const QString& filtro);

}  // namespace monitor
