#pragma once
// The search of the reconciliation inquiry: its filters as values, and the statement over one
// of the eight reconciliation views built from them with the user's visibility.
//
//   FiltrosConcil f = ...from the window's controls...;
//   inquiry::InquiryStatement q = statementBusca(f, conn);
//   const Recusa r = filtrosBusca(f, conn, q);   // Recusa::Nenhuma: q holds the search
#include "forms/InquiryStatement.h"
#include "platform/core/Amount.h"
#include <optional>
#include <QDate>
#include <QString>

namespace conciliacao {

enum class Visao { Transacao, Parcela, Modalidade, PBM };

// An administrator or store combo: the chosen code, whether its text is one of the list's, and
// a multiple choice from the selection dialog (its list and how many it holds).
struct EscolhaCombo {
    QString codigo;
    bool naLista = true;
    QString lista;     // administrators each quoted, stores bare, joined by ","
    int quantos = 0;   // 0: no multiple choice
};

struct PeriodoFiltro {
    bool marcado = false;
    QDate de, ate;
};

struct FiltrosConcil {
    Visao visao = Visao::Transacao;
    EscolhaCombo admin, loja;
    QString produto, modalidade;
    // Status codes as the combos hold them, blanks included; empty: no choice.
    QString mv, mf, mb, ef, lt;
    int tipoDivergencia = -1;   // 0 "Taxa", 1 "Valor", 2 "Vencimento"
    PeriodoFiltro transacao, contabil, pagamento, pagamentoAdm;
    QString nsuAdmin, chaveAlternativa, codOperacao, nsuTef, infoTrans, numeroRV, maquineta, pdv;
    QString parcelas;
    bool valores = false;
    QString valorMin, valorMax;   // rewritten as the statement writes them when accepted
    QString statusTef, captura, resposta;
    bool origemAdmin = false, origemLoja = false, origemTef = false;
    bool filtroExportacao = false;
    bool exportados = false;       // "Registros Exportados"; else "Registros Não Exportados"
    QString numExportador, nomeExportador;
    QString parcela;
    QString tipoPlano;
    int selPedido = 0;             // 0 "Todos", 1 "C/ Nº de Pedido", 2 "S/ Nº de Pedido"
    QString numeroPedido;
    QString externalID;
};

enum class Recusa { Nenhuma, Administradora, Loja, ValoresInvalidos, MinimoMaior };
// The sentence of a refusal.
QString mensagem(Recusa r);

// The frame of the search: select text, view, user join and order.
inquiry::InquiryStatement statementBusca(const FiltrosConcil& f);
// The frame of the inquiries over a view with alias grid: the SELECT and FROM text, the
// conditions after " WHERE " and the order.
inquiry::Moldura molduraDaVisao(const QString& cabeca, const QStringList& ordem);
// The administrator and store conditions of the user's rule, narrowed to the choice (one, or
// any of a multiple choice; a store with its hierarchy); false when the combo's text names none
// of its list and no multiple choice is held.
bool filtroAdministradora(const EscolhaCombo& a, inquiry::InquiryStatement& q);
// The administrator codes of a multiple choice ("'01','02'"), read as the rule reads its own.
QStringList administradorasDaLista(const QString& lista);
bool filtroLoja(const EscolhaCombo& l, inquiry::InquiryStatement& q);
// Adds the filter clauses in their order; stops at the first refusal. The value range, when
// accepted, is written back into f as the statement holds it. Typed numbers that do not
// convert raise AppError 13.
Recusa filtrosBusca(FiltrosConcil& f, const QString& conn, inquiry::InquiryStatement& q);

// A typed amount: the regional form when it has a decimal comma ("1.234,56"), else a dot as
// decimal separator, as the window leaves it; none when it is not a number.
std::optional<Amount> valorDigitado(const QString& texto);

// A typed count as a 16-bit whole number, nearest, a half to the even one; AppError 13 when it
// is not a number, 6 beyond the range.
QString inteiroCurto(const QString& texto);

}  // namespace conciliacao
