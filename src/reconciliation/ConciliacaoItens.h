#pragma once
// The manual reconciliation of items other than sales transactions: an adjustment, a receipt, the
// bank movement of one RO of a receipt and a forecast, each recorded under a header the caller
// created. They open no database transaction: the caller holds one and decides its end.
//
// Each first asks whether the accounting month of its period date is open. A closed month is a
// refusal: false, nothing written, bConciliado unchanged. A statement that fails raises its error
// (never turned into a refusal), so the caller rolls back and shows it. An empty header id or a
// store that is no 32-bit number raises before anything is sent.
#include "platform/core/AppError.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace funcs {

// Period date: the payment date.
bool FC_Concilia_Manual_Ajuste(const QString& sIdConciliacao, const QString& sTipoConciliacao, const QString& sStatus,
                               const QString& sCodAdm, const QString& sNumeroRV, const QDate& dtDataAjuste,
                               const QDate& dtDataPagto, const QString& sLoja, const QString& sIdentificador,
                               bool& bConciliado);

// The receipt's MB status, then its item. Period date: the receipt's payment date.
bool FC_Concilia_Manual_Recebimento(const QString& sIdConciliacao, const QString& sTipoConciliacao,
                                    const QString& sStatus, const QString& sCodAdm, const QDate& dtDataPagto,
                                    const QString& sLoja, bool& bConciliado);

// The MB status of one RO of a receipt and of the transactions paid with it, then the RO's item,
// so that the run's header never stands without one. Period date: the receipt's payment date
// (dtDataRecebimento), not the RO's.
bool FC_Concilia_Previsao_Banco(const QString& sIdConciliacao, const QString& sTipoConciliacao, const QString& sStatus,
                                const QString& sCodAdm, const QString& sNumeroRO, const QDate& dtDataRO,
                                const QDate& dtDataPagto, const QString& sLoja, const QDate& dtDataRecebimento,
                                qint32 iBanco, bool& bConciliado);

// The forecast item. Period date: the forecast's payment date.
bool FC_Concilia_Manual_Previsao(const QString& sIdConciliacao, const QString& sTipoConciliacao, const QString& sStatus,
                                 const QString& sCodAdm, const QString& sNumeroRO, const QDate& dtDataRO,
                                 const QDate& dtDataPagto, const QString& sLoja, bool& bConciliado);

}  // namespace funcs

namespace conciliacao {

// A store number handed on as text ("0042" is 42); error 13 for a text that is no number and 6
// for one beyond 32 bits.
qint32 numeroLoja(const QString& texto);

// A key date handed on as text: "dd/mm/yyyy" (a time after it is dropped), "yyyy-mm-dd", or
// "dd/mm/yy" read in the window 1950-2049. Null when the text is no date.
QDate dataDaChave(const QString& texto);

// The message of every refused item run (receipts, adjustments, forecasts).
extern const char* const kPeriodoFechado;
// A run whose every item was already at the status asked.
extern const char* const kJaNoStatus;

// "Conciliação não realizada..." and "Atualização realizada!...", as every item run tells them.
void avisarPeriodoFechado();
void avisarAtualizacaoRealizada();

// What the header of a run records; in mode "S" the item dialogs answer the mass lists with it.
struct Cabecalho {
    QString tipo, status, justificativa, descricao, usuario;
};

// A row of a mass run that was refused, by the accounting period or by the database: the
// description says which row and why. The rows written before it stay; the run ends there.
struct LinhaRecusada : AppError {
    using AppError::AppError;
};

// ---- the status a window believes, checked at the moment of the write

// A refused item is told with itemAlterado() (reconciliation/ConciliacaoManual.h).

// An item's status as the base holds it, read again inside the caller's transaction with its
// row locked until the transaction ends (a second user's run waits, then reads what this one
// left). 'visto' is what the window believes: what it read, or what it last wrote itself.
enum class Conferencia {
    Segue,        // still as the window believes: write it
    JaNoStatus,   // already at the status asked: nothing to write
    Alterado,     // changed (or gone) since the window read it: refused
};
// Statuses compare without their trailing blanks; a row that is not there reads as Null.
Conferencia comparar(const std::optional<QString>& naBase, const QString& visto, const QString& pedido);

// The lock-reading statements (each dialect's own lock), and the checks that run them.
QString comandoStatusAjuste(const QString& conn, const QString& admin, const QString& numeroRV, const QDate& dataAjuste,
                            const QDate& dataPagto, qint32 loja, const QString& identificador);
// Every receipt of the administrator, store and day, whatever its bank: the rows
// CNC_ATU_STATUS_CONC_REC writes. Status, then bank, by bank.
QString comandoStatusRecebimentos(const QString& conn, const QString& admin, qint32 loja, const QDate& dataPagto);
// The sales of the administrator and store paid on a day (the real payment date, else the RV's):
// the rows CNC_ATU_STATUS_CONC_MB writes. MB status, NSU and date/time.
QString comandoStatusTransacoesDoDia(const QString& conn, const QString& admin, qint32 loja, const QDate& dia);
// 'coluna': PRec_Conc_Admin_Mov_Financ (MF) or PRec_Concil_Bancaria (MB).
QString comandoStatusPrevisao(const QString& conn, const QString& coluna, const QString& admin, qint32 loja,
                              const QString& numeroRO, const QDate& dataRO, const QDate& dataPagto);
// Runs one of them on the session's connection: the first row's first field, nothing when none.
std::optional<QString> lerStatus(const QString& comando);

// What a run left aside: the keys of the items another user changed since the window read
// them, and how many were already at the status asked.
struct Pulados {
    QStringList alterados;
    int jaNoStatus = 0;
    // Records the outcome of a check under the item's key; true when the item is to be written.
    bool segue(Conferencia c, const QString& chave);
};

// A row that the item's status call writes besides the item's own, as the base holds it now.
struct LinhaAlcancada {
    QString chave;    // the row as the user knows it
    QString status;   // Null reads as pending
};
// The item's own row ('doItem', nothing when gone), then every other row its status call writes
// ('alem', read under lock only when the item is still to be written): the item is written only
// when its own row holds what the window believes and each other row holds that status too, or
// already the one asked, since the call gives them all the same. A row that does not is named in
// 'pulados' as changed, and nothing of the item is written.
bool conferirAlcance(const std::optional<QString>& doItem, const QString& chaveItem,
                     const std::function<QList<LinhaAlcancada>()>& alem, const QString& visto, const QString& pedido,
                     Pulados& pulados);

// A confirmation or a mass run of items, in one database transaction: the header; 'itens'
// records the items under its id, setting 'conciliado' when one was written, noting in 'pulados'
// those it left aside, and returns false at the first refused one; then 'depois' (the status
// procedures and what follows them). A refusal rolls everything back and shows the period
// message. A run that wrote nothing rolls back too and says why: the items already at the status
// asked, or the period message when there is no other reason. Otherwise the run commits and,
// when 'avisar', says so. The items changed by another user are told last, one sentence each, in
// a box of their own. A row raised as LinhaRecusada after others were written keeps
// them: 'depois' runs, the run commits and the error box tells which row was refused and why.
// Any other error rolls back and is raised.
// 'progresso', when given, is hidden before the outcome is told. True when the run committed.
bool executarItens(const Cabecalho& cabecalho,
                   const std::function<bool(const QString& id, bool& conciliado, Pulados& pulados)>& itens,
                   const std::function<void(const QString& id)>& depois, bool avisar, QWidget* progresso = nullptr);

}  // namespace conciliacao
