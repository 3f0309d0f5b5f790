#pragma once
// The search of the batch inquiry: its filters as values, and the statement over
// VW_CONCIL_LOTE with the user's visibility. Each batch's status is computed in the statement
// against the tolerance of configuration entry 12: "00" when its store total and its
// administrator total differ by no more than it, two blanks otherwise (also when either total
// is missing).
//
//   FiltrosLote f = ...from the window's controls...;
//   inquiry::InquiryStatement q = statementLote(f);
//   if (filtrosLote(f, q) == Recusa::Nenhuma) rs = q.executar(conn);
#include "reconciliation/BuscaConciliacao.h"

namespace conciliacao {

struct FiltrosLote {
    EscolhaCombo admin, loja;
    QString produto;
    QString captura;     // capture-type code; empty: any
    QString status;      // status code as the combo holds it, blanks included; empty: any
    PeriodoFiltro periodo;
    QString tolerancia;  // the text of configuration entry 12
};

// The tolerance as the statement writes it: the entry's leading number with a point as the
// decimal separator ("0,05" reads as 0), as a single-precision number of up to seven digits.
QString textoTolerancia(const QString& valorConfig);
// The expression of a batch's status for a tolerance text.
QString expressaoStatus(const QString& tolerancia);

inquiry::InquiryStatement statementLote(const FiltrosLote& f);

// The transactions of one batch that a reconciliation may take: its store, administrator,
// capture type (any without one) and product, on the batch days 'condicaoData' selects
// ("vw.conc_data_lote ..."), none marked "EM", every one of status "C", in the order of sale.
QString statementTransacoesDoLote(const QString& conn, const QString& condicaoData, qint64 loja,
                                  const QString& codAdmin, const std::optional<QString>& captura,
                                  const QString& produto);
// Adds the conditions in their order; Recusa::Administradora or Recusa::Loja when a combo's
// text names none of its list.
Recusa filtrosLote(const FiltrosLote& f, const QString& conn, inquiry::InquiryStatement& q);

}  // namespace conciliacao
