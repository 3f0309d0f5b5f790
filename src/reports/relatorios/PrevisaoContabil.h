#pragma once
// The accounting forecast report (4633): formulas 0 to 4 and a selection formula over
// VW_REL_PREVISAO_CONTABIL of what is still open at a reference date.
#include "reports/ParametrosRelatorio.h"
#include "session/Visibilidade.h"

namespace PrevisaoContabil {

// The days are "DD/MM/YYYY"; an empty first or last day leaves the period out. The
// administrator and store chosen, or else those 'v' sees.
void sbFormulasPrevisaoContabil(report::Engine& engine, const QString& admin, const QString& textoAdmin,
                                const QString& loja, const QString& textoLoja, const QString& dataRef,
                                const QString& primeiroDia, const QString& ultimoDia, const visibilidade::Regra& v);

}  // namespace PrevisaoContabil
