#pragma once
// The search of the forecast by transaction as a table of clauses over VW_Concil_Rec_Trans:
// each filter of the window one clause, the user's visibility as in the other forecast
// inquiries, and the head that a cash RV search (or none) and an instalment RV search differ in.
// The filters are plain data so that the report of the same inquiry reads them too.
#include "forms/InquiryStatement.h"
#include "receivables/ConsultaPrevRec.h"
#include <QString>

namespace receivables {

// The kind of divergence looked for with the sales-movement status "DV".
enum class Divergencia { Nenhuma = -1, Taxa = 0, Valor = 1, Vencimento = 2 };

// What the window's filters hold at the moment of the search.
struct FiltrosRecTrans {
    QString admin, loja, produto;    // the combos' codes; empty when nothing is chosen
    QString ro;                      // the beginning of an RV number, as typed
    QString mv, mf;                  // status codes; the pending status is two blanks
    Divergencia divergencia = Divergencia::Nenhuma;   // applied only with mv "DV"
    PeriodoFiltro mov, pag;          // transaction date; the RV's payment date
    bool tipoRV = false;             // the plan type is chosen
    bool aVista = true;              // cash RVs, else instalment RVs
    // The instalment-RV head: the view's own columns, without DISTINCT.
    bool parcelado() const { return tipoRV && !aVista; }
};

inquiry::InquiryStatement consultaPrevRecTrans(const FiltrosRecTrans& f, const visibilidade::Regra& v, const QString& conn);

}  // namespace receivables
