#pragma once
// The proposal report (REL_CR_PROPOSTA) of the proposal inquiry: an SQL text over the proposals
// with their store, administrator and institution, selected by the inquiry's filters as they
// stand, and five label parameters that say which filters apply.
#include "platform/report/Engine.h"
#include "receivables/frm_Cad_Proposta_2.h"
#include "session/Visibilidade.h"

namespace propostas {

// What the report needs besides the filters: the texts the combos show (a filter is chosen when
// its text is not empty), the state letter, and whose proposals the user may see.
struct PedidoRelatorio {
    QString textoAdmin;
    QString textoLoja;
    QString letra;
    // What the user may see; a chosen administrator or store narrows it.
    visibilidade::Regra regra;
};

// The report's SQL text for the base 'conn' names: the SQL Server collation only there, Oracle's
// dates through TO_DATE, every quoted value through fnAspas.
QString sqlRelatorio(const frm_Cad_Proposta_2::Filtros& f, const PedidoRelatorio& p, const QString& conn);
// The five parameter texts, in their positions: "@NOME_ADMIN", "@NOME_LOJA", "@PERIODO",
// "@PROPOSTA" and "@STATUS", "(SEM FILTRO)" or "(PERMITIDAS)" when their filter is not set.
QStringList parametrosRelatorio(const frm_Cad_Proposta_2::Filtros& f, const PedidoRelatorio& p);
// From reset to run, on the data base; no window title.
void relatorioPropostas(report::Engine& e, const frm_Cad_Proposta_2::Filtros& f, const PedidoRelatorio& p);

}  // namespace propostas
