#pragma once
// The store view of the forecast as data: the search over VW_LJ_PREVISAO_RECEBTO_GRID with its
// computed columns (the MV status of the sales, the "n/N" instalment text, the RV's values
// or the administrator's, the store-minus-administrator difference) and its eleven filters;
// the five totals of a result; and the call that lists the transactions behind one line.
#include "forms/InquiryStatement.h"
#include "platform/core/Amount.h"
#include "receivables/ConsultaPrevRec.h"
#include <QString>

namespace receivables {

// What the window's filters hold at the moment of the search.
struct FiltrosPrevRecLoja {
    QString admin, loja, produto;   // the combos' codes; empty when nothing is chosen
    QString ro;                     // as typed
    int divergencia = 0;            // 1 "No Mínimo", 2 "No Máximo", 0 none
    QString diferenca;              // the difference box's text: digits only, empty as 0
    int mv = 0;                     // 1 "Conciliado", 2 "Pendente", 0 none
    QString mf, mb;                 // status codes; the pending status is two blanks
    PeriodoFiltro movimento, pagamento, pagamentoAdm;
};

// The difference as the statement receives it: the amount the money box reads ("1.234,56"); an
// empty box counts as 0, the value it is designed with. Error 13 for a text that is no amount.
Amount diferencaDigitada(const QString& texto);

inquiry::InquiryStatement consultaPrevRecLoja(const FiltrosPrevRecLoja& f, const visibilidade::Regra& v, const QString& conn);

// The five totals of a search, exactly, Null as 0. They travel with the result to its list.
struct TotaisPrevRecLoja {
    Amount brutoLoja, liquidoLoja, brutoAdm, liquidoAdm, credito;
    static TotaisPrevRecLoja de(const odbc::Recordset& rs);
};

// "CNC_CONS_PREC_LOJA 'product'       , 'administrator'       , store       , 'due date'       , 'movement date'"
// from the current row, its texts as the result holds them.
QString comandoPrevRecLoja(const odbc::Recordset& linha);

}  // namespace receivables
