#pragma once
// The accounting data record: its key, the payment-date rules, the text format of the account
// lists and the values written into the call texts. The maintenance window, the search list,
// the detail and the export read and write the record through these.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace dcont {

// The key of one accounting data row. An empty store is "no store chosen".
struct Chave {
    QString produto, administradora, loja;
    QDate inicial, final;
    bool completa() const {
        return !produto.isEmpty() && !administradora.isEmpty() && !loja.isEmpty() && inicial.isValid() && final.isValid();
    }
};

// What a payment-date rule asks beside the first parameter of each plan.
enum class Parametros {
    Nenhum,      // D, M, U, F
    DiaDoMes,    // P: a day in the day boxes
    DiaSemana,   // S: a weekday from the lists (1 Sunday .. 7 Saturday)
    Corte,       // K: a cut day
    CorteComposto // C, X: a cut day and a third parameter
};

struct Regra {
    QChar codigo;
    const char* opcao;      // the option button's objectName (the three cut rules share "optCorte")
    const char* legenda;    // its caption
    Parametros parametros;
};

// The rules in the order the save tests the option buttons (F, D, S, M, U, P, K, C, X).
const QList<Regra>& regras();
// The rule of a stored code (trimmed); none for a null, empty or unknown code.
std::optional<Regra> regraDoCodigo(const QString& codigo);

// The weekday lists' items: "Sabado" in the first plan's list, "Sábado" in the other two.
QStringList diasDaSemana(bool primeiroPlano);

// Account lists: events separated by ";", each event's accounts separated by "#".
// Number of events (";"-pieces); an empty text has none.
int qtdEventos(const QString& lista);
// The largest number of accounts of any event, at least 1.
int fnQtdContas(const QString& lista);
// Account 'a' (from 0) of event 'e' (from 0); empty when absent.
QString fnContaDoEvento(int a, int e, const QString& lista);
// The list text of a grid of cells (one list per event row, its cells from "Conta 1"): blank
// cells are skipped, so accounts close up; an event without accounts stays as an empty piece.
QString montarContas(const QList<QStringList>& linhas);

// A rate cell's text as the call texts write it: the regional number as a plain decimal ("1.234,50"
// gives "1234.5"); a text that is not a number gives "0".
QString textoTaxa(const QString& celula);
// A whole-number box as the call texts write it: its value in plain digits, 0 when empty;
// nothing when the text is not a whole number (",5", "1,", "a").
std::optional<QString> textoInteiro(const QString& caixa);
// The interest box: its text with every "," turned into "." ("2,50" gives "2.50"), 0 when
// empty; nothing when that is not a plain decimal number ("1.234,5", "x").
std::optional<QString> textoJuros(const QString& caixa);
// A third parameter box: "0" followed by its text ("5" gives "05"); an empty box gives NULL;
// nothing when the text is not made of digits.
std::optional<QString> textoTerceiro(const QString& caixa);
// An account list as stored: without the empty events at its end, which the grids only show
// because the other list has more events ("3101;" is stored "3101").
QString semEventosVaziosNoFim(const QString& lista);

// The status text after a save that replicated: how many stores (below the record's, or of
// every store) were changed; none known when the database did not say.
QString textoReplicacao(const std::optional<int>& alteradas, bool todasAsLojas);

}  // namespace dcont
