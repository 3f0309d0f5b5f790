#pragma once
// The manual reconciliation of sales transactions and instalments: the header routine, the
// accounting-period check, the engine that records one item per call in a database transaction
// of its own, and the run that keeps one id per dimension and applies the statuses afterwards.
// Every routine works on the chosen system's data base through the shared connection object.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <QSet>

#include "platform/core/AppError.h"

namespace funcs {

// Creates the header of a manual reconciliation and returns its id as text. A failure of the
// next-id read or of the insert is raised (the engine shows it and rolls back), never turned
// into an empty id that a caller might write items under.
QString FC_Inclui_Conciliacao_Manual(const QString& sTipoConciliacao, const QString& sStatus,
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
bool FC_Concilia_Manual_Transacao(const ArgumentosConciliacao& a, bool& bConciliado, bool& bNovoId,
                                  double& dIdConciliacao, QString& sMensagem, RotaConciliacao* rota = nullptr,
                                  std::optional<AppError>* erro = nullptr);

}  // namespace funcs

namespace conciliacao {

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

    explicit ExecucaoConciliacao(const QStringList& dimensoes);

    // One engine call for dimension i with the row's arguments (its type is set here). A call
    // that lost the session to the database stops the run: the error is raised.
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
    // Runs the rows, then the status procedures. When the rows fail, what was committed still
    // gets its status (on a new session when the error took the old one away), and the error
    // goes on saying that the run stopped, how many rows were written before it and whether
    // their status could be applied.
    void executar(const std::function<void()>& linhas);

    bool conciliado() const { return bConciliado_; }
    const QList<Dimensao>& dimensoes() const { return dimensoes_; }

private:
    QList<Dimensao> dimensoes_;
    bool bConciliado_ = false;
    bool aplicado_ = false;
    std::function<bool(const QString&)> porParcela_;
    QSet<QString> linhasGravadas_;   // the keys of the rows with an item committed
};

// How a run over many rows ends: "Atualização realizada!" when anything was reconciled,
// otherwise the possible causes, with those that follow from the user's two rights.
void avisarResultado(bool conciliado);

}  // namespace conciliacao
