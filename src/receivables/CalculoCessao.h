#pragma once
// The arithmetic of the simulation of an assignment of receivables, apart from any window or
// database: the computed values of one simulation row, the five sums of the selected rows and
// the summary written from them.
//
// Every row value is computed in double precision in the order below and stored unrounded.
// The sums are amounts (four decimals): each change adds or takes the row's value in double
// and holds the result with halves to even, as the summary reads them back.
#include "platform/core/Amount.h"

#include <QString>
#include <optional>

namespace cessao {

// The rate the simulation applies: a monthly rate in per cent, or a percentage of the CDI.
enum class OpcaoTaxa { Mensal, Cdi };

// What the database gives a row before it is simulated.
struct Entrada {
    double valorBruto = 0;   // VB
    double curvaCdi = 0;     // annual CDI in per cent, 252 business days
    int du = 0;              // business days from the reference date to the due date
    int dc = 0;              // calendar days from the reference date to the due date
};

// The row's computed columns, named as the simulation's recordset names them.
struct Valores {
    double cdiOver = 0;
    double taxaEfetiva = 0;
    double valorPresente = 0;
    double desconto = 0;
    double custoAnt = 0;
    double custo = 0;
    double valorLiquido = 0;
    double taxaDescP = 0;
    double taxaDescM = 0;
};

// The row's values for the chosen option and rate (the monthly rate, or the CDI percentage).
// DC must be above 0 (the caller refuses the reference date otherwise).
Valores calcular(const Entrada& e, OpcaoTaxa opcao, double taxa);

// A typed rate: every "." becomes "," and the text is read as a regional number, so "1.5" and
// "1,5" are both 1.5. Error 13 for a text that is no number.
double lerTaxa(const QString& digitado);

// The days for assignment from configuration entry 46: above 0 as given, 0 or below 10;
// nothing when the entry is no whole number within the 16-bit range (empty, text, too large).
std::optional<int> diasParaCessao(const QString& valorConfig);

// The five sums of the selected rows.
struct Somas {
    Amount bruto;
    Amount liquido;
    Amount custoAnt;
    Amount desconto;
    Amount prazo;   // gross value times DC

    // A row enters (sinal 1) or leaves (sinal -1) the selection; values never computed count 0.
    void mover(double valorBruto, double custoAnt, double desconto, int dc, int sinal);
    void zerar() { *this = Somas(); }
};

// The summary boxes, as texts.
struct Resumo {
    QString valorBruto;     // txtValor_Bruto, "#,##0.0000"
    QString valorLiquido;   // txtValorLiquido
    QString custoAnt;       // txtCusto_Ant
    QString prazoMedio;     // txtPrazo_Medio, "#,##0.00"
    QString taxaMedia;      // txtTaxa_Media
    QString taxaOutra;      // the rate box of the option not chosen: txtcdi or txtTaxaAntecipacao
};

// The summary of the sums under the chosen option. An empty selection, or one whose average
// term or total discount is 0, shows zeros in every box.
Resumo resumir(const Somas& s, OpcaoTaxa opcao);

}  // namespace cessao
