#pragma once
// The two daily auxiliary ledgers, of the administrators' settlements (4623) and of the TEF
// receipts (4624): one panel, one branch, told apart by the report's code. They send no
// parameters: formula 0 and a selection formula over the ledger's view.
#include "reports/ParametrosRelatorio.h"
#include "session/Visibilidade.h"

class framFiltros11;

namespace DiarioAuxiliar {

// Formula 0 and the selection of ledger 'codigo'. 'primeiroDia' and 'ultimoDia' are
// "DD/MM/YYYY"; the administrator and store chosen, or else those 'v' sees.
void sbFormulasDiarioAuxiliar(report::Engine& engine, const QString& admin, const QString& loja,
                              const QString& primeiroDia, const QString& ultimoDia, qint32 codigo,
                              const visibilidade::Regra& v);

// The branch of both ledgers.
bool imprimir(qint32 codigo, framFiltros11& painel, const ParametrosRelatorio::ContextoRelatorio& ctx,
              report::Engine& engine);

}  // namespace DiarioAuxiliar
