#pragma once
// The manual reconciliation of items other than sales transactions: an adjustment, a receipt, the
// bank movement of one RO of a receipt and a forecast, each recorded under a header the caller
// created. They open no database transaction: the caller holds one and decides its end.
//
// Each first asks whether the accounting month of its period date is open. A closed month is a
// refusal: false, nothing written, bConciliado unchanged. A statement that fails raises its error
// (never turned into a refusal), so the caller rolls back and shows it. An empty header id or a
// store that is no 32-bit number raises before anything is sent. An item that is not the user's
// (conciliacao::doUsuario) is not written: true, bConciliado unchanged, and the run it is part
// of stops whole.
#include "platform/core/AppError.h"
#include "platform/core/Amount.h"
#include "session/Envio.h"
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;
namespace alcance {
class Onde;
}

namespace funcs {

// Period date: the payment date.
bool FC_Concilia_Manual_Ajuste(const QString& sIdConciliacao, const QString& sTipoConciliacao, const QString& sStatus,
                               const QString& sCodAdm, const QString& sNumeroRV, const QDate& dtDataAjuste,
                               const QDate& dtDataPagto, const QString& sLoja, const QString& sIdentificador,
                               bool& bConciliado);

// The receipt's MB status, then its item. Period date: the receipt's payment date. Without
// 'bComStatus' (a receipt already at the status, whose carry-over below still goes) the item alone.
bool FC_Concilia_Manual_Recebimento(const QString& sIdConciliacao, const QString& sTipoConciliacao,
                                    const QString& sStatus, const QString& sCodAdm, const QDate& dtDataPagto,
                                    const QString& sLoja, bool& bConciliado, bool bComStatus = true);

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
// 'mais', when given, follows it in the same box (what the run carried over below its items).
void avisarAtualizacaoRealizada(const QString& mais = {});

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

// An adjustment's row by its key: the condition a run's locked read holds it by.
alcance::Onde ondeDoAjuste(const QString& admin, const QString& numeroRV, const QDate& dataAjuste, const QDate& dataPagto,
                           qint32 loja, const QString& identificador);
// Its status as a window reads it again (no lock: nothing is written).
QString comandoStatusAjuste(const QString& conn, const QString& admin, const QString& numeroRV, const QDate& dataAjuste,
                            const QDate& dataPagto, qint32 loja, const QString& identificador);
// A forecast's row: its two statuses and the values its reconciliations write (the credited and
// deposited values, the real payment date and the bank).
struct PrevisaoNaBase {
    QString statusMF, statusMB;
    std::optional<Amount> credito, depositado;
    QDate pagamentoReal;
    std::optional<qint32> banco;
    // The value the dimension's value correction writes: the credited (MF) or deposited (MB).
    std::optional<Amount> valor(const QString& dimensao) const;
};
// The row read under its lock (inside the caller's transaction) or without one; nothing when gone.
std::optional<PrevisaoNaBase> lerPrevisao(const QString& admin, qint32 loja, const QString& numeroRO, const QDate& dataRO,
                                          const QDate& dataPagto, bool bloquear);
// A receipt as its user knows it: administrator/store/payment date and bank
// ("01/102/22-06-2024 banco 341").
QString nomeDoRecebimento(const QString& admin, qint32 loja, const QDate& dia, qint32 banco);
// Runs a status read (comandoStatusAjuste, daChave of the row's administrator and store): the first
// row's first field, nothing when none.
std::optional<QString> lerStatus(const database::Envio& comando);
// An adjustment's status read locked by the run whose proof it takes (ondeDoAjuste, by the run's
// Conferencia), the row itself held by doUsuario before its item is written
// (funcs::FC_Concilia_Manual_Ajuste).
std::optional<QString> lerStatusDoAjuste(const alcance::Prova& prova, const QString& admin, const QString& numeroRV,
                                         const QDate& dataAjuste, const QDate& dataPagto, qint32 loja,
                                         const QString& identificador);

// ---- the rows a status call writes below (or beside) the item the user chose

// One such row as the base holds it: another receipt of the item's store and day, an RO, a sale
// or an instalment, with its status in the dimension the call writes.
struct LinhaAbaixo {
    enum class Tipo { Recebimento, RO, Venda, Parcela };
    Tipo tipo = Tipo::Venda;
    QString chave;    // the row and the dimension: what a window keeps of it
    QString status;   // Null reads as pending
    QString recusa;   // what the row's own route answers a new status ("": it lets it through)
    QString nome;     // a receipt or an RO as the user knows it
    // A sale or an instalment, named only when it is told (conciliacao::nomeDaTransacao).
    QString nsu, admin;
    QDateTime data;
    qint32 parcela = 0;
    qint32 loja = 0;    // an RO's or a sale's store (0: not read)
    // A sale's RO (the administrator's RV) and its date, as the sale row holds them.
    QString ro;
    QDate dataRO;
    QString nomeDoItem() const;
};

// What a window read of the rows below its item, by key, without showing them: what each row
// must still hold when the item is written. A receipt's read keeps the stores of its hierarchy as
// well, so that a row of a store that joined it since is told as such.
using LidasAbaixo = QHash<QString, QString>;
void guardarLidas(LidasAbaixo& lidas, const QList<LinhaAbaixo>& linhas);
// An RO as a key: its administrator, store, number and date (the sales name theirs so).
QString chaveDoRO(const QString& admin, qint32 loja, const QString& numeroRO, const QDate& dataRO);
// The value a forecast's detail read in a dimension (MF: credited, MB: deposited), kept with the
// rows below it; and a value as it is kept ("" for Null).
QString chaveValorPrevisao(const QString& dimensao, const QString& admin, qint32 loja, const QString& numeroRO,
                           const QDate& dataRO, const QDate& dataPag);
QString textoValor(const std::optional<Amount>& valor);

// The reads, each under lock when 'bloquear' (inside the caller's transaction), in key order.
// Every receipt of the administrator, store and day, whatever its bank (CNC_ATU_STATUS_CONC_REC).
QList<LinhaAbaixo> recebimentosDoDia(const QString& admin, qint32 loja, const QDate& dia, bool bloquear);
// The ROs a receipt's carry-over writes (its administrator, its store's hierarchy, paid that day
// through its bank: SP_CONCILIA_RECEBIMENTO), each followed by its sales and instalments (MB).
QList<LinhaAbaixo> rosDoRecebimento(const QString& admin, qint32 loja, const QDate& dia, qint32 banco, bool bloquear);
// The sales (without instalments) and the instalments an RO's carry-over writes in 'dimensao'
// (MF or MB): those of its administrator and store on the RO's number and date, the instalments
// forecast for its payment date.
QList<LinhaAbaixo> vendasDoRO(const QString& dimensao, const QString& admin, qint32 loja, const QString& numeroRO,
                              const QDate& dataRO, const QDate& dataPag, bool bloquear);
// The sales of the administrator and store paid on a day (the real payment date, else the RV's):
// the rows CNC_ATU_STATUS_CONC_MB writes.
QList<LinhaAbaixo> vendasDoDia(const QString& admin, qint32 loja, const QDate& dia, bool bloquear);
// A receipt's rows as its detail keeps them: the other receipts of its day and, for the carry-over
// to all its ROs, those ROs with their sales and instalments (and the stores they were read over).
LidasAbaixo lidasDoRecebimento(const QString& admin, const QString& loja, const QString& dataPag, qint32 banco);
// The receipts of an administrator, store and day as a window keeps them.
LidasAbaixo lidasDosRecebimentos(const QString& admin, const QString& loja, const QString& dataPag);
// A forecast's sales and instalments in both dimensions, and its credited and deposited values, as
// its detail keeps them.
LidasAbaixo lidasDaPrevisao(const QString& admin, const QString& loja, const QString& numeroRO, const QString& dataRO,
                            const QString& dataPag);

// What a run carried over to rows beside and below its items: the other receipts of the day by
// name, the ROs, sales and instalments by key, each once; and, in the RO list, the ROs the user
// ticked that it changed, by number.
struct Alcance {
    QStringList recebimentos;
    QSet<QString> ros, vendas, parcelas;
    QStringList marcados;
    int total() const {
        return int(recebimentos.size() + ros.size() + vendas.size() + parcelas.size() + marcados.size());
    }
    bool vazio() const { return total() == 0; }
    void juntar(const Alcance& outro);
    // "A conciliação também alterou 2 ROs, 3 vendas e 1 parcela.", the receipts named before them
    // ("… alterou o recebimento 01/100/27-06-2024 banco 341, 4 ROs, …"), and the ticked ROs first
    // ("A conciliação alterou os ROs marcados 000001890 e 000002338. A conciliação também …").
    QString texto() const;
};

// What a run left aside: the keys of the items another user changed since the window read
// them, the sentences of the items refused for a row below them, and how many were already at
// the status asked; whether a row the user did not choose stops the whole run; and what it
// carried over.
struct Pulados {
    QStringList alterados;
    QStringList recusas;
    int jaNoStatus = 0;
    bool foraDaEscolha = false;   // nothing of the run is to be written
    Alcance alcance;
    // Records the outcome of a check under the item's key; true when the item is to be written.
    bool segue(Conferencia c, const QString& chave);
    // What another check left aside, told with this run's (its reach is the caller's to add).
    void juntarAvisos(const Pulados& outro);
};

// ---- the user's rule over what a run writes

// Holds a row the run will write (an item, or a row below it that its call changes), read locked
// before, against the user's rule read now, after that row's lock: inside executarItens a row not
// his is kept for the sentence that stops the whole run (nothing of it is written; "Esta operação
// alcança dados de uma Administradora que não é sua, ... Nada foi gravado."); outside one, a row
// not his raises alcance::Recusada with that sentence. "Admin" holds every row. True when the row
// is his.
bool doUsuario(const QString& admin, std::optional<qint32> loja);

// A row below an item that its call would change and the user did not choose.
QString naoEscolhido(const QString& nome);
// A sale the RO list's call by store and day would change, of an RO of the list the user did not tick.
QString roNaoMarcado(const QString& nome, const QString& numeroRO);
// A sale that call would change, of an RO ticked but not reconciled in this run.
QString roNaoConciliado(const QString& nome, const QString& numeroRO);
// A row below an item that its own route refuses the status asked.
QString recusadoAbaixo(const QString& nome, const QString& motivo);
// A row of a store that joined the item's hierarchy after the window read it.
QString lojaNovaNaHierarquia(const QString& nome, qint32 loja);

// What a check lets a confirmation write: nothing; its item and what the item carries; or only
// what the item carries below, the item being at the status asked already.
enum class Escrita { Nada, Tudo, SoAbaixo };

// The rows below an item, read under lock, held against what the window read of them ('lidas')
// and the status asked, every one of them (not only up to the first refused): a row at that
// status is left as it is; a row 'foraDaEscolha' names (its sentence) as not chosen is told so,
// whatever it holds now; one that changed since the window read it (or that it never read) is
// named as changed, or as of a store that joined the hierarchy since; one whose own route refuses
// the status is refused with a sentence of its own, and so is another receipt than the one chosen
// unless it holds what the window shows of the item ('vistoDoItem'). A row not chosen, another
// receipt, and a row that changes and is not the user's (doUsuario) stop the whole run
// (pulados.foraDaEscolha). True when every row may take the status (those that change are then
// counted in pulados.alcance); otherwise nothing of the item is to be written.
bool conferirAbaixo(const QList<LinhaAbaixo>& linhas, const LidasAbaixo& lidas, const QString& pedido, Pulados& pulados,
                    const QString& vistoDoItem = QString(),
                    const std::function<QString(const LinhaAbaixo&)>& foraDaEscolha = {});

// The engine's routines (funcs::FC_Concilia_*, the locked reads of the rows below an item) are
// writes of a run of the reach: while one of these stands, on this thread, they carry that run's
// proof (an alcance::Transacao's, which refuses them once it has ended); outside, they are
// refused. executarItens opens one for its own run.
class ComProva {
public:
    explicit ComProva(const alcance::Prova& prova);
    ~ComProva();
    ComProva(const ComProva&) = delete;
    ComProva& operator=(const ComProva&) = delete;

private:
    const alcance::Prova* antes_;
};

// A confirmation or a mass run of items, in one database transaction, a write of the user's reach
// (alcance::Transacao) whose rows doUsuario holds against his rule: the header; 'itens'
// (given the run's proof, which its writes carry, as 'depois' is) records the items under its id, setting 'conciliado' when one was written, noting in 'pulados'
// those it left aside, and returns false at the first refused one; then 'depois' (the status
// procedures and what follows them). A refusal rolls everything back and shows the period
// message; so does a row the user did not choose (pulados.foraDaEscolha), telling it instead. A run that wrote nothing rolls back too and says why: the items already at the status
// asked, or the period message when there is no other reason. Otherwise the run commits and,
// when 'avisar', says so, with how many ROs, sales and instalments it carried its status over to
// (alone in a box when the run tells nothing else). The items changed by another user, then those
// refused for a row below them, are told last, one sentence each, in a box of their own. A row raised as LinhaRecusada after others were written keeps
// them: 'depois' runs, the run commits and the error box tells which row was refused and why.
// Any other error rolls back and is raised. A row doUsuario found not the user's undoes the whole
// run, whatever else it met, and only that is told, with the run's other refusals.
// 'progresso', when given, is hidden before the outcome is told. True when the run committed.
bool executarItens(const Cabecalho& cabecalho,
                   const std::function<bool(const alcance::Prova& prova, const QString& id, bool& conciliado, Pulados& pulados)>& itens,
                   const std::function<void(const alcance::Prova& prova, const QString& id)>& depois, bool avisar, QWidget* progresso = nullptr);

}  // namespace conciliacao
