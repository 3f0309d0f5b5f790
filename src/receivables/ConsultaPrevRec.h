#pragma once
// The search of the forecast inquiry by administrator as a table of clauses: each filter of the
// window becomes one clause of the SELECT over VW_Previsao_Recebimento_GRID, with the join on
// the adjustments for analysed or pending summaries, the anticipation simulation's columns and
// window, and the user's visibility (the user join on a single base, the IN lists otherwise).
#include "forms/InquiryStatement.h"
#include "session/Visibilidade.h"
#include <QDate>
#include <QString>
#include <functional>

namespace receivables {

struct PeriodoFiltro {
    bool ativo = false;
    QDate de, ate;
};

// What the window's filters hold at the moment of the search.
struct FiltrosPrevRec {
    QString admin, loja, produto;   // the combos' codes; empty when nothing is chosen
    QString ro;                     // as typed
    QString mb, mf;                 // status codes; the pending status is two blanks
    PeriodoFiltro mov, pag, prev;
    int ajustes = -1;               // 0 adjusted, 1 analysed, 2 pending, 3 retained; -1 none
    bool semAjuste = false;
    bool tipoRV = false, aVista = true;
    bool simular = false;
    QString taxa;                   // the rate box's text ("2,75")
    QDate dataAntecipacao;
};

// What the user may see: everything for "Admin"; otherwise the administrators linked to him
// (the join on a single base, the list on a separate one) and the stores below his own.
// The stores' list is the user's top stores' hierarchies (empty for none).
struct VisaoUsuario : visibilidade::Regra {
    bool baseUnica = false;
    static VisaoUsuario atual();
};

// The join on the user's administrators (a user other than "Admin" on a single base) after the
// frame's head; a filter then follows with " AND ".
void juntarUsuario(inquiry::Moldura& m, const VisaoUsuario& v);

// A clause as it stands: its key, the text before its column, the column, the condition
// (values already quoted) and the value chosen.
inquiry::Clausula clausula(const QString& chave, const QString& antes, const QString& coluna, const QString& condicao,
                           const QVariant& valor = {});

// The user's own administrators and stores, for a search where none is chosen: nothing for one
// who sees everything (the administrators neither on a single base, where the join restricts
// them); otherwise an IN list over the column, which leaves no row when the list is empty. Each
// inquiry's text closes the administrators' list as it always has (`fim`).
void restringirAdministradoras(inquiry::InquiryStatement& q, const VisaoUsuario& v, const QString& coluna,
                               const QString& fim);
void restringirLojas(inquiry::InquiryStatement& q, const VisaoUsuario& v, const QString& coluna);

// The rate as the statement receives it: a dot and six decimals ("2,75" gives 2.750000); an
// empty box counts as zero. Anything but digits and one comma is refused (error 13).
QString taxaAntecipacao(const QString& texto);

// The search's statement; its clauses stay as data for the export and the reports.
inquiry::InquiryStatement consultaPrevRec(const FiltrosPrevRec& f, const VisaoUsuario& v, const QString& conn);

}  // namespace receivables
