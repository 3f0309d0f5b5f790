#pragma once
// The one class through which the system reaches its database: procedure calls written as one
// text, plain SQL texts, prepared calls with typed parameters and batches inside one
// transaction. Every failure is raised as an AppError with the system's numbers and texts.
#include "data_access/Chave.h"
#include "platform/core/AppError.h"
#include "platform/core/ScopedTransaction.h"
#include "platform/odbc/Command.h"
#include "platform/odbc/Connection.h"
#include "platform/odbc/Recordset.h"
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <memory>

// One session is kept open for each connection string the object has been given (in practice
// the data base and the access-control base) and reused by every statement that names that
// string; a new one is opened only when it was closed or lost. When the object goes, the
// sessions nobody else holds are kept for the next object of the program that names the same
// string, so that a method building an object of its own does not open a session of its own.
class cConexaoSQL {
public:
    using Recordset = odbc::Recordset;

    cConexaoSQL();    // reads the data-access settings of the settings store; opens nothing
    ~cConexaoSQL();
    cConexaoSQL(const cConexaoSQL&) = delete;
    cConexaoSQL& operator=(const cConexaoSQL&) = delete;

    // ---- properties
    QVariant StatusConexao() const;     // 0 closed, 1 open
    QVariant RecordsAffected() const;   // copy of vQtdAfetados; invalid (Empty) before any
    QVariant StatusTransaction();       // bool

    // ---- transactions (no connecting, no translation)
    void BeginTransaction();
    void CommitTransaction();
    void RollbackTransaction();

    // ---- statements: a bare text goes only with the kit's key (data_access/Chave.h); a window
    // sends a database::Envio
    bool ConectarDbSQL(const QString& sStrConexao);
    Recordset ExecutarSpSQL(const QString& sComando, const QString& sStrConexao, const database::Chave&);
    Recordset ExecutarCommandSQL(const QString& sComando, const QString& sStrConexao, const database::Chave&);
    Recordset ExecutarQuerySQL(const QString& sComando, const QString& sStrConexao, const database::Chave&);
    Recordset ExecutarSQL(const QString& sComando, const QString& sStrConexao, const database::Chave&);
    Recordset ExecutarTransacaoSQL(const QStringList& cComandos, const QString& sStrConexao, const database::Chave&);
    QVariant Executar_Insert_LogAtiv(const QString& sCodigo_Usuario, const QString& lCod_Opcao_Menu,
                                     const QString& sAuditoriaAtiv, const QString& sValorCampos,
                                     const QString& sStrConexao, const QString& alias,
                                     const QString& versao, const database::Chave&);

    // While one is alive, the activity-log rows of this object go out without waiting for the
    // server's answer: each answer is read before the next row is sent and, at the latest, when
    // the last such scope ends, and a failure is shown then as it would have been at once. A
    // long run of statements on one base that each log a row on the other (the grant checks of
    // a login) overlaps the rows with its own statements. Inside a transaction a row waits as
    // always.
    class LogSemEspera {
    public:
        explicit LogSemEspera(cConexaoSQL& c) : c_(c) { ++c_.nLogSemEspera; }
        ~LogSemEspera() {
            if (--c_.nLogSemEspera == 0) c_.recolherLog();
        }
        LogSemEspera(const LogSemEspera&) = delete;
        LogSemEspera& operator=(const LogSemEspera&) = delete;

    private:
        cConexaoSQL& c_;
    };

    // The counter of a table in VKT_Controle_Contador (no window calls it).
    qint16 AtualizarCtrlContador(const QString& sTabela, const QString& sStrConexao, const database::Chave&);

    // The connection statements run on now (the open transaction's, when there is one): what a
    // report hands its engine to read the rows this object wrote and has not committed. Lent, so
    // that the form that hands it over cannot send on it.
    odbc::LentConnection conexaoEmUso() const { return cnTransacao ? cnTransacao : cnConexao; }

private:
    std::shared_ptr<odbc::Connection> cnConexao;
    QVariant vQtdAfetados;
    bool bTransacaoAberta = false;
    bool bTransacaoVazia = false;   // nothing of the open transaction has reached the server yet
    std::unique_ptr<odbc::Command> cmdLogAtividade;
    int nLogSemEspera = 0;
    // A row sent without waiting whose answer has not been read, and its base (for the one
    // resend a session ended before the row ran allows; the command keeps its values).
    bool bLogPendente = false;
    QString sConexaoLogPendente;
    QString sUltimaConexao;
    QHash<QString, std::shared_ptr<odbc::Command>> colComandos;   // key: trimmed, upper-cased
    QHash<QString, QString> colTemplates;                          // key: trimmed, upper-cased
    // The connection a transaction was begun on stays in place until it ends; statements that
    // name another base meanwhile run on a connection beside it, and so do log rows.
    std::shared_ptr<odbc::Connection> cnTransacao;
    QString sConexaoTransacao;
    std::shared_ptr<odbc::Connection> cnAuxiliar;
    QString sConexaoAuxiliar;
    // The session kept for each string named (key: the string as given).
    QHash<QString, std::shared_ptr<odbc::Connection>> colSessoes;

    enum class Operacao { ConectarDbSQL, ExecutarSpSQL, ExecutarCommandSQL, ExecutarSQL, ExecutarQuerySQL,
                          ExecutarTransacaoSQL, AtualizarCtrlContador, getTemplate };

    odbc::Connection& atual();
    bool abrir(const QString& sStrConexao);
    // The open session kept for a string: the object's own, one left by an object that is gone,
    // or a new one. The object's current connection is not changed.
    std::shared_ptr<odbc::Connection> sessaoPara(const QString& sStrConexao);
    // Runs a call on the session the object holds; when that session had already been ended by
    // the server before the call reached it, and no transaction is open, runs it once more on a
    // new session, silently (nothing of a transaction can be lost then). Inside a transaction the
    // error stands: the caller rolls back.
    template <class F> auto comUmaReconexao(F&& f) -> decltype(f());
    // Runs a statement, sending it again each time it met a lock another user holds (see
    // data_access/Espera.h) until it runs or the user gives up.
    template <class F> auto aguardandoOutros(F&& f) -> decltype(f());
    void fimTransacao();
    // Reads the answer of the log row sent without waiting, if any (see LogSemEspera).
    void recolherLog();
    // A log row's failure: when the session had been ended before the row reached it (and the
    // row is not a transaction's), the row goes once more on a new session; otherwise the
    // failure is raised.
    template <class F> void avisandoFalhaDoLog(F&& f);
    void logDeNovo(const odbc::DriverError& e, const std::shared_ptr<odbc::Connection>& destino,
                   const QString& sStrConexao);
    QString getTemplate(const QString& alias, const QString& sStrConexao);
    QString fnMontarComando(const QString& sComando, const QString& sStrConexao);
    Recordset executarRegistrando(odbc::Command& cmd, const QString& alias, const QString& textoLog,
                                  const QString& sComando, bool registraCampos);
    void valoresTipados(const QStringList& argumentos, QList<odbc::Parameter>& params);
    [[noreturn]] void traduzirErro(Operacao op, const AppError& e);
    friend class cConexaoSQLTestAccess;
};

// A unit of work on a connection object: connects to the base, begins a transaction there (or
// joins the one the object already holds open), commits on commit() and rolls back when it
// leaves scope uncommitted.
//
//     UnitOfWork tx(cx, conn);
//     database::onData(database::Envio::noAlcance(a));
//     database::onData(database::Envio::noAlcance(b));
//     tx.commit();
class UnitOfWork : public ScopedTransaction<cConexaoSQL, &cConexaoSQL::BeginTransaction,
                                            &cConexaoSQL::CommitTransaction, &cConexaoSQL::RollbackTransaction> {
public:
    UnitOfWork(cConexaoSQL& conexao, const QString& sStrConexao)
        : ScopedTransaction(conexao, conectadaComTransacao(conexao, sStrConexao)) {}

private:
    static bool conectadaComTransacao(cConexaoSQL& conexao, const QString& sStrConexao) {
        conexao.ConectarDbSQL(sStrConexao);
        return conexao.StatusTransaction().toBool();
    }
};
