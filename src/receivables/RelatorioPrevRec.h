#pragma once
// The six reports of the forecast inquiry by administrator. Reports 0 to 3 read
// VW_PREVISAO_RECEBIMENTO_GRID through an SQL text built from the inquiry's filters, with nine
// formulas naming them; reports 4 and 5 hand their data function the value column to total,
// the administrators ticked and the filters as parameters.
#include "platform/report/Engine.h"
#include "receivables/ConsultaPrevRec.h"
#include "session/FormulasRelatorio.h"

#include <QList>
#include <QStringList>
#include <utility>

class QWidget;

namespace receivables {

// The filters' texts as the window shows them.
struct TextosPrevRec {
    QString admin, loja, mf, mb;
};

// The reports, in the order offered, and the values reports 4 and 5 may total.
QStringList relatoriosPrevisao();
QStringList valoresPrevisao();
// The value column sent for a position of valoresPrevisao().
QString colunaValor(int posicao);

// Reports 0 to 3: the SQL text with the report's order.
QString sqlPrevisao(const FiltrosPrevRec& f, const visibilidade::Regra& v, int relat, const QString& conn);
// Reports 0 to 3: formulas 0 to 8 and the SQL text, in the order the filters are read.
void formulasPrevisao(report::Engine& e, const FiltrosPrevRec& f, const TextosPrevRec& t, const visibilidade::Regra& v,
                      int relat, const QString& conn);

// What reports 4 and 5 were given in their dialogs.
struct EscolhaAdministradoras {
    QString codigos;   // the ticked codes, quoted and joined by ","
    QString nomes;     // their names joined by ", "
};
// The names as the report prints them: cut to 217 characters and "..." past 220.
QString nomesParaRelatorio(const QString& nomes);
// Reports 4 and 5: parameters 0 to 17, and the cursor on Oracle.
void parametrosPrevisao(report::Engine& e, const FiltrosPrevRec& f, const TextosPrevRec& t,
                        const EscolhaAdministradoras& adm, const QString& coluna);

// The whole print after the window's checks: the refusal of the adjustment options the
// reports cannot show, the choice of the report (and, for 4 and 5, of the value and the
// administrators among 'administradoras', name and code), the engine's operations and the
// run. False when refused or cancelled (nothing to log).
bool imprimirPrevisao(report::Engine& e, const FiltrosPrevRec& f, const TextosPrevRec& t, const visibilidade::Regra& v,
                      const QList<std::pair<QString, QString>>& administradoras, QWidget* pai);

}  // namespace receivables
