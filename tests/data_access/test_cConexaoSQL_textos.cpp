// What the connection object sends to SQL Server and Oracle, seen through the recording driver.
#include "support/ChaveDosTestes.h"
#include "data_access/Espera.h"
#include "data_access/Interrupcao.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/LogAtividade.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"
#include "platform/ui/MsgBox.h"
#include "support/RecordingDriver.h"

#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kSql = "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=zel;User ID=u;Password=p;";
const QString kSql2 = "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=acesso;User ID=u;Password=p;";
const QString kOra = "Provider=OraOLEDB.Oracle;Data Source=orcl;User ID=u;Password=p;";

class Textos : public ::testing::Test {
protected:
    RecordingDriver::Install rec;
    QTemporaryDir pasta;
    void SetUp() override {
        xdaSQL::setProgramFolder(pasta.path());
        xdaSQL::gbStartLog = false;
        globals::gbLogAtivo = false;
        globals::glOpcaoMenuAtual = 0;
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    void TearDown() override {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        ui::setMessageHandler(nullptr);
    }
    // The statements sent, without the template lookups that precede new aliases.
    QStringList enviados() const {
        QStringList out;
        for (const auto& t : rec->executed())
            if (!t.contains("CRM_TEMPLATES")) out << t;
        return out;
    }
};

}  // namespace

// The string the object opened its connection with, which no caller of the program reads.
class cConexaoSQLTestAccess {
public:
    static QString cadeia(const cConexaoSQL& c) { return c.cnConexao->connectionString(); }
};

namespace {

AppError capturar(const std::function<void()>& f) {
    try {
        f();
    } catch (const AppError& e) {
        return e;
    }
    ADD_FAILURE() << "no error was raised";
    return {};
}

// A logged-in session with the activity log on and the object as the shared connection;
// undone when it goes out of scope.
class SessaoComLog {
public:
    SessaoComLog(const QString& config, cConexaoSQL& cn) : anterior_(globals::goConexaoSQL) {
        modDralo::reiniciarEstado();
        modDralo::gsBufferConfig = config;
        globals::gsSistema = "Demo";
        globals::gsUsuario = "ana";
        globals::gbLogAtivo = true;
        globals::glOpcaoMenuAtual = 4100;
        globals::goConexaoSQL = &cn;
    }
    ~SessaoComLog() {
        globals::goConexaoSQL = anterior_;
        globals::gbLogAtivo = false;
        globals::glOpcaoMenuAtual = 0;
        modDralo::reiniciarEstado();
    }

private:
    cConexaoSQL* anterior_;
};

}  // namespace

// The call forms each database kind receives, template-less.
TEST_F(Textos, FormasDeChamadaPorBanco) {
    struct Caso { QString conn, comando, enviado; } casos[] = {
        {kSql, "CNC_CONS_LOJA 5, 'A'", "CNC_CONS_LOJA  5, 'A'"},
        {kSql, "CNC_CONS_JUST NULL", "CNC_CONS_JUST  NULL"},
        {kSql, "CNC_CONS_SC", "CNC_CONS_SC"},
        {kOra, "CNC_CONS_PROD NULL, NULL", "CALL CNC_CONS_PROD(NULL, NULL)"},
        {kOra, "CNC_PROPOSTA_CONSULTA_STATUS 'P'", "CALL CNC_PROPOSTA_CONSULTA_STATUS('P')"},
        {kOra, "CNC_CONS_SC", "CALL CNC_CONS_SC()"},
        {kOra, "CNC_CONS_X 'a select b'", "CNC_CONS_X  'a select b'"},
    };
    for (const auto& c : casos) {
        cConexaoSQL cn;
        rec->clear();
        cn.ExecutarSpSQL(c.comando, c.conn, database::ChaveDosTestes::chave());
        EXPECT_EQ(enviados(), QStringList{c.enviado}) << c.comando.toStdString();
    }
}

// A template row replaces the alias; the lookup is made once per alias and object.
TEST_F(Textos, ModeloDoBancoSubstituiOAliasUmaVez) {
    rec->answer = [](const QString& t, const QList<QVariant>&) {
        odbc::ExecResult r;
        if (t.contains("CRM_TEMPLATES") && t.contains("'CNC_CONS_A'"))
            r.recordset = makeRecordset({"NOME_FISICO"}, {{"SELECT #1# FROM T WHERE X = #2#"}});
        else if (t.contains("CRM_TEMPLATES"))
            r.recordset = makeRecordset({"NOME_FISICO"}, {});
        return r;
    };
    cConexaoSQL cn;
    cn.ExecutarSpSQL("CNC_CONS_A 1, 'b'", kSql, database::ChaveDosTestes::chave());
    cn.ExecutarSpSQL("cnc_cons_a 2, 'c'", kSql, database::ChaveDosTestes::chave());
    EXPECT_EQ(enviados(), (QStringList{"SELECT 1 FROM T WHERE X = 'b'", "SELECT 2 FROM T WHERE X = 'c'"}));
    EXPECT_EQ(rec->executed().filter("CRM_TEMPLATES"),
              QStringList{"SELECT  NOME_FISICO FROM CRM_TEMPLATES WHERE ALIAS = 'CNC_CONS_A' AND BANCO  = 'SQL' AND VERSAO = '0.00'"});
}

// One session is kept for each string the calls name: going back to a base reuses its session,
// and a recordset returned before the switch stays readable.
TEST_F(Textos, ReusaASessaoDeCadaBase) {
    rec->answer = [](const QString& t, const QList<QVariant>&) {
        odbc::ExecResult r;
        if (t.startsWith("CNC_CONS_V")) r.recordset = makeRecordset({"V"}, {{"um"}});
        return r;
    };
    cConexaoSQL cn;
    auto rs = cn.ExecutarSpSQL("CNC_CONS_V", kSql, database::ChaveDosTestes::chave());
    cn.ExecutarSpSQL("CNC_CONS_V", kSql, database::ChaveDosTestes::chave());
    EXPECT_EQ(rec->opens, 1);
    cn.ExecutarSpSQL("CNC_CONS_V", kSql2, database::ChaveDosTestes::chave());
    cn.ExecutarSpSQL("CNC_CONS_V", kSql, database::ChaveDosTestes::chave());
    cn.ExecutarSpSQL("CNC_CONS_V", kSql2, database::ChaveDosTestes::chave());
    EXPECT_EQ(rec->opens, 2);
    EXPECT_EQ(rs.text("V"), "um");
}

// Without a connection string the settings store's values build one, in the two shapes.
TEST_F(Textos, ConexaoPeloRegistro) {
    xdaSQL::gsNomeServer = "SRV01";
    xdaSQL::gsDatabase = "ZELDB";
    xdaSQL::gsParm01 = "";
    cConexaoSQL a;
    xdaSQL::gsNomeServer = "SRV01";
    xdaSQL::gsDatabase = "ZELDB";
    xdaSQL::gsParm01 = "";
    a.ConectarDbSQL("");
    EXPECT_EQ(cConexaoSQLTestAccess::cadeia(a),
              "Provider=SQLOLEDB;Integrated Security=SSPI;Persist Security Info=False;Initial Catalog=ZELDB;"
              "Data Source=SRV01;Packet Size=8192;Application Name=duRID;");
    cConexaoSQL b;
    xdaSQL::gsNomeServer = "SRV01";
    xdaSQL::gsDatabase = " ZELDB ";
    xdaSQL::gsParm01 = " sa ";
    xdaSQL::gsParm02 = "pw";
    b.ConectarDbSQL("  ");
    EXPECT_EQ(cConexaoSQLTestAccess::cadeia(b),
              "Data Source=SRV01;User Id =sa;Password=pw;Initial Catalog=ZELDB;Packet Size=8192;Application Name=duRID;");
    xdaSQL::gsParm01.clear();
    xdaSQL::gsParm02.clear();
}

// Database failures reach the caller with the numbers, sources and texts of each path.
TEST_F(Textos, TraducaoDosErros) {
    struct Caso { qint32 nativo; QString via, fonte, descricao; } casos[] = {
        {50000, "sp", "cConexaoSQL.ExecutarSpSQL", "Registro alterado por outro usuário"},
        {50000, "query", "cConexaoSQL.ExecutarQuerySQL", "Registro alterado por outro usuário"},
        {547, "sp", "cConexaoSQL.ExecutarSpSQL", " 547;Registro alterado por outro usuário"},
        {547, "query", "cConexaoSQL.ExecutarQuerySQL", " 547;Registro alterado por outro usuário"},
        {547, "command", "cConexaoSQL.ExecutarSpSQL", " 547;Registro alterado por outro usuário"},
        {-3, "sp", "cConexaoSQL.ExecutarSpSQL", "-3;Registro alterado por outro usuário"},
    };
    for (const auto& c : casos) {
        rec->failOn.clear();
        // Keys that match the statements, not the template lookups before them.
        for (const char* k : {"CNC_FALHA  1", "FROM CNC_FALHA"})
            rec->failOn.insert(k, {odbc::ProviderError{c.nativo, "42000", "Registro alterado por outro usuário"}});
        cConexaoSQL cn;
        AppError e = capturar([&] {
            if (c.via == "sp") cn.ExecutarSpSQL("CNC_FALHA 1", kSql, database::ChaveDosTestes::chave());
            else if (c.via == "query") cn.ExecutarQuerySQL("SELECT * FROM CNC_FALHA", kSql, database::ChaveDosTestes::chave());
            else cn.ExecutarCommandSQL("CNC_FALHA 1", kSql, database::ChaveDosTestes::chave());
        });
        EXPECT_EQ(e.number, errnum::kDatabaseError) << c.via.toStdString();
        EXPECT_EQ(e.source, c.fonte);
        EXPECT_EQ(e.description, c.descricao);
    }
    // Each failure inside a call text leaves its block in the error log.
    QFile log(pasta.filePath("duRid.err"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_GE(QString::fromUtf8(log.readAll()).count("Nome Logico: CNC_FALHA"), 3);
}

// A failed opening: the connect texts of the server's numbers, and the retry with the same string.
TEST_F(Textos, FalhaAoConectar) {
    rec->failOpen = {odbc::ProviderError{18456, "28000", "Login failed for user 'u'."}};
    cConexaoSQL cn;
    AppError direto = capturar([&] { cn.ConectarDbSQL(kSql); });
    EXPECT_EQ(direto.source, "duRID.cConexao.ConectarDbSQL");
    EXPECT_EQ(direto.description, " 18456;Usuário ou Senha Inválida.");
    AppError viaSp = capturar([&] { cn.ExecutarSpSQL("CNC_CONS_SC", kSql, database::ChaveDosTestes::chave()); });
    EXPECT_EQ(viaSp.number, errnum::kDatabaseError);
    EXPECT_EQ(viaSp.description, " 18456;Login failed for user 'u'.");
    AppError viaCommand = capturar([&] { cn.ExecutarCommandSQL("CNC_CONS_SC", kSql, database::ChaveDosTestes::chave()); });
    EXPECT_EQ(viaCommand.description, " 18456; 18456;Usuário ou Senha Inválida.");
    rec->failOpen.clear();
    EXPECT_NO_THROW(cn.ExecutarSpSQL("CNC_CONS_SC", kSql, database::ChaveDosTestes::chave()));
}

// A server that cannot be reached: a Portuguese sentence, the driver's words once after it and
// no provider's number before it, whatever the call; a run that tells what it wrote before finds
// the driver's words there again.
TEST_F(Textos, ServidorInalcancavel) {
    const QString driver = "connection to server at \"db\" (10.0.0.1), port 5432 failed: Connection refused";
    rec->failOpen = {odbc::ProviderError{1, "08001", driver}};
    cConexaoSQL cn;
    const QString esperado = "Não foi possível conectar ao servidor de banco de dados. (" + driver + ")";
    for (const auto& chamar : std::initializer_list<std::function<void()>>{
             [&] { cn.ConectarDbSQL(kSql); },
             [&] { cn.ExecutarSpSQL("CNC_CONS_SC", kSql, database::ChaveDosTestes::chave()); },
             [&] { cn.ExecutarCommandSQL("CNC_CONS_SC", kSql, database::ChaveDosTestes::chave()); },
             [&] { cn.ExecutarQuerySQL("SELECT 1", kSql, database::ChaveDosTestes::chave()); }}) {
        const AppError e = capturar(chamar);
        EXPECT_EQ(e.description, esperado);
        EXPECT_EQ(interrupcao::doDriver(e), driver);
        EXPECT_TRUE(e.conexaoPerdida());
    }
    rec->failOpen.clear();
    EXPECT_NO_THROW(cn.ExecutarSpSQL("CNC_CONS_SC", kSql, database::ChaveDosTestes::chave()));
}

// On a month/day/year workstation nothing reaches the database.
TEST_F(Textos, GuardaDoFormatoDeData) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    cConexaoSQL cn;
    AppError sp = capturar([&] { cn.ExecutarSpSQL("CNC_CONS_SC", kSql, database::ChaveDosTestes::chave()); });
    EXPECT_EQ(sp.number, errnum::kDatabaseError);
    EXPECT_EQ(sp.source, "ExecutarSQL");
    EXPECT_TRUE(sp.description.startsWith("Formato de data do sistema é inválido"));
    AppError cmd = capturar([&] { cn.ExecutarCommandSQL("CNC_CONS_SC", kSql, database::ChaveDosTestes::chave()); });
    EXPECT_EQ(cmd.number, 50000);
    AppError lote = capturar([&] { cn.ExecutarTransacaoSQL({"CNC_A 1", "CNC_B 2"}, kSql, database::ChaveDosTestes::chave()); });
    EXPECT_EQ(lote.number, errnum::kDatabaseError);
    EXPECT_EQ(lote.source, "ExecutarSQL");
    EXPECT_TRUE(enviados().isEmpty());
}

// RecordsAffected: Empty before any statement, the count of the last call, untouched by queries.
TEST_F(Textos, RegistrosAfetados) {
    rec->answer = [](const QString& t, const QList<QVariant>&) {
        odbc::ExecResult r;
        if (t.startsWith("SP_MUDA")) r.affected = 3;
        return r;
    };
    cConexaoSQL cn;
    EXPECT_FALSE(cn.RecordsAffected().isValid());
    cn.ExecutarSpSQL("SP_MUDA 1", kSql, database::ChaveDosTestes::chave());
    EXPECT_EQ(cn.RecordsAffected().toLongLong(), 3);
    cn.ExecutarQuerySQL("SELECT 1", kSql, database::ChaveDosTestes::chave());
    EXPECT_EQ(cn.RecordsAffected().toLongLong(), 3);
}

// Prepared calls: the prepared texts, one preparation per name, values typed by the declared parameters.
TEST_F(Textos, ChamadaPreparada) {
    rec->parameters = [](const QString& t) {
        QList<odbc::ParamInfo> p;
        if (t.contains("SP_CNC_ATU_STATUS_CONC")) p << odbc::ParamInfo{odbc::adInteger, 10, 0, 0};
        if (t.contains("SP_TIPOS"))
            p << odbc::ParamInfo{odbc::adChar, 2, 0, 0} << odbc::ParamInfo{odbc::adChar, 2, 0, 0}
              << odbc::ParamInfo{odbc::adVarChar, 2, 0, 0} << odbc::ParamInfo{odbc::adNumeric, 15, 15, 2}
              << odbc::ParamInfo{odbc::adNumeric, 15, 15, 2} << odbc::ParamInfo{odbc::adVarChar, 50, 0, 0}
              << odbc::ParamInfo{odbc::adDBTimeStamp, 19, 0, 0} << odbc::ParamInfo{odbc::adVarChar, 50, 0, 0};
        return p;
    };
    cConexaoSQL sql;
    sql.ExecutarSQL("SP_CNC_ATU_STATUS_CONC 15", kSql, database::ChaveDosTestes::chave());
    sql.ExecutarSQL("sp_cnc_atu_status_conc 16", kSql, database::ChaveDosTestes::chave());
    EXPECT_EQ(rec->texts(RecordedCall::Prepare), QStringList{"SP_CNC_ATU_STATUS_CONC  ?"});
    auto execs = rec->calls;
    QList<QVariant> ultimos;
    for (const auto& c : execs)
        if (c.kind == RecordedCall::ExecutePrepared) ultimos = c.values;
    EXPECT_EQ(ultimos, QList<QVariant>{qlonglong(16)});

    cConexaoSQL ora;
    ora.ExecutarSQL("SP_CNC_ATU_STATUS_CONC 15", kOra, database::ChaveDosTestes::chave());
    EXPECT_EQ(rec->texts(RecordedCall::Prepare).last(), "{CALL SP_CNC_ATU_STATUS_CONC(?)}");

    sql.ExecutarSQL("SP_TIPOS 'X', 'XYZ', 'XYZ', '1.5', '', 'O''Brien, Jr.', '05/03/2024 10:20:30', null", kSql, database::ChaveDosTestes::chave());
    const auto& v = rec->calls.last().values;
    ASSERT_EQ(v.size(), 8);
    EXPECT_EQ(v[0].toString(), "X ");
    EXPECT_EQ(v[1].toString(), "XY");
    EXPECT_EQ(v[2].toString(), "XY");
    EXPECT_DOUBLE_EQ(v[3].toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(v[4].toDouble(), 0.0);
    EXPECT_EQ(v[5].toString(), "O'Brien, Jr.");   // a comma and an apostrophe stay in the value
    EXPECT_EQ(v[6].toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    EXPECT_FALSE(v[7].isValid());

    // A whole-number parameter takes the leading number's whole part; one beyond 64 bits has no
    // value to send and is refused, never sent wrapped.
    sql.ExecutarSQL("SP_CNC_ATU_STATUS_CONC 1.5e2", kSql, database::ChaveDosTestes::chave());
    EXPECT_EQ(rec->calls.last().values, QList<QVariant>{qlonglong(150)});
    const AppError e = capturar([&] { sql.ExecutarSQL("SP_CNC_ATU_STATUS_CONC 99999999999999999999", kSql, database::ChaveDosTestes::chave()); });
    EXPECT_EQ(e.number, errnum::kOverflow);
}

// A date parameter of a prepared call reads its text as every reader of a day does: the short
// form, ISO with its "T", a two-digit year in the one window; a text that is no day is refused.
TEST_F(Textos, ChamadaPreparadaLeODiaComoTodos) {
    rec->parameters = [](const QString&) { return QList<odbc::ParamInfo>{odbc::ParamInfo{odbc::adDBTimeStamp, 19, 0, 0}}; };
    cConexaoSQL sql;
    const struct {
        const char* argumento;
        QDateTime valor;
    } casos[] = {{"'9/2/2024 7:05'", {{2024, 2, 9}, {7, 5}}},
                 {"'2024-02-09T10:30:15'", {{2024, 2, 9}, {10, 30, 15}}},
                 {"'15/03/31'", {{2031, 3, 15}, {0, 0}}}};
    for (const auto& c : casos) {
        sql.ExecutarSQL(QStringLiteral("SP_DIA %1").arg(c.argumento), kSql, database::ChaveDosTestes::chave());
        EXPECT_EQ(rec->calls.last().values.value(0).toDateTime(), c.valor) << c.argumento;
    }
    EXPECT_EQ(capturar([&] { sql.ExecutarSQL("SP_DIA '02/30/2024'", kSql, database::ChaveDosTestes::chave()); }).number,
              errnum::kTypeMismatch);
}

// A batch whose second text fails leaves the first undone and never runs the third.
TEST_F(Textos, LoteDesfeitoNaFalha) {
    rec->failOn.insert("SP_DOIS  2", {odbc::ProviderError{547, "23000", "conflito"}});
    cConexaoSQL cn;
    AppError e = capturar([&] { cn.ExecutarTransacaoSQL({"SP_UM 1", "SP_DOIS 2", "SP_TRES 3"}, kSql, database::ChaveDosTestes::chave()); });
    EXPECT_EQ(e.number, errnum::kDatabaseError);
    EXPECT_EQ(e.source, "cConexaoSQL.ExecutarTransacaoSQL");
    EXPECT_EQ(enviados(), (QStringList{"SP_UM  1", "SP_DOIS  2"}));
    EXPECT_EQ(rec->texts(RecordedCall::Rollback).size(), 1);
    EXPECT_FALSE(cn.StatusTransaction().toBool());
}

// A batch inside the caller's transaction neither commits nor rolls it back.
TEST_F(Textos, LoteDentroDaTransacaoDoChamador) {
    cConexaoSQL cn;
    cn.ConectarDbSQL(kSql);
    cn.BeginTransaction();
    cn.ExecutarTransacaoSQL({"SP_UM 1"}, kSql, database::ChaveDosTestes::chave());
    EXPECT_TRUE(cn.StatusTransaction().toBool());
    EXPECT_TRUE(rec->texts(RecordedCall::Commit).isEmpty());
    cn.CommitTransaction();
    EXPECT_FALSE(cn.StatusTransaction().toBool());
}

// A commit that fails leaves no transaction open: the batch is rolled back, the caller gets
// the translated error, and the next batch begins and commits a transaction of its own.
TEST_F(Textos, CommitQueFalhaDesfazOLote) {
    rec->failCommit = {odbc::ProviderError{1205, "40001", "deadlock"}};
    cConexaoSQL cn;
    AppError e = capturar([&] { cn.ExecutarTransacaoSQL({"SP_UM 1"}, kSql, database::ChaveDosTestes::chave()); });
    EXPECT_EQ(e.source, "cConexaoSQL.ExecutarTransacaoSQL");
    EXPECT_EQ(e.description, " 1205;deadlock");
    EXPECT_EQ(rec->texts(RecordedCall::Rollback).size(), 1);
    EXPECT_FALSE(cn.StatusTransaction().toBool());
    cn.ExecutarTransacaoSQL({"SP_DOIS 2"}, kSql, database::ChaveDosTestes::chave());
    EXPECT_EQ(rec->texts(RecordedCall::Begin).size(), 2);
    EXPECT_EQ(rec->texts(RecordedCall::Commit).size(), 2);
}

// A rollback that fails reaches the caller in place of the statement's error, and still ends the
// object's transaction: otherwise the next batch would join a transaction nobody commits and its
// writes would be lost. One that fails because the session is gone says so in plain words.
TEST_F(Textos, RollbackQueFalhaEncerraATransacao) {
    rec->failOn.insert("SP_DOIS  2", {odbc::ProviderError{547, "23000", "conflito"}});
    rec->failRollback = {odbc::ProviderError{10054, "08S01", "conexão perdida"}};
    cConexaoSQL cn;
    try {
        cn.ExecutarTransacaoSQL({"SP_UM 1", "SP_DOIS 2"}, kSql, database::ChaveDosTestes::chave());
        ADD_FAILURE() << "the batch should fail";
    } catch (const AppError& e) {
        // The failed rollback, as the program's own error with the provider's state.
        EXPECT_EQ(e.description, "A conexão com o banco de dados foi perdida e a operação não foi concluída: nada foi "
                                 "gravado. Tente de novo. (conexão perdida)");
        EXPECT_EQ(e.sqlState, "08S01");
        EXPECT_TRUE(e.conexaoPerdida());
    }
    EXPECT_FALSE(cn.StatusTransaction().toBool());
    rec->clear();
    cn.ExecutarTransacaoSQL({"SP_TRES 3"}, kSql, database::ChaveDosTestes::chave());
    EXPECT_EQ(rec->texts(RecordedCall::Begin).size(), 1);
    EXPECT_EQ(rec->texts(RecordedCall::Commit).size(), 1);
}

// A window's own unit of work: left without commit it rolls back, committed it does not, and
// inside the caller's transaction it does neither.
TEST_F(Textos, UnidadeDeTrabalho) {
    cConexaoSQL cn;
    {
        UnitOfWork tx(cn, kSql);
        cn.ExecutarSpSQL("SP_UM 1", kSql, database::ChaveDosTestes::chave());
    }
    EXPECT_EQ(rec->texts(RecordedCall::Rollback).size(), 1);
    EXPECT_FALSE(cn.StatusTransaction().toBool());
    {
        UnitOfWork tx(cn, kSql);
        cn.ExecutarSpSQL("SP_UM 1", kSql, database::ChaveDosTestes::chave());
        tx.commit();
    }
    EXPECT_EQ(rec->texts(RecordedCall::Commit).size(), 1);
    cn.BeginTransaction();
    {
        UnitOfWork tx(cn, kSql);
        EXPECT_FALSE(tx.owner());
    }
    EXPECT_TRUE(cn.StatusTransaction().toBool());
    EXPECT_EQ(rec->texts(RecordedCall::Begin).size(), 3);
    EXPECT_EQ(rec->texts(RecordedCall::Rollback).size(), 1);
    cn.RollbackTransaction();
}

// Log rows and calls on another base while a transaction is open never take the transaction's
// connection: every statement of the batch and its commit stay on the session that began it.
TEST_F(Textos, TransacaoFicaNaSuaConexao) {
    cConexaoSQL cn;
    {
        SessaoComLog sessao("Demo#" + kSql + "#VOZAZIVAV#" + kSql2 + "#", cn);
        cn.ConectarDbSQL(kSql2);
        cn.BeginTransaction();
        cn.ExecutarSpSQL("SP_UM 1", kSql2, database::ChaveDosTestes::chave());        // its log row goes to the data base
        cn.ExecutarSpSQL("CNC_CONS_SC", kSql, database::ChaveDosTestes::chave());     // another base, beside the transaction
        cn.ExecutarSpSQL("SP_DOIS 2", kSql2, database::ChaveDosTestes::chave());
        cn.CommitTransaction();
    }

    int sessaoDaTransacao = 0;
    for (const auto& c : rec->calls)
        if (c.kind == RecordedCall::Begin) sessaoDaTransacao = c.session;
    for (const auto& c : rec->calls) {
        if (c.text.startsWith("SP_UM") || c.text.startsWith("SP_DOIS") || c.kind == RecordedCall::Commit) {
            EXPECT_EQ(c.session, sessaoDaTransacao) << c.text.toStdString();
        }
        if (c.text.startsWith("CNC_CONS_SC") || c.text.startsWith("SP_LOG_ATIV_INC")) {
            EXPECT_NE(c.session, sessaoDaTransacao) << c.text.toStdString();
        }
    }
    EXPECT_EQ(rec->texts(RecordedCall::ExecutePrepared).filter("SP_LOG_ATIV_INC").size(), 3);
}

// Inside a transaction on the access-control base, the log row of a system whose data string
// is blank opens, on its connection of its own, what the data connection opens: the registry
// settings. Nothing is shown and the row is written.
TEST_F(Textos, LogAoLadoDaTransacaoPeloRegistro) {
    QList<ui::Message> vistas;
    ui::setMessageHandler([&](const ui::Message& m) { vistas << m; return int(ui::vbOK); });
    cConexaoSQL cn;   // reads the registry settings: set them after
    xdaSQL::gsNomeServer = "SRV01";
    xdaSQL::gsDatabase = "ZELDB";
    xdaSQL::gsParm01.clear();
    {
        SessaoComLog sessao("Demo##VOZAZIVAV#" + kSql2 + "#", cn);
        cn.ConectarDbSQL(kSql2);
        cn.BeginTransaction();
        cn.ExecutarSpSQL("SP_UM 1", kSql2, database::ChaveDosTestes::chave());
        cn.CommitTransaction();
    }

    EXPECT_TRUE(vistas.isEmpty());
    QMap<int, QString> aberturas;
    for (const auto& c : rec->calls)
        if (c.kind == RecordedCall::Open) aberturas[c.session] = c.text;
    int linhas = 0;
    for (const auto& c : rec->calls) {
        if (c.kind != RecordedCall::ExecutePrepared || !c.text.contains("SP_LOG_ATIV_INC")) continue;
        ++linhas;
        EXPECT_TRUE(aberturas[c.session].contains("Server=SRV01")) << aberturas[c.session].toStdString();
        EXPECT_TRUE(aberturas[c.session].contains("Database=ZELDB")) << aberturas[c.session].toStdString();
    }
    EXPECT_EQ(linhas, 1);
}

// A failing log insert tells the user once and is prepared again next time.
TEST_F(Textos, FalhaDoLogAvisaEPreparaDeNovo) {
    QList<ui::Message> vistas;
    ui::setMessageHandler([&](const ui::Message& m) { vistas << m; return int(ui::vbOK); });
    rec->failOn.insert("SP_LOG_ATIV_INC", {odbc::ProviderError{50000, "42000", "sem permissão"}});
    cConexaoSQL cn;
    cn.Executar_Insert_LogAtiv("ana", "600035", QString(3500, 'x'), "a=1; ", kSql, "", "", database::ChaveDosTestes::chave());
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_TRUE(vistas[0].text.startsWith("Erro(Executar_Insert_LogAtiv)::"));
    EXPECT_TRUE(vistas[0].text.endsWith("-sem permissão"));
    EXPECT_TRUE(vistas[0].title.isEmpty());
    rec->failOn.clear();
    cn.Executar_Insert_LogAtiv("ana", "600035", QString(3500, 'x'), "a=1; ", kSql, "", "", database::ChaveDosTestes::chave());
    EXPECT_EQ(rec->texts(RecordedCall::Prepare).size(), 2);
    EXPECT_EQ(rec->calls.last().values.at(2).toString().size(), 3000);
}

// The fields text of a logged row: trimmed values, empty for Null, never a password field.
TEST(LogAtividade, TextoDosCampos) {
    auto rs = makeRecordset({"Usu_Nome_Usuario", "Usu_Cargo", "Usu_Senha", "SenhaNova"}, {{"ANA ", QVariant(), "qsu3456789:;", "x"}});
    EXPECT_EQ(fnTextoCamposLog(&rs), "Usu_Nome_Usuario=ANA; Usu_Cargo=; ");
    odbc::Recordset fechado;
    EXPECT_EQ(fnTextoCamposLog(&fechado), "");
}

// The counter is read under an update lock in the form each kind takes, then moved on.
TEST_F(Textos, ContadorLidoSobBloqueio) {
    rec->answer = [](const QString& t, const QList<QVariant>&) {
        odbc::ExecResult r;
        if (t.contains("From  VKT_Controle_Contador"))
            r.recordset = makeRecordset({"Valor_Proximo_Contador", "Valor_Incremento_Contador"}, {{5, 2}});
        return r;
    };
    const QString leitura = " Select Valor_Proximo_Contador               ,Valor_Incremento_Contador       "
                            "From  VKT_Controle_Contador ";
    struct Caso { QString conn, texto; } casos[] = {
        {kSql, leitura + "WITH (UPDLOCK)  Where  UPPER(Nome_Tabela) = 'CNC_LOJA'"},
        {kOra, leitura + " Where  UPPER(Nome_Tabela) = 'CNC_LOJA' FOR UPDATE WAIT 1"},
    };
    for (const auto& c : casos) {
        cConexaoSQL cn;
        rec->clear();
        EXPECT_EQ(cn.AtualizarCtrlContador("cnc_loja", c.conn, database::ChaveDosTestes::chave()), 5);
        const QStringList textos = enviados();
        ASSERT_EQ(textos.size(), 2);
        EXPECT_EQ(textos[0], c.texto);
        EXPECT_TRUE(textos[1].contains("SET valor_proximo_contador =  7")) << textos[1].toStdString();
        EXPECT_EQ(rec->texts(RecordedCall::Commit).size(), 1);
    }
}

// Oracle's locked read gives up after its second with ORA-30006 (ORA-00054 for a NOWAIT): the
// window is told and the read sent again; Cancelar rolls back with nothing written. Any other
// error is the caller's at once, untold.
TEST_F(Textos, OracleTravadoDizEDesiste) {
    rec->answer = [](const QString& t, const QList<QVariant>&) {
        odbc::ExecResult r;
        if (t.contains("From  VKT_Controle_Contador"))
            r.recordset = makeRecordset({"Valor_Proximo_Contador", "Valor_Incremento_Contador"}, {{5, 2}});
        return r;
    };
    struct Caso {
        odbc::ProviderError erro;
        bool dito;
    } casos[] = {
        {{30006, "HY000", "ORA-30006: resource busy; acquire with WAIT timeout expired"}, true},
        {{54, "HY000", "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"}, true},
        {{60, "HY000", "ORA-00060: deadlock detected while waiting for resource"}, false},
    };
    for (const auto& c : casos) {
        for (const bool desiste : {false, true}) {
            SCOPED_TRACE(c.erro.description.toStdString() + (desiste ? " / Cancelar" : " / aguarda"));
            rec->clear();
            rec->failOn.insert("FOR UPDATE WAIT 1", {c.erro});
            QStringList ditas;
            espera::Assunto assunto("o contador de CNC_LOJA");
            espera::Ouvinte ouvinte([&](const QString& frase) {
                ditas << frase;
                rec->failOn.clear();   // the other user ends
                return !desiste;
            });
            cConexaoSQL cn;
            if (c.dito && !desiste) {
                EXPECT_EQ(cn.AtualizarCtrlContador("cnc_loja", kOra, database::ChaveDosTestes::chave()), 5);
                EXPECT_EQ(rec->texts(RecordedCall::Commit).size(), 1);
            } else {
                const AppError e = capturar([&] { cn.AtualizarCtrlContador("cnc_loja", kOra, database::ChaveDosTestes::chave()); });
                EXPECT_EQ(espera::desistiu(e), c.dito) << e.description.toStdString();
                EXPECT_TRUE(rec->texts(RecordedCall::Commit).isEmpty());
                EXPECT_FALSE(enviados().join('\n').contains("SET valor_proximo_contador"));
            }
            rec->failOn.clear();
            EXPECT_EQ(ditas.size(), c.dito ? 1 : 0);
            if (!ditas.isEmpty()) {
                EXPECT_EQ(ditas[0], "Outro usuário está gravando o contador de CNC_LOJA; aguardando que termine. "
                                    "Cancelar desiste sem gravar nada.");
            }
        }
    }
}
