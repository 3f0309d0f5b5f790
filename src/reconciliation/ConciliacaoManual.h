#pragma once
// The manual reconciliation of sales transactions and instalments: the header routine, the
// accounting-period check, the engine that records one item per call in a database transaction
// of its own, and the run that keeps one id per dimension and applies the statuses afterwards.
// Every routine works on the chosen system's data base through the shared connection object.
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <QSet>

#include "platform/core/AppError.h"
#include "platform/odbc/Recordset.h"

namespace alcance {
class Prova;
}

namespace funcs {

// Creates the header of a manual reconciliation and returns its id as text. A failure of the
// next-id read or of the insert is raised (the engine shows it and rolls back), never turned
// into an empty id that a caller might write items under.
QString FC_Inclui_Conciliacao_Manual(const alcance::Prova& prova, const QString& sTipoConciliacao, const QString& sStatus,
                                     const QString& sJustificativa, const QString& sDescricao, const QString& sUsuario,
                                     bool bDataExtra, const QDateTime& dtDataExtra, const QString& sCampoDV,
                                     bool bAlteraLote, const QDateTime& dtDataLote, const QString& sTipoCaptura);

// Whether an accounting month is open: no closing record, or one whose status is 0.
bool FC_Periodo_Contabil_Aberto(int iMes, int iAno);

// What one engine call receives by value.
struct ArgumentosConciliacao {
    QString sNSU;                  // administrator NSU (digits; negative: internal id)
    QString sCodAdm;
    QDateTime dtDataTransacao;
    QString sTipoConciliacao;      // MV, MF, MB, EF or LT
    QString sStatus;               // two blanks: pending
    QString sJustificativa;
    QString sDescricao;
    QString sUsuario;
    QString sDataContabil;         // YYYYMMDD
    QString sNumParcelas;
    QString sTipoPlano;            // "03": store-financed plan
    qint32 lNumParcela = 0;        // 0: the whole transaction
    bool bDataExtra = false;
    QDateTime dtDataExtra;
    QString sCampoDV;              // VL, TX, VE or empty
    bool bAlteraLote = false;
    QDateTime dtDataLote;
    QString sTipoCaptura;
    QString sNSURelacionada;       // numeric value 0 or empty: none
    QDateTime dtDataRelacionada;
    qint32 lLinha = 1;             // the row of the caller's run, from 1
    bool bSoPrimeiraLinha = false; // the item only on the run's first row
    // The item's status in each dimension as the window believes it (what it read, or what its
    // own last run wrote), by dimension code: the item is written only while the base still
    // holds it. A dimension the window does not show is not compared.
    QHash<QString, QString> statusLidos;
    // The related transaction's statuses as the order lookup read them, alike.
    QHash<QString, QString> statusLidosRelacionada;
};

// What a call found of the item's status in its dimension, read under a lock in its transaction.
struct SituacaoItem {
    bool lido = false;       // 'status' is what the base holds after the call
    QString status;
    bool daParcela = false;  // it is the instalment's status, not the transaction's
    bool alterado = false;   // refused: the base no longer holds what the window believed
    // Refused: the item or its related transaction is not the user's (its administrator or its
    // store, read with its row held); the sentence that names it, without what was written (the
    // call's sMensagem adds "Nada foi gravado."). The run stops there.
    QString foraDoAlcance;
};

// Where a committed call wrote its items: the status procedure of the id follows them.
enum class RotaConciliacao { Nenhuma, Transacao, Parcela };

// Records one item (or none, see bSoPrimeiraLinha) for one transaction or instalment and one
// dimension, inside a database transaction of its own. True only when it committed; then
// bConciliado becomes True. A refusal leaves its reason in sMensagem and writes nothing; an
// error rolls back, shows the manual-reconciliation error box and gives bNovoId and
// dIdConciliacao back as they were. Raises (without writing) when the shared connection
// already holds an open transaction: the engine never joins one.
// A caller that passes 'erro' receives the error of a failed call there; when the error is the
// loss of the session, the box is left to that caller (a run stops and tells the whole of it).
// Before anything else the item's row is read and locked: an item already at the status asked
// is not written again (no reason given), and one whose status is no longer the one the window
// believes (a.statusLidos) is refused with itemAlterado(). The status is set on the row inside
// the same transaction, so that another session's check, waiting on the lock, sees it. With its
// row held, the item (and the related transaction) is held against the user's rule: one not his
// is refused with the sentence that names it (sMensagem, SituacaoItem::foraDoAlcance) and writes
// nothing. Its writes are a write of the user's reach (alcance::Transacao).
bool FC_Concilia_Manual_Transacao(const ArgumentosConciliacao& a, bool& bConciliado, bool& bNovoId,
                                  double& dIdConciliacao, QString& sMensagem, RotaConciliacao* rota = nullptr,
                                  std::optional<AppError>* erro = nullptr, SituacaoItem* situacao = nullptr);

}  // namespace funcs

namespace conciliacao {

// What the engine answers a new status in 'dimensao' on a sale's row, or an instalment's
// ('daParcela'), from what the row holds: its status in that dimension, its export flag, and
// whether the accounting month of its period date is open. Empty when it lets the status through.
QString recusaDoMotor(const QString& dimensao, const QString& atual, const QVariant& flagExportado, bool periodoAberto,
                      bool daParcela);

// The engine's refusal of a sale-level MF or MB on a sale whose statuses live on its instalments,
// and whether they do there (a store-financed plan of more than one instalment).
QString transacaoParcelada(const QString& dimensao);
bool vaiPelasParcelas(const QString& numParcelas, const QString& plano);

// The refusal of an item whose status changed since the window read it; 'chave' is the item as
// the user knows it (the NSU, or the NSU and the instalment).
QString itemAlterado(const QString& chave);
// A transaction (and instalment, parcela > 0) as the user knows it: its NSU, with its
// administrator and date and time where the base holds more than one sale of that NSU; a sale
// with no administrator NSU by its store, date and time and value, as its row shows it.
QString nomeDaTransacao(const QString& nsu, const QString& codAdmin, const QDateTime& data, qint32 parcela = 0);
// The item of the engine's arguments as the user knows it.
QString chaveDoItem(const funcs::ArgumentosConciliacao& a);
// Whether a sale (its administrator and its store, read now) is the user's: the sentence that
// names what is not his ("Esta operação alcança dados de uma Loja que não é sua."), or nothing.
QString foraDoAlcanceDaTransacao(const QString& nsu, const QString& codAdmin, const QDateTime& data);
// A call over one sale after its item was written (its order data, its partial cancellation): a
// write of the reach of its own (alcance::gravar), the sale's row held against the user's rule
// before it is sent. alcance::Recusada, nothing sent, when the sale is no longer his.
void gravarNaVenda(qint64 nsu, const QString& codAdmin, const QDateTime& data, const QString& chamada);

// A transaction's statuses as the base holds them now, by dimension code (MV, MF, MB, EF, LT);
// with 'parcela' > 0, MF and MB are that instalment's when they live on the instalments (a
// store-financed plan of more than one), the rows the engine writes. Empty when the base no
// longer holds it.
QHash<QString, QString> statusNaBase(const QString& nsu, const QString& codAdmin, const QDateTime& data,
                                     qint32 parcela = 0);
// The status field of each dimension in the lists' rows (Conc_Admin_Mov_Vendas...), and the
// statuses a row shows, by dimension code (a field the row lacks is left out).
QString campoStatusLista(const QString& dimensao);
QHash<QString, QString> statusDaLinha(const odbc::Recordset& rs, int linha);
QHash<QString, QString> statusDaLinha(const odbc::Recordset& rs);   // the current row

// What a run over rows ended with, as avisarResultado tells it.
struct ResultadoExecucao {
    bool conciliado = false;    // some item was written
    bool jaNoStatus = false;    // some item was already at the status asked
    bool recusado = false;      // some item was refused by a rule (period, plan, rights, export)
    bool falhou = false;        // some call ended in an error, already shown
    QStringList alterados;      // the items another user changed, one sentence each
    bool interrompida = false;  // a row not the user's stopped the run after others were written
    qsizetype gravadas = 0;     // rows with an item committed
    QStringList naoGravadas;    // the items a rule refused, each "<item>: <reason>"
};

// A run of the engine over one or many rows for the chosen dimensions: one manual
// reconciliation id per dimension for the whole run, the reconciled flag of the run, and the
// status procedures that follow the items written under each id.
class ExecucaoConciliacao {
public:
    struct Dimensao {
        QString codigo;
        bool bNovoId = true;
        double dIdConciliacao = 0;
        QString sMensagem;          // the reason of the last refusal
        bool itensTransacao = false;
        bool itensParcela = false;
    };

    // What became of the last call's item.
    enum class Desfecho { Gravado, JaNoStatus, Alterado, Recusado, Falhou };

    explicit ExecucaoConciliacao(const QStringList& dimensoes);

    // One engine call for dimension i with the row's arguments (its type is set here). A call
    // that lost the session to the database stops the run: the error is raised; so does an item
    // that is not the user's, its sentence told with the items changed by another user
    // (alterados), the rows before it kept with their status.
    bool conciliar(funcs::ArgumentosConciliacao a, int i);
    // Which status procedure each id gets is the caller's rule: SP_CNC_ATU_STATUS_CONC_PAR for
    // a dimension the rule answers true for, SP_CNC_ATU_STATUS_CONC otherwise (a confirmation from
    // an instalment, a list by instalment, the dimensions that live on instalments...).
    void definirStatusPorParcela(std::function<bool(const QString& dimensao)> porParcela) {
        porParcela_ = std::move(porParcela);
    }
    // For each id, the status procedure of the caller's rule; without one, SP_CNC_ATU_STATUS_CONC
    // when transaction items were written under it and SP_CNC_ATU_STATUS_CONC_PAR when instalment
    // items were. Every id is tried; the first failure is raised after the others ran. Each id is
    // applied once per run.
    void aplicarStatus();
    // Runs the rows, then the status procedures, each a write of the user's reach of its own
    // (the engine's, gravarNaVenda's, and each procedure's, its items held first).
    // A row not his ends the rows there: its sentence (in alterados) says "Nada foi gravado." when
    // no row was, else how many rows were written, whether their status went, and that this item
    // and those after it were not (resultado().interrompida). When the rows fail, what was committed still
    // gets its status (on a new session when the error took the old one away), and the error
    // goes on saying that the run stopped, how many rows were written before it and whether
    // their status could be applied.
    void executar(const std::function<void()>& linhas);

    // Stops the rows at 'item' for a row not the user's that the caller found before any call
    // (the other side of a pair): told as the engine's own refusal is (executar).
    [[noreturn]] void pararForaDoAlcance(const QString& frase, const QString& item);
    // The rows an earlier run of the same confirmation wrote (a pair's first pass), counted in
    // what this one tells when it stops; and the rows this one wrote.
    void contarGravadasAntes(qsizetype n) { gravadasAntes_ = n; }
    // The item the caller's rows are at, named by a run stopped there by a lost session before
    // any engine call of it (a read of the caller's own, a lock another session held).
    void itemEmCurso(const QString& nsu, const QString& codAdmin, const QDateTime& data);
    qsizetype gravadas() const { return linhasGravadas_.size(); }

    bool conciliado() const { return bConciliado_; }
    const QList<Dimensao>& dimensoes() const { return dimensoes_; }
    // What the last call found of its item's status (SituacaoItem).
    const funcs::SituacaoItem& situacao() const { return situacao_; }
    // The refusals of items changed by another user since they were read, one per item, in order.
    const QStringList& alterados() const { return alterados_; }
    Desfecho desfecho() const { return desfecho_; }
    ResultadoExecucao resultado() const;

private:
    QList<Dimensao> dimensoes_;
    bool bConciliado_ = false;
    bool aplicado_ = false;
    std::function<bool(const QString&)> porParcela_;
    QSet<QString> linhasGravadas_;   // the keys of the rows with an item committed
    QSet<QString> linhasRecusadas_;  // and of those a status rule refused
    funcs::SituacaoItem situacao_;
    QStringList alterados_;
    Desfecho desfecho_ = Desfecho::Falhou;
    bool jaNoStatus_ = false;
    bool recusado_ = false;
    bool falhou_ = false;
    bool interrompida_ = false;
    qsizetype gravadasAntes_ = 0;
    QString itemEmCurso_;
    // The item a row not the user's stopped the run at: its dimension, the sentence that names
    // what is not his, the item, and the engine's refusal as the dimension kept it.
    struct ForaDoAlcance {
        int dimensao;
        QString frase, item, mensagem;
    };
    std::optional<ForaDoAlcance> foraDoAlcance_;
    // The item whose write the loss of the session stopped, named without asking the base.
    QString itemPerdido_;
    QStringList naoGravadas_;
};

// How a run over many rows ends. The items refused because another user changed them are told
// first, one line each; then "Atualização realizada!" when anything was reconciled; otherwise the
// possible causes (those that follow from the user's two rights among them) when a rule refused
// an item, or the sentence that the items were already at the status asked. A run whose every
// item another user changed, or that failed, is told nothing more.
void avisarResultado(const ResultadoExecucao& r);
// "Conciliação não realizada. Possíveis causas:" with the causes that follow from the user's rights.
void avisarCausas();
// The lines of a run's warning as told: each once, and "Nada foi gravado." once at the end
// rather than at the end of each.
QStringList frasesDosPulados(const QStringList& frases);
// The items refused because another user changed them, one line each (nothing when none).
void avisarAlterados(const QStringList& alterados);

}  // namespace conciliacao
