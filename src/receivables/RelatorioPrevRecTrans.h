#pragma once
// The report of the forecast by transaction (REL_CR_CONCILIACAO_REC_TRANS), analytic or
// synthetic: the same selection of VW_CONCIL_REC_TRANS as the window's filters make, as an SQL
// text ordered by store, administrator and payment date, with eleven formulas naming them.
#include "platform/report/Engine.h"
#include "receivables/ConsultaPrevRecTrans.h"
#include "session/FormulasRelatorio.h"

class QWidget;

namespace receivables {

// The window's own filters; the report leaves the divergence type out, as its search would
// not have it without the MV status "DV" either.
using FiltrosPrevRecTrans = FiltrosRecTrans;

// The filters' texts as the window shows them.
struct TextosPrevRecTrans {
    QString admin, loja, produto, mf, mv;
};

// The SQL text, with its order.
QString sqlPrevRecTrans(const FiltrosPrevRecTrans& f, const visibilidade::Regra& v, const QString& conn);
// From reset to run: 'relat' 0 is the analytic report, 1 the synthetic one.
void relatorioPrevRecTrans(report::Engine& e, const FiltrosPrevRecTrans& f, const TextosPrevRecTrans& t, int relat,
                           const visibilidade::Regra& v);
// The print after the window's checks of its administrator and store: the choice of the
// report, the run and the activity-log row (602020). False when the choice was cancelled.
bool imprimirPrevRecTrans(report::Engine& e, const FiltrosPrevRecTrans& f, const TextosPrevRecTrans& t,
                          const visibilidade::Regra& v, QWidget* pai);

}  // namespace receivables
