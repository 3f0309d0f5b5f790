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
#include <functional>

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

// The MB status of one RO of a receipt and of the transactions paid with it; no item. Period
// date: the receipt's payment date (dtDataRecebimento), not the RO's.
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

// A confirmation or a mass run of items, in one database transaction: the header; 'itens'
// records the items under its id, setting 'conciliado' when one was written, and returns false
// at the first refused one; then 'depois' (the status procedures and what follows them). A
// refusal, or a run that reconciled nothing, rolls everything back and shows the period message;
// otherwise the run commits and, when 'avisar', says so. A row raised as LinhaRecusada after
// others were written keeps them: 'depois' runs, the run commits and the error box tells which
// row was refused and why. Any other error rolls back and is raised.
// 'progresso', when given, is hidden before the outcome is told. True when the run committed.
bool executarItens(const Cabecalho& cabecalho, const std::function<bool(const QString& id, bool& conciliado)>& itens,
                   const std::function<void(const QString& id)>& depois, bool avisar, QWidget* progresso = nullptr);

}  // namespace conciliacao
