#include "data_access/cConexaoSQL.h"
#include "data_access/LeituraAoEnviar.h"

#include "data_access/DatabaseKind.h"
#include "data_access/Espera.h"
#include "data_access/FuncSQL.h"
#include "data_access/Interrupcao.h"
#include "data_access/LogAtividade.h"
#include "data_access/StatementTemplates.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"
#include "platform/core/Format.h"
#include "platform/core/LeadingNumber.h"
#include "platform/ui/MsgBox.h"

#include <QLocale>
#include <QMultiHash>
#include <QRegularExpression>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>
#include <QDate>
#include <QDateTime>

using odbc::Recordset;

namespace {

const QString kMsgFormatoData = QStringLiteral(
    "Formato de data do sistema é inválido para processamento. A Configuração Regional deve "
    "obrigatoriamente ser 'DD/MM/AAAA' para seguir com o processamento.");

// Procedure calls go as CALL by the call-form rule, which is not the dialect's (DatabaseKind).
bool ehOracle(const QString& conn) { return DatabaseKind::of(conn).callForm; }

bool ehPostgres(const QString& conn) { return DatabaseKind::of(conn).dialect == DatabaseKind::kPostgreSQL; }

// A number as a number-to-text conversion writes it: a blank before zero or a positive value.
QString comSinal(qint64 n) { return n >= 0 ? " " + QString::number(n) : QString::number(n); }

// On PostgreSQL a text is a statement when it begins as one; a word inside a quoted argument
// ("Update report") must not keep a procedure call from being sent as a call.
bool comecaComoComando(const QString& texto) {
    static const QRegularExpression re(QStringLiteral("^\\s*(SELECT|INSERT|UPDATE|DELETE|TRUNCATE|WITH)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(texto).hasMatch();
}

bool contemAlgum(const QString& textoMaiusculo, std::initializer_list<const char*> palavras) {
    for (const char* p : palavras)
        if (textoMaiusculo.contains(QLatin1String(p))) return true;
    return false;
}

// The workstation must read "01/02/2003" as 1 February 2003.
void verificarFormatoData() {
    QLocale loc;
    QString fmt = loc.dateFormat(QLocale::ShortFormat);
    // Checked once per regional setting and format: a load of many calls does not parse a date
    // for each. Another setting (a test sets one) is checked afresh.
    thread_local QString aprovado;
    const QString chave = loc.name() + u'|' + fmt;
    if (chave == aprovado) return;
    QDate d = loc.toDate("01/02/2003", fmt);
    if (!d.isValid() && !fmt.contains("yyyy")) d = loc.toDate("01/02/2003", QString(fmt).replace("yy", "yyyy"));
    if (!d.isValid() || d.day() != 1 || d.month() != 2 || d.year() != 2003)
        throw AppError(errnum::kDateFormat, "ExecutarSQL", kMsgFormatoData);
    aprovado = chave;
}

// A text the drivers would change on its way without a word: a NUL (a blank on one route, the
// end of the text on another) or half of a surrogate pair (a "?" on one path, a swallowed
// character on the other). Refused before anything is sent, the same on every route and path.
void verificarCaracteres(const QString& texto, const QString& fonte) {
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (!c.isNull() && !c.isSurrogate()) continue;
        const QString qual = c.isNull() ? QStringLiteral("o caractere nulo (código 0)")
                                        : QStringLiteral("metade de um par de caracteres (U+%1)")
                                              .arg(QString::number(c.unicode(), 16).toUpper());
        throw AppError(errnum::kInvalidCall, fonte,
                       QStringLiteral("O texto contém %1 na posição %2, que o banco de dados não guardaria como foi "
                                      "digitado. Nada foi enviado: corrija o texto e tente de novo.")
                           .arg(qual).arg(i + 1));
    }
}

// A driver failure as ADO would have raised it: the provider's message as description.
AppError comoErroAdo(const odbc::DriverError& e, qint32 numero) {
    AppError erro(numero, "Microsoft OLE DB Provider for ODBC Drivers",
                  e.errors.isEmpty() ? QString() : e.errors.first().description);
    if (!e.errors.isEmpty()) erro.sqlState = e.errors.first().sqlState;
    return erro;
}

// A driver failure of a call that has no translation rule of its own (the transaction calls):
// the database error number, the call as source, the provider's number and text.
AppError erroDoBanco(const QString& fonte, const odbc::DriverError& e) {
    const odbc::ProviderError p = e.errors.isEmpty() ? odbc::ProviderError{} : e.errors.first();
    AppError erro(errnum::kDatabaseError, fonte,
                  p.nativeError == errnum::kServerUserError ? p.description : comSinal(p.nativeError) + ";" + p.description);
    erro.sqlState = p.sqlState;
    return erro;
}

// The session was already gone when the call reached it: the server's answer is that it ended
// the session (administrator command, crash, restart under way), or the call could not be sent.
// A statement answered so has not run, so running it again cannot write anything twice.
bool sessaoJaEncerrada(const odbc::DriverError& e) {
    if (e.errors.isEmpty()) return false;
    const QString& estado = e.errors.first().sqlState;
    return estado == QLatin1String("57P01") || estado == QLatin1String("57P02") || estado == QLatin1String("57P03") ||
           estado == QLatin1String("08003") || estado == QLatin1String("08S01");
}

// The session was lost under a call (ended by the server, the network, a restart), as against a
// connection that could not be opened at all: the statement and its transaction did not complete.
bool sessaoPerdida(const QString& estado) {
    static const char* const estados[] = {"08003", "08006", "08007", "08S01", "57P01", "57P02", "57P03"};
    for (const char* e : estados)
        if (estado == QLatin1String(e)) return true;
    return false;
}

// A lost session told in plain words: the user learns that nothing was saved and that trying
// again will do; the driver's words follow once, in parentheses, never in place of the sentence.
AppError perdaDeConexao(const QString& fonte, const QString& estado, const QString& doDriver) {
    AppError e(errnum::kDatabaseError, fonte, interrupcao::comODriver(interrupcao::kPerdaDeConexao, doDriver));
    e.sqlState = estado;
    return e;
}

// What a connection opens for the string a caller names: a blank one stands for the
// registry settings.
QString textoDeAbertura(const QString& sStrConexao) {
    if (!sStrConexao.trimmed().isEmpty()) return sStrConexao;
    if (xdaSQL::gsParm01.trimmed().isEmpty())
        return "Provider=SQLOLEDB;Integrated Security=SSPI;Persist Security Info=False;"
               "Initial Catalog=" + xdaSQL::gsDatabase + ";Data Source=" + xdaSQL::gsNomeServer +
               ";Packet Size=8192;Application Name=duRID;";
    return "Data Source=" + xdaSQL::gsNomeServer + ";User Id =" + xdaSQL::gsParm01.trimmed() +
           ";Password=" + xdaSQL::gsParm02.trimmed() + ";Initial Catalog=" + xdaSQL::gsDatabase.trimmed() +
           ";Packet Size=8192;Application Name=duRID;";
}

// Sessions left open by connection objects that are gone, for the next object that names the
// same string (the same opening text): a window's method that builds an object of its own
// reuses the session the last one left instead of opening one at every statement. A few are
// kept per text, the rest closed. Shared by every thread; each session is lent to one object.
class SessoesLivres {
public:
    static SessoesLivres& todas() {
        static SessoesLivres s;
        return s;
    }
    std::shared_ptr<odbc::Connection> retirar(const QString& texto) {
        std::shared_ptr<odbc::Connection> achada;
        std::vector<std::shared_ptr<odbc::Connection>> perdidas;   // closed outside the lock
        {
            std::lock_guard trava(m_);
            for (auto it = livres_.find(texto); it != livres_.end() && it.key() == texto && !achada;) {
                auto c = it.value();
                it = livres_.erase(it);
                if (c->isOpen()) achada = std::move(c);
                else perdidas.push_back(std::move(c));
            }
        }
        return achada;
    }
    // The newest first: the oldest, the likeliest to have been ended meanwhile, are closed
    // beyond the few kept.
    void devolver(std::shared_ptr<odbc::Connection> c) {
        const QString texto = c->connectionString();
        QList<std::shared_ptr<odbc::Connection>> sobras;
        {
            std::lock_guard trava(m_);
            QList<std::shared_ptr<odbc::Connection>> lista = livres_.values(texto);   // newest first
            livres_.remove(texto);
            lista.prepend(std::move(c));
            while (lista.size() > kPorTexto) sobras.append(lista.takeLast());
            for (auto it = lista.crbegin(); it != lista.crend(); ++it) livres_.insert(texto, *it);
        }
        for (auto& s : sobras) s->close();
    }

private:
    static constexpr qsizetype kPorTexto = 2;
    std::mutex m_;
    QMultiHash<QString, std::shared_ptr<odbc::Connection>> livres_;
};

// The templates resolved on each connection string, for every connection object of the run:
// CRM_TEMPLATES is reference data that no window changes, so an alias is asked for once per
// string, not once per object (a method that builds an object of its own, as the grant checks
// do at each call, would otherwise ask again every time). An alias without a row is kept as
// such too. Only for the real drivers: a test's driver sees each object's own lookups.
class ModelosGuardados {
public:
    static ModelosGuardados& todos() {
        static ModelosGuardados m;
        return m;
    }
    std::optional<QString> achar(const QString& conexao, const QString& chave) {
        std::lock_guard trava(m_);
        auto it = modelos_.constFind(conexao + u'\x1f' + chave);
        if (it == modelos_.constEnd()) return std::nullopt;
        return it.value();
    }
    void guardar(const QString& conexao, const QString& chave, const QString& modelo) {
        std::lock_guard trava(m_);
        modelos_.insert(conexao + u'\x1f' + chave, modelo);
    }

private:
    std::mutex m_;
    QHash<QString, QString> modelos_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------

cConexaoSQL::cConexaoSQL() {
    try {
        xdaSQL::sbLerRegistry();
    } catch (const AppError&) {
        throw AppError(errnum::kSettingsUnreadable, "duRID - sbLerRegistry", QStringLiteral("Erro na leitura dos parâmetros"));
    }
    cnConexao = std::make_shared<odbc::Connection>(odbc::ConnectionKey());
}

cConexaoSQL::~cConexaoSQL() {
    try {
        recolherLog();
    } catch (...) {
    }
    bTransacaoAberta = false;
    // Prepared commands hold their session: they go first, so that what is left tells which
    // sessions no one else holds (a report may still read on one). Those, open and outside a
    // transaction, are kept for the next object; an open transaction ends with its session.
    colComandos.clear();
    cmdLogAtividade.reset();
    cnConexao.reset();
    cnTransacao.reset();
    cnAuxiliar.reset();
    for (auto& c : colSessoes) {
        if (c.use_count() != 1 || !c->isOpen() || c->inTransaction()) continue;
        // Sessions of a driver a test put in place are never lent to another object.
        if (odbc::driverKind(c->connectionString()).isEmpty()) continue;
        SessoesLivres::todas().devolver(std::move(c));
    }
}

QVariant cConexaoSQL::StatusConexao() const { return cnConexao->state(); }

QVariant cConexaoSQL::RecordsAffected() const { return vQtdAfetados; }

QVariant cConexaoSQL::StatusTransaction() {
    if (!atual().isOpen()) bTransacaoAberta = false;
    return bTransacaoAberta;
}

odbc::Connection& cConexaoSQL::atual() { return cnTransacao ? *cnTransacao : *cnConexao; }

void cConexaoSQL::BeginTransaction() {
    try {
        comUmaReconexao([&] { cnConexao->beginTrans(); });
    } catch (const odbc::DriverError& e) {
        throw erroDoBanco(QStringLiteral("cConexaoSQL.BeginTransaction"), e);
    }
    bTransacaoVazia = true;
    cnTransacao = cnConexao;
    sConexaoTransacao = sUltimaConexao;
    bTransacaoAberta = true;
}

void cConexaoSQL::CommitTransaction() {
    odbc::Connection& c = atual();
    try {
        c.commitTrans();
    } catch (const odbc::DriverError& e) {
        // The transaction is over either way: the server rolled it back or the session is gone.
        fimTransacao();
        throw erroDoBanco(QStringLiteral("cConexaoSQL.CommitTransaction"), e);
    }
    fimTransacao();
}

void cConexaoSQL::RollbackTransaction() {
    odbc::Connection& c = atual();
    try {
        c.rollbackTrans();
    } catch (const odbc::DriverError& e) {
        // A rollback that fails still ends the object's transaction: kept open, the next batch
        // would join it and its statements would never be committed.
        fimTransacao();
        // A session that is gone took its transaction with it: the server wrote nothing of it.
        const QString estado = e.errors.isEmpty() ? QString() : e.errors.first().sqlState;
        if (sessaoPerdida(estado))
            throw perdaDeConexao(QStringLiteral("cConexaoSQL.RollbackTransaction"), estado, e.errors.first().description);
        throw erroDoBanco(QStringLiteral("cConexaoSQL.RollbackTransaction"), e);
    } catch (...) {
        fimTransacao();
        throw;
    }
    fimTransacao();
}

void cConexaoSQL::fimTransacao() {
    bTransacaoAberta = false;
    if (cnTransacao) {
        // Statements that named another base meanwhile ran beside it, on that base's session;
        // from now on the object holds the session of the last string named, as it always does.
        if (auto kept = colSessoes.value(sUltimaConexao)) {
            cnConexao = kept;
        } else {
            cnConexao = cnTransacao;
            sUltimaConexao = sConexaoTransacao;
        }
    }
    cnTransacao.reset();
    cnAuxiliar.reset();
}

// ---- connecting ------------------------------------------------------------------------------

template <class F> auto cConexaoSQL::comUmaReconexao(F&& f) -> decltype(f()) {
    const bool naTransacao = bTransacaoAberta || cnTransacao;
    try {
        if constexpr (std::is_void_v<decltype(f())>) {
            f();
            if (naTransacao) bTransacaoVazia = false;
        } else {
            auto r = f();
            if (naTransacao) bTransacaoVazia = false;
            return r;
        }
    } catch (const odbc::DriverError& e) {
        if (!sessaoJaEncerrada(e)) {
            if (naTransacao) bTransacaoVazia = false;
            throw;
        }
        if (naTransacao) {
            // A transaction of which nothing has reached the server yet (a driver that begins it
            // only with its first statement) begins again on a new session; once something of it
            // has run, the error stands.
            if (!bTransacaoVazia || cnConexao != cnTransacao) throw;
            cnConexao = std::make_shared<odbc::Connection>(odbc::ConnectionKey());
            abrir(sUltimaConexao);
            colSessoes.insert(sUltimaConexao, cnConexao);
            cnConexao->beginTrans();
            cnTransacao = cnConexao;
            bTransacaoVazia = false;
            return f();
        }
        cnConexao = std::make_shared<odbc::Connection>(odbc::ConnectionKey());
        abrir(sUltimaConexao);
        colSessoes.insert(sUltimaConexao, cnConexao);
        return f();
    }
}

template <class F> auto cConexaoSQL::aguardandoOutros(F&& f) -> decltype(f()) {
    for (;;) {
        try {
            return comUmaReconexao(f);
        } catch (const odbc::DriverError& e) {
            // The statement did nothing (inside a transaction only it is taken back): the
            // transaction goes on, or is rolled back by its caller when the user gives up.
            if (!espera::travado(e)) throw;
            cnConexao->clearErrors();
            if (!espera::aguardar()) throw espera::desistencia(QStringLiteral("cConexaoSQL.ExecutarSQL"));
            if (espera::porUnidade()) throw espera::bloqueio(QStringLiteral("cConexaoSQL.ExecutarSQL"));
        }
    }
}

bool cConexaoSQL::ConectarDbSQL(const QString& sStrConexao) {
    // While a transaction is open its connection stays in place: a statement that names
    // another base runs on a connection beside it, never in place of it.
    if (cnTransacao && bTransacaoAberta) {
        sUltimaConexao = sStrConexao;
        if (sStrConexao == sConexaoTransacao) {
            cnConexao = cnTransacao;
            if (cnTransacao->isOpen()) return true;
            // The transaction's session is gone, and with it what the transaction wrote: its
            // statements must not go on elsewhere as if nothing had happened. The caller rolls back.
            AppError e(errnum::kDatabaseError, QStringLiteral("cConexaoSQL.ConectarDbSQL"),
                       QStringLiteral("A conexão com o banco de dados foi perdida durante a transação."));
            e.sqlState = QStringLiteral("08003");
            throw e;
        }
        if (cnAuxiliar && cnAuxiliar->isOpen() && sConexaoAuxiliar == sStrConexao) { cnConexao = cnAuxiliar; return true; }
        sConexaoAuxiliar = sStrConexao;
        cnAuxiliar = sessaoPara(sStrConexao);
        cnConexao = cnAuxiliar;
        return true;
    }
    if (cnConexao->isOpen() && sStrConexao == sUltimaConexao) return true;
    // The session of the string named before stays open for the next statement that names it.
    sUltimaConexao = sStrConexao;
    cnConexao = sessaoPara(sStrConexao);
    return true;
}

std::shared_ptr<odbc::Connection> cConexaoSQL::sessaoPara(const QString& sStrConexao) {
    if (auto kept = colSessoes.value(sStrConexao); kept && kept->isOpen()) return kept;
    const QString texto = textoDeAbertura(sStrConexao);
    if (!odbc::driverKind(texto).isEmpty()) {
        if (auto livre = SessoesLivres::todas().retirar(texto)) {
            livre->clearErrors();
            colSessoes.insert(sStrConexao, livre);
            return livre;
        }
    }
    // Opened as the object's current connection, whose error list the callers translate; on a
    // failure it stays there, closed, so that the next statement tries again.
    cnConexao = std::make_shared<odbc::Connection>(odbc::ConnectionKey());
    abrir(sStrConexao);
    colSessoes.insert(sStrConexao, cnConexao);
    return cnConexao;
}

bool cConexaoSQL::abrir(const QString& sStrConexao) {
    cnConexao->clearErrors();
    cnConexao->connectionTimeout = 30;
    try {
        cnConexao->open(textoDeAbertura(sStrConexao));
        return true;
    } catch (const odbc::DriverError& e) {
        traduzirErro(Operacao::ConectarDbSQL, comoErroAdo(e, errnum::kAdoOpenFailed));
    } catch (const AppError& e) {
        traduzirErro(Operacao::ConectarDbSQL, e);
    }
}

// ---- translation of errors -------------------------------------------------------------------

void cConexaoSQL::traduzirErro(Operacao op, const AppError& e) {
    const auto& lista = cnConexao->errors();
    struct Regra { const char* fonte; bool somaBase; bool descricaoDoProvedor; };
    static const Regra regras[] = {
        {"duRID.cConexao.ConectarDbSQL", false, true},        // ConectarDbSQL
        {"cConexaoSQL.ExecutarSpSQL", true, true},            // ExecutarSpSQL
        {"cConexaoSQL.ExecutarSpSQL", false, false},          // ExecutarCommandSQL
        {"cConexaoSQL.ExecutarSpSQL", false, false},          // ExecutarSQL
        {"cConexaoSQL.ExecutarQuerySQL", true, true},         // ExecutarQuerySQL
        {"cConexaoSQL.ExecutarTransacaoSQL", true, true},     // ExecutarTransacaoSQL
        {"cConexaoSQL.AtualizarCtrlContador", true, true},    // AtualizarCtrlContador
        {"cConexaoSQL.getTemplate", false, true},             // getTemplate
    };
    const Regra& r = regras[int(op)];
    // A statement whose session was lost: said so in plain words (an opening that fails keeps
    // its own texts).
    const QString estado = !lista.isEmpty() && !lista.first().sqlState.isEmpty() ? lista.first().sqlState : e.sqlState;
    if (op != Operacao::ConectarDbSQL && (sessaoPerdida(estado) || sessaoPerdida(e.sqlState)))
        throw perdaDeConexao(r.fonte, sessaoPerdida(e.sqlState) ? e.sqlState : estado,
                             !lista.isEmpty() ? lista.first().description : interrupcao::doDriver(e));
    if (lista.isEmpty()) {
        qint64 n = qint64(e.number) + (r.somaBase ? errnum::kObjectErrorBase : 0);
        // A number that cannot take the base within 32 bits is raised as it came.
        qint32 numero = (n < INT32_MIN || n > INT32_MAX) ? e.number : qint32(n);
        QString fonte = op == Operacao::ConectarDbSQL ? QString(r.fonte) : e.source;
        AppError erro(numero, fonte, e.description);
        erro.sqlState = e.sqlState;
        throw erro;
    }
    const auto& primeiro = lista.first();
    const qint32 N = primeiro.nativeError;
    QString D = r.descricaoDoProvedor ? primeiro.description : e.description;
    if (op == Operacao::ConectarDbSQL) {
        if (N == 11)
            D = QStringLiteral("Servidor de Banco de Dados Não Foi Localizado na Rede.\r\n"
                               "Verifique os parâmetros de conexão e a disponibilidade do servidor");
        else if (N == 4060)
            D = QStringLiteral("Banco de Dados Não Existe ou Esta Indisponível.\r\n"
                               "Verifique os parâmetros de conexão e a disponibilidade do servidor/BD");
        else if (N == 18456)
            D = QStringLiteral("Usuário ou Senha Inválida.");
    }
    // A server that cannot be reached (stopped, or no network) is said in Portuguese, the
    // driver's words once after it, where no translation above took its place, whatever the
    // call: the sentence is the whole answer, without the provider's number before it.
    const bool traduzido = op == Operacao::ConectarDbSQL && (N == 11 || N == 4060 || N == 18456);
    const bool inalcancavel = !traduzido && primeiro.sqlState == QLatin1String("08001");
    if (inalcancavel) D = interrupcao::comODriver(interrupcao::kServidorInalcancavel, primeiro.description);
    AppError erro(errnum::kDatabaseError, r.fonte,
                  N == errnum::kServerUserError || inalcancavel ? D : comSinal(N) + ";" + D);
    erro.sqlState = primeiro.sqlState.isEmpty() ? e.sqlState : primeiro.sqlState;
    throw erro;
}

// ---- statement templates ---------------------------------------------------------------------

QString cConexaoSQL::getTemplate(const QString& alias, const QString& sStrConexao) {
    const QString versao = StatementTemplates::versaoDaConexao(sStrConexao);
    if (auto log = StatementTemplates::startLogDaConexao(sStrConexao)) xdaSQL::gbStartLog = *log;
    const QString banco = StatementTemplates::bancoDaConexao(sStrConexao);
    Recordset rs;
    try {
        rs = comUmaReconexao([&] { return cnConexao->execute(StatementTemplates::consultaTemplate(alias, banco, versao)); });
    } catch (const odbc::DriverError& e) {
        traduzirErro(Operacao::getTemplate, comoErroAdo(e, errnum::kAdoCommandFailed));
    }
    if (!rs.isOpen() || rs.isEOF()) return alias;
    QVariant v = rs.value("NOME_FISICO");
    QString texto = v.isValid() ? v.toString() : QString();
    if (banco == QLatin1String("ORACLE")) texto = StatementTemplates::aplicarOracle(texto);
    return texto;
}

QString cConexaoSQL::fnMontarComando(const QString& sComando, const QString& sStrConexao) {
    return StatementTemplates::fnMontarComandoCom(sComando, [&](const QString& parteAlias) {
        const QString chave = parteAlias.trimmed().toUpper();
        auto it = colTemplates.constFind(chave);
        if (it != colTemplates.constEnd()) return it.value();
        const bool partilhado = !odbc::driverKind(textoDeAbertura(sStrConexao)).isEmpty();
        if (partilhado) {
            if (auto guardado = ModelosGuardados::todos().achar(sStrConexao, chave)) {
                colTemplates.insert(chave, *guardado);
                return *guardado;
            }
        }
        QString t = getTemplate(parteAlias, sStrConexao);
        colTemplates.insert(chave, t);
        if (partilhado) ModelosGuardados::todos().guardar(sStrConexao, chave, t);
        return t;
    });
}

// ---- statements ------------------------------------------------------------------------------

Recordset cConexaoSQL::ExecutarSpSQL(const QString& sComando, const QString& sStrConexao, const database::Chave& chave) {
    try {
        cnConexao->clearErrors();
        ConectarDbSQL(sStrConexao);
        return ExecutarCommandSQL(sComando, sStrConexao, chave);
    } catch (const AppError& e) {
        traduzirErro(Operacao::ExecutarSpSQL, e);
    }
}

Recordset cConexaoSQL::ExecutarCommandSQL(const QString& sComando, const QString& sStrConexao, const database::Chave& chave) {
    QString alias, resolvido;
    try {
        cnConexao->clearErrors();
        verificarCaracteres(sComando, QStringLiteral("cConexaoSQL.ExecutarCommandSQL"));
        ConectarDbSQL(sStrConexao);
        alias = sComando.contains(' ') ? sComando.left(sComando.indexOf(' ')).trimmed() : sComando;
        resolvido = fnMontarComando(sComando.trimmed(), sStrConexao).trimmed();

        QString texto = resolvido;
        texto.replace(QChar(0), QChar(' '));
        const QString maiusculo = texto.toUpper();
        const bool comando = ehPostgres(sStrConexao)
                                 ? comecaComoComando(texto)
                                 : contemAlgum(maiusculo, {"INSERT ", "UPDATE ", "DELETE ", "SELECT ", "TRUNCATE "});
        if (!comando && (ehOracle(sStrConexao) || ehPostgres(sStrConexao))) {
            const int b = texto.indexOf(' ');
            const QString nome = b < 0 ? texto : texto.left(b).trimmed();
            const QString args = b < 0 ? QString() : texto.mid(b).trimmed();
            texto = ehOracle(sStrConexao) ? "CALL " + nome + "(" + args + ")"
                                          : "SELECT * FROM " + nome + "(" + args + ")";
            alias = nome;
        }

        // A template's text, its arguments in, is read as the text it became.
        database::lerAoEnviar({texto, sComando, resolvido == sComando.trimmed() ? QString() : resolvido, sStrConexao}, chave);
        auto cmd = std::make_unique<odbc::Command>();
        cmd->activeConnection = cnConexao;
        cmd->commandText = texto;
        const QString tipo = sComando.toUpper();
        cmd->commandType = contemAlgum(tipo, {"INSERT", "UPDATE", "DELETE", "TRUNCATE"}) ? odbc::adCmdText
                           : tipo.contains("EXECUTE") ? odbc::adCmdStoredProc : odbc::adCmdText;

        return executarRegistrando(*cmd, alias, resolvido, sComando, true);
    } catch (const AppError& e) {
        xdaSQL::sbGravarLogErro("duRid.err", alias, resolvido, e, true);
        traduzirErro(Operacao::ExecutarCommandSQL, e);
    }
}

Recordset cConexaoSQL::ExecutarQuerySQL(const QString& sComando, const QString& sStrConexao, const database::Chave& chave) {
    try {
        cnConexao->clearErrors();
        verificarCaracteres(sComando, QStringLiteral("cConexaoSQL.ExecutarQuerySQL"));
        ConectarDbSQL(sStrConexao);
        database::lerAoEnviar({sComando, sComando, QString(), sStrConexao}, chave);
        odbc::Command cmd;
        cmd.activeConnection = cnConexao;
        cmd.commandText = sComando;
        verificarFormatoData();
        Recordset rs;
        try {
            rs = aguardandoOutros([&] {
                cmd.activeConnection = cnConexao;
                return cmd.execute();
            });
        } catch (const odbc::DriverError& e) {
            throw comoErroAdo(e, errnum::kAdoCommandFailed);
        }
        sbGravaLogAtividade(globals::gsUsuario, globals::glOpcaoMenuAtual, sComando, &rs, QString(), QString());
        return rs;
    } catch (const AppError& e) {
        traduzirErro(Operacao::ExecutarQuerySQL, e);
    }
}

// The end every call shares: command log, date guard, execution with its count, activity log.
Recordset cConexaoSQL::executarRegistrando(odbc::Command& cmd, const QString& alias, const QString& textoLog,
                                           const QString& sComando, bool registraCampos) {
    xdaSQL::sbGravarLogComando(alias, textoLog, xdaSQL::gbStartLog);
    verificarFormatoData();
    vQtdAfetados = QVariant();
    qint64 afetados = -1;
    Recordset rs;
    try {
        rs = aguardandoOutros([&] {
            cmd.activeConnection = cnConexao;
            return cmd.execute(&afetados);
        });
    } catch (const odbc::DriverError& e) {
        throw comoErroAdo(e, errnum::kAdoCommandFailed);
    }
    vQtdAfetados = afetados;
    sbGravaLogAtividade(globals::gsUsuario, globals::glOpcaoMenuAtual, sComando, registraCampos ? &rs : nullptr,
                        alias, "3.0.00");
    return rs;
}

// ---- prepared calls --------------------------------------------------------------------------

void cConexaoSQL::valoresTipados(const QStringList& argumentos, QList<odbc::Parameter>& params) {
    for (int i = 0; i < argumentos.size(); ++i) {
        if (i >= params.size())
            throw AppError(errnum::kItemNotFound, "ADODB.Parameters",
                           "Item cannot be found in the collection corresponding to the requested name or ordinal.");
        QString a = argumentos[i].trimmed();
        odbc::Parameter& p = params[i];
        // Only the bare word NULL (in any case) is a null value; between quotes it is a text.
        if (a.compare("NULL", Qt::CaseInsensitive) == 0) { p.value = QVariant(); continue; }
        // A quoted value is one value; a doubled quote inside it is one apostrophe.
        if (a.size() >= 2 && a.startsWith('\'') && a.endsWith('\'')) a = a.mid(1, a.size() - 2).replace("''", "'");
        switch (p.info.type) {
            case odbc::adSmallInt: case odbc::adInteger: case odbc::adSingle: case odbc::adDouble:
            case odbc::adCurrency: case odbc::adDecimal: case odbc::adTinyInt: case odbc::adBigInt:
            case odbc::adNumeric: {
                if (p.info.type == odbc::adSmallInt || p.info.type == odbc::adInteger ||
                    p.info.type == odbc::adTinyInt || p.info.type == odbc::adBigInt) {
                    // A whole number beyond 64 bits has no value the parameter could take.
                    const std::optional<qint64> n = fmt::leadingWhole<qint64>(a);
                    if (!n) throw AppError(errnum::kOverflow, "cConexaoSQL.ExecutarSQL", "Overflow");
                    p.value = qlonglong(*n);
                } else {
                    p.value = fmt::leadingNumber(a);
                }
                break;
            }
            case odbc::adDate: case odbc::adDBDate: case odbc::adDBTime: case odbc::adDBTimeStamp: {
                // Read as every reader of a day reads it; a workstation that does not write
                // day/month/year is refused before the call is sent (verificarFormatoData).
                const QDateTime dt = fmt::readDateTimeAnyForm(a);
                if (!dt.isValid()) throw AppError(errnum::kTypeMismatch, "cConexaoSQL.ExecutarSQL", "Type mismatch");
                if (p.info.type == odbc::adDBDate) p.value = dt.date(); else p.value = dt;
                break;
            }
            case odbc::adChar: {
                QString t = p.info.size > 0 ? a.left(p.info.size) : a;
                if (p.info.size > 0) t = t.leftJustified(p.info.size, ' ');
                p.value = t;
                break;
            }
            case odbc::adVarChar:
                p.value = p.info.size > 0 ? a.left(p.info.size) : a;
                break;
            default:
                p.value = a;
                break;
        }
    }
}

Recordset cConexaoSQL::ExecutarSQL(const QString& sComando, const QString& sStrConexao, const database::Chave& envio) {
    QString nomeParte;
    try {
        cnConexao->clearErrors();
        verificarCaracteres(sComando, QStringLiteral("cConexaoSQL.ExecutarSQL"));
        ConectarDbSQL(sStrConexao);
        const int b = sComando.indexOf(' ');
        nomeParte = b < 0 ? sComando : sComando.left(b + 1);
        const QString argumentosTexto = b < 0 ? QString() : sComando.mid(b);
        // Arguments are split as the statement templates split them: a quoted value holding a
        // comma stays whole.
        const QStringList argumentos = StatementTemplates::fnSepararParametros(argumentosTexto.trimmed());
        if (argumentos.isEmpty())
            throw AppError(errnum::kSubscriptOutOfRange, "cConexaoSQL.ExecutarSQL", "Subscript out of range");
        QStringList marcas;
        for (int i = 0; i < argumentos.size(); ++i) marcas << " ?";
        const QString listaMarcas = marcas.join(',');

        const QString chave = nomeParte.trimmed().toUpper();
        std::shared_ptr<odbc::Command> cmd = colComandos.value(chave);
        QString preparado;
        if (!cmd) {
            QString modelo = getTemplate(nomeParte, sStrConexao);
            preparado = modelo == nomeParte ? nomeParte + listaMarcas : modelo;
            preparado.replace(QChar(0), QChar(' '));
            const QString maiusculo = preparado.toUpper();
            const bool comando = ehPostgres(sStrConexao)
                                     ? comecaComoComando(preparado)
                                     : contemAlgum(maiusculo, {"INSERT ", "UPDATE ", "DELETE ", "SELECT "});
            if ((ehOracle(sStrConexao) || ehPostgres(sStrConexao)) && !comando) {
                const int pb = preparado.indexOf(' ');
                QString nome = pb < 0 ? preparado : preparado.left(pb).trimmed();
                QString args = pb < 0 ? QString() : preparado.mid(pb).trimmed();
                if (nome.isEmpty()) { nome = preparado.trimmed(); args = listaMarcas.trimmed(); }
                preparado = "{CALL " + nome + "(" + args + ")}";
                nomeParte = nome;
            }
            database::lerAoEnviar({preparado, sComando, modelo == nomeParte ? QString() : preparado, sStrConexao}, envio);
            cmd = std::make_shared<odbc::Command>();
            cmd->commandType = odbc::adCmdText;
            cmd->commandText = preparado;
            cmd->prepared = true;
            if (!colComandos.contains(nomeParte.trimmed().toUpper()))
                colComandos.insert(nomeParte.trimmed().toUpper(), cmd);
        }
        // A cached command runs on the connection the object holds now (the transaction's).
        cmd->activeConnection = cnConexao;
        QList<odbc::Parameter>* params = nullptr;
        try {
            params = comUmaReconexao([&] {
                cmd->activeConnection = cnConexao;
                return &cmd->parameters();
            });
        } catch (const odbc::DriverError& e) {
            throw comoErroAdo(e, errnum::kAdoCommandFailed);
        }
        valoresTipados(argumentos, *params);

        return executarRegistrando(*cmd, nomeParte, preparado, sComando, false);
    } catch (const AppError& e) {
        xdaSQL::sbGravarLogErro("duRid.err", nomeParte, sComando, e, true);
        traduzirErro(Operacao::ExecutarSQL, e);
    }
}

// ---- batches, binary fields, counters --------------------------------------------------------

Recordset cConexaoSQL::ExecutarTransacaoSQL(const QStringList& cComandos, const QString& sStrConexao, const database::Chave& chave) {
    // A batch inside the caller's transaction joins it and leaves the decision to the caller.
    std::optional<UnitOfWork> tx;
    try {
        cnConexao->clearErrors();
        tx.emplace(*this, sStrConexao);
        Recordset ultimo;
        for (const QString& c : cComandos) ultimo = ExecutarCommandSQL(c, sStrConexao, chave);
        tx->commit();
        return ultimo;
    } catch (const AppError& e) {
        if (tx) tx->rollback();   // a failing rollback reaches the caller in place of this error
        traduzirErro(Operacao::ExecutarTransacaoSQL, e);
    } catch (const odbc::DriverError& e) {
        if (tx) tx->rollback();
        traduzirErro(Operacao::ExecutarTransacaoSQL, comoErroAdo(e, errnum::kAdoCommandFailed));
    }
}

qint16 cConexaoSQL::AtualizarCtrlContador(const QString& sTabela, const QString& sStrConexao, const database::Chave&) {
    std::optional<UnitOfWork> tx;
    try {
        cnConexao->clearErrors();
        tx.emplace(*this, sStrConexao);
        // The table's name is a value of the counter table, quoted as any other.
        const QString tabela = modDralo::fnAspas(sTabela.toUpper());
        // The row is read under an update lock: a second session waits until this one commits
        // and then reads the value it left, so no two sessions get the same number.
        const bool sqlServer = DatabaseKind::of(sStrConexao).dialect == DatabaseKind::kSqlServer;
        Recordset rs = ExecutarQuerySQL(" Select Valor_Proximo_Contador        "
                                        "       ,Valor_Incremento_Contador     "
                                        "  From  VKT_Controle_Contador " +
                                        QString(sqlServer ? "WITH (UPDLOCK) " : "") +
                                        " Where  UPPER(Nome_Tabela) = " + tabela +
                                        FuncSQL::fnSQLTravaAoFim(sStrConexao), sStrConexao, database::Chave());
        if (rs.isEOF())
            throw AppError(errnum::kNoCounterEntry, "duRID.AtualizarCtrlContador",
                           QStringLiteral("Registro não pôde ser incluido devido à inexistência de entrada "
                                          "correspondente em tabela de controle de sequencial"));
        const qint16 proximo = qint16(rs.value("Valor_Proximo_Contador").toInt());
        const qint16 passo = qint16(rs.value("Valor_Incremento_Contador").toInt());
        const int novo = int(proximo) + int(passo);
        if (novo < INT16_MIN || novo > INT16_MAX) throw AppError(errnum::kOverflow, "cConexaoSQL.AtualizarCtrlContador", "Overflow");
        ExecutarSpSQL(" Update VKT_controle_contador    "
                      "    SET valor_proximo_contador = " + comSinal(novo) +
                      "  WHERE UPPER(nome_tabela) = " + tabela, sStrConexao, database::Chave());
        tx->commit();
        return proximo;
    } catch (const AppError& e) {
        if (tx) tx->rollback();
        if (e.number == errnum::kNoCounterEntry) throw;
        traduzirErro(Operacao::AtualizarCtrlContador, e);
    }
}

// ---- the activity-log insert -----------------------------------------------------------------

// A log row that could not be written is told, and never stops the work it records; the
// command is made anew for the next row.
template <class F> void cConexaoSQL::avisandoFalhaDoLog(F&& f) {
    try {
        f();
    } catch (const odbc::DriverError& e) {
        cmdLogAtividade.reset();
        ui::MsgBox("Erro(Executar_Insert_LogAtiv)::" + QString::number(errnum::kAdoCommandFailed) + "-" +
                   (e.errors.isEmpty() ? QString() : e.errors.first().description), ui::vbOKOnly);
    } catch (const AppError& e) {
        cmdLogAtividade.reset();
        ui::MsgBox("Erro(Executar_Insert_LogAtiv)::" + QString::number(e.number) + "-" + e.description,
                   ui::vbOKOnly);
    }
}

QVariant cConexaoSQL::Executar_Insert_LogAtiv(const QString& sCodigo_Usuario, const QString& lCod_Opcao_Menu,
                                              const QString& sAuditoriaAtiv, const QString& sValorCampos,
                                              const QString& sStrConexao, const QString& alias,
                                              const QString& versao, const database::Chave&) {
    // The answer of the row before, when it was sent without waiting: its failure is shown
    // before this row goes.
    recolherLog();
    avisandoFalhaDoLog([&] {
        cnConexao->clearErrors();
        // A log row never takes the place of a transaction's connection: inside a transaction
        // on another base it is written on a connection of its own.
        std::shared_ptr<odbc::Connection> destino;
        if (bTransacaoAberta && cnTransacao && sStrConexao != sConexaoTransacao) {
            // That base's own session: never the transaction's, so the row does not share its fate.
            const auto atualAntes = cnConexao;
            destino = sessaoPara(sStrConexao);
            cnConexao = atualAntes;
        } else {
            ConectarDbSQL(sStrConexao);
            destino = cnConexao;
        }
        if (!cmdLogAtividade) {
            cmdLogAtividade = std::make_unique<odbc::Command>();
            cmdLogAtividade->commandType = odbc::adCmdText;
            // Oracle takes a prepared call in the escape, as the stand-in does; SQL Server the bare name.
            cmdLogAtividade->commandText = ehPostgres(sStrConexao) || ehOracle(sStrConexao) ? "{CALL SP_LOG_ATIV_INC(?,?,?,?,?,?)}"
                                                                                            : "SP_LOG_ATIV_INC ?,?,?,?,?,?";
            cmdLogAtividade->prepared = true;
        }
        cmdLogAtividade->activeConnection = destino;
        auto& p = cmdLogAtividade->parameters();
        // Cut at 3000 characters, never between the two halves of one character.
        const auto corte = [](const QString& t) {
            return t.left(t.size() > 3000 && t.at(2999).isHighSurrogate() ? 2999 : 3000);
        };
        const QString valores[6] = {sCodigo_Usuario, lCod_Opcao_Menu, corte(sAuditoriaAtiv), corte(sValorCampos),
                                    alias, versao};
        for (const QString& v : valores) verificarCaracteres(v, QStringLiteral("cConexaoSQL.Executar_Insert_LogAtiv"));
        for (int i = 0; i < 6 && i < p.size(); ++i) p[i].value = valores[i];
        // Sent without waiting only outside the transaction whose fate it would share.
        const bool semEspera = nLogSemEspera > 0 && !(bTransacaoAberta && destino == cnTransacao);
        try {
            if (semEspera) {
                cmdLogAtividade->send();
                bLogPendente = true;
                sConexaoLogPendente = sStrConexao;
            } else {
                cmdLogAtividade->execute();
            }
        } catch (const odbc::DriverError& e) {
            logDeNovo(e, destino, sStrConexao);
        }
    });
    return QVariant();
}

void cConexaoSQL::logDeNovo(const odbc::DriverError& e, const std::shared_ptr<odbc::Connection>& destino,
                            const QString& sStrConexao) {
    // A log row is not lost to a session the server ended while it was idle: it goes once more
    // on a new one (not inside a transaction, whose fate it shares).
    const bool naTransacao = bTransacaoAberta && destino == cnTransacao;
    if (naTransacao || !sessaoJaEncerrada(e)) throw e;
    auto nova = std::make_shared<odbc::Connection>(odbc::ConnectionKey());
    nova->connectionTimeout = 30;
    nova->open(textoDeAbertura(sStrConexao));
    if (destino == cnConexao) cnConexao = nova;
    if (destino == cnAuxiliar) cnAuxiliar = nova;
    colSessoes.insert(sStrConexao, nova);
    cmdLogAtividade->activeConnection = nova;
    cmdLogAtividade->execute();
}

void cConexaoSQL::recolherLog() {
    if (!std::exchange(bLogPendente, false) || !cmdLogAtividade) return;
    const auto destino = cmdLogAtividade->activeConnection;
    avisandoFalhaDoLog([&] {
        try {
            cmdLogAtividade->finish();
        } catch (const odbc::DriverError& e) {
            // The command still holds the values the row was sent with.
            logDeNovo(e, destino, sConexaoLogPendente);
        }
    });
}
