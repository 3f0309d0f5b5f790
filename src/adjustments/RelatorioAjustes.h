#pragma once
// The report of the adjustment inquiry (REL_CR_AJUSTES), analytic or synthetic: its formulas
// name every filter as chosen, and its selection formula restricts the template's rows by
// the inquiry's administrator, store, periods, MF status and product, the user's visibility
// and the control adjustments the list leaves out.
#include "adjustments/PesquisaAjustes.h"
#include "platform/report/Engine.h"
#include "session/FormulasRelatorio.h"

namespace adjustments {

// The filters' texts as the window shows them (the formulas print them).
struct TextosAjustes {
    QString admin, loja, status, produto;
};

// The selection formula over VW_AJUSTES_GRID; empty when nothing restricts the report.
QString selecaoAjustes(const FiltrosAjustes& f, const visibilidade::Regra& v);

// Hands the engine the whole report, from reset to run: 'relat' 0 is the analytic report,
// 1 the synthetic one. The template and the connect text are those of the current system.
void relatorioAjustes(report::Engine& engine, const FiltrosAjustes& f, const TextosAjustes& t, int relat,
                      const visibilidade::Regra& v);

}  // namespace adjustments
