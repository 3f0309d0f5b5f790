#pragma once
// The search of the forecast inquiry by administrator as a table of clauses: each filter of the
// window becomes one clause of the SELECT over VW_Previsao_Recebimento_GRID, with the join on
// the adjustments for analysed or pending summaries, the anticipation simulation's columns and
// window, and the user's visibility (visibilidade::Regra, the window's choice narrowed to him).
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

// A condition of a dialect function or of fixed text over a column: its key, the blanks before
// it, the column, the rest (values already quoted), checked as one condition (InquiryStatement::dialeto).
void condicao(inquiry::InquiryStatement& q, const QString& chave, const inquiry::Liga& antes, const QString& coluna,
              const QString& resto, const QVariant& valor = {});

// The administrator and store clauses ("admin", "loja") of a search: the rule's condition over
// each column, the window's choice narrowed to what the user sees. Nothing visible is a clause
// that keeps no row; nothing at all when nothing restricts (Admin without a choice).
void restringir(inquiry::InquiryStatement& q, const visibilidade::Regra& v, const visibilidade::Colunas& colunas,
                const visibilidade::Escolha& escolha);

// The rate as the statement receives it: a dot and six decimals ("2,75" gives 2.750000); an
// empty box counts as zero. Anything but digits and one comma is refused (error 13).
QString taxaAntecipacao(const QString& texto);

// The search's statement; its clauses stay as data for the export and the reports.
inquiry::InquiryStatement consultaPrevRec(const FiltrosPrevRec& f, const visibilidade::Regra& v, const QString& conn);

}  // namespace receivables
