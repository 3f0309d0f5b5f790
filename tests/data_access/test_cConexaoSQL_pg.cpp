// The connection object against the real stand-in server, through psqlODBC.
#include "support/ChaveDosTestes.h"
#include "data_access/CallText.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/xdaSQL.h"
#include "platform/ui/MsgBox.h"
#include "support/RelayCortavel.h"
#include "support/BaseDoTeste.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <functional>
#include <thread>
#include <gtest/gtest.h>

namespace {

class Postgres : public BaseDoTeste {
protected:
    static void SetUpTestSuite() {
        criarBase(R"(
            CREATE TABLE zel_teste (codigo char(2), nome varchar(40), valor numeric(15,2), dia date);
            GRANT ALL ON zel_teste TO zel_dados;
            GRANT SELECT ON zel_teste TO zel_acesso;
            CREATE FUNCTION zel_teste_linhas(p_qtd integer)
              RETURNS TABLE(Numero integer, Texto varchar, Dia date) LANGUAGE sql AS
              $$ SELECT g, 'linha ' || g, DATE '2024-03-01' + g FROM generate_series(1, p_qtd) g $$;
            CREATE FUNCTION zel_teste_grava(p_codigo char(2), p_nome varchar(40), p_valor numeric, p_dia date)
              RETURNS void LANGUAGE plpgsql AS
              $$ BEGIN INSERT INTO zel_teste VALUES (p_codigo, p_nome, p_valor, p_dia); END $$;
            CREATE FUNCTION zel_teste_recusa(p_motivo varchar) RETURNS void LANGUAGE plpgsql AS
              $$ BEGIN RAISE EXCEPTION '%', p_motivo; END $$;
        )");
    }
    void SetUp() override {
        BaseDoTeste::SetUp();
        db->exec("TRUNCATE zel_teste");
    }
    void TearDown() override { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    // A second connection ends every session of the test's role on the test's database.
    static void derrubar() { TestDb::endSessions(db->name()); }
    int linhas(cConexaoSQL& cn) {
        auto rs = cn.ExecutarQuerySQL("SELECT count(*) AS n FROM zel_teste", conn(), database::ChaveDosTestes::chave());
        return rs.value("n").toInt();
    }
};

}  // namespace

// A procedure call returns its rows, with column names found in any case and typed values.
TEST_F(Postgres, ChamadaDeProcedimentoDevolveLinhas) {
    cConexaoSQL cn;
    auto rs = cn.ExecutarSpSQL("zel_teste_linhas 3", conn(), database::ChaveDosTestes::chave());
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.value("NUMERO").toInt(), 1);
    EXPECT_EQ(rs.text("texto"), "linha 1");
    EXPECT_EQ(rs.value("Dia").toDate(), QDate(2024, 3, 2));
    auto q = cn.ExecutarQuerySQL("SELECT Numero FROM zel_teste_linhas(5) WHERE Numero > 3", conn(), database::ChaveDosTestes::chave());
    EXPECT_EQ(q.recordCount(), 2);
}

// Typed parameters: a fixed-length text padded, a value with a comma and an apostrophe stored whole.
TEST_F(Postgres, ChamadaPreparadaComTipos) {
    cConexaoSQL cn;
    cn.ExecutarSQL("zel_teste_grava 'X', 'O''Brien, Jr.', '1234.5', '05/03/2024'", conn(), database::ChaveDosTestes::chave());
    cn.ExecutarSQL("zel_teste_grava 'AB', NULL, '2', '06/03/2024'", conn(), database::ChaveDosTestes::chave());
    auto rs = cn.ExecutarQuerySQL("SELECT codigo, nome, valor, dia FROM zel_teste ORDER BY dia", conn(), database::ChaveDosTestes::chave());
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text("codigo"), "X ");
    EXPECT_EQ(rs.text("nome"), "O'Brien, Jr.");
    EXPECT_DOUBLE_EQ(rs.value("valor").toDouble(), 1234.5);
    EXPECT_EQ(rs.value("dia").toDate(), QDate(2024, 3, 5));
    rs.moveNext();
    EXPECT_TRUE(rs.isNull("nome"));
}

// A batch whose second statement fails leaves nothing behind.
TEST_F(Postgres, LoteQueFalhaNaoDeixaNada) {
    cConexaoSQL cn;
    try {
        cn.ExecutarTransacaoSQL({"zel_teste_grava 'A', 'um', 1, '01/03/2024'",
                                 "zel_teste_recusa 'Registro não pode ser gravado.'",
                                 "zel_teste_grava 'C', 'três', 3, '03/03/2024'"}, conn(), database::ChaveDosTestes::chave());
        FAIL() << "the batch should fail";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, errnum::kDatabaseError);
        EXPECT_EQ(e.source, "cConexaoSQL.ExecutarTransacaoSQL");
        EXPECT_EQ(e.description, "Registro não pode ser gravado.");
    }
    EXPECT_EQ(linhas(cn), 0);
    cn.ExecutarTransacaoSQL({"zel_teste_grava 'A', 'um', 1, '01/03/2024'",
                             "zel_teste_grava 'B', 'dois', 2, '02/03/2024'"}, conn(), database::ChaveDosTestes::chave());
    EXPECT_EQ(linhas(cn), 2);
}

// A window's writes as one unit on the real server, their texts from the call builder: left by
// an error nothing stays; committed, both rows stay with the values as typed.
TEST_F(Postgres, UnidadeDeTrabalhoComTextosDoConstrutor) {
    using database::Arg;
    cConexaoSQL cn;
    auto grava = [&](const char* codigo, const QString& nome, qint64 valor) {
        cn.ExecutarSpSQL(database::callText("zel_teste_grava", {Arg::text(codigo), Arg::text(nome), Arg::number(valor),
                                                                Arg::date(QDate(2024, 3, 1))}),
                         conn(), database::ChaveDosTestes::chave());
    };
    try {
        UnitOfWork tx(cn, conn());
        grava("A", "d'Ávila", 1);
        throw std::runtime_error("a failure between the two writes");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(linhas(cn), 0);
    {
        UnitOfWork tx(cn, conn());
        grava("A", "d'Ávila", 1);
        grava("B", "dois", 2);
        tx.commit();
    }
    EXPECT_EQ(linhas(cn), 2);
    auto rs = cn.ExecutarQuerySQL("SELECT nome, dia FROM zel_teste WHERE codigo = 'A'", conn(), database::ChaveDosTestes::chave());
    EXPECT_EQ(rs.text("nome"), "d'Ávila");
    EXPECT_EQ(rs.value("dia").toDate(), QDate(2024, 3, 1));
}

// A procedure's own refusal reaches the caller as the system's number with its text alone.
TEST_F(Postgres, RecusaDoProcedimento) {
    cConexaoSQL cn;
    try {
        cn.ExecutarSpSQL("zel_teste_recusa 'Data_Hora_Altr diverge: registro alterado por outro usuário.'", conn(), database::ChaveDosTestes::chave());
        FAIL();
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, -2147171504);
        EXPECT_EQ(e.source, "cConexaoSQL.ExecutarSpSQL");
        EXPECT_EQ(e.description, "Data_Hora_Altr diverge: registro alterado por outro usuário.");
    }
    // Any other server error carries its number before the text.
    try {
        cn.ExecutarQuerySQL("SELECT * FROM tabela_que_nao_existe", conn(), database::ChaveDosTestes::chave());
        FAIL();
    } catch (const AppError& e) {
        EXPECT_EQ(e.source, "cConexaoSQL.ExecutarQuerySQL");
        EXPECT_TRUE(e.description.contains(";")) << e.description.toStdString();
        EXPECT_TRUE(e.description.contains("tabela_que_nao_existe"));
    }
}

// Under month/day/year settings nothing is run.
TEST_F(Postgres, GuardaDoFormatoDeDataRecusa) {
    cConexaoSQL cn;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_THROW(cn.ExecutarSpSQL("zel_teste_grava 'A', 'um', 1, '01/03/2024'", conn(), database::ChaveDosTestes::chave()), AppError);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(linhas(cn), 0);
}

// The error log and the daily command log are written in the program folder.
TEST_F(Postgres, LogsLocais) {
    cConexaoSQL cn;
    const QString comLog = conn() + "STARTLOG=S;";
    cn.ExecutarSpSQL("zel_teste_linhas 1", comLog, database::ChaveDosTestes::chave());
    EXPECT_THROW(cn.ExecutarSpSQL("zel_teste_recusa 'não'", comLog, database::ChaveDosTestes::chave()), AppError);
    xdaSQL::gbStartLog = false;
    const QStringList logs = QDir(pasta.path()).entryList({"*.log"});
    ASSERT_EQ(logs.size(), 1);
    QFile f(pasta.filePath(logs.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texto.contains("Alias: zel_teste_linhas; Comando: zel_teste_linhas  1; ")) << texto.toStdString();
    QFile err(pasta.filePath("duRid.err"));
    ASSERT_TRUE(err.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(err.readAll()).contains("Nome Logico: zel_teste_recusa"));
}

// A session the server ended while it was idle (a restart ends every one) costs the user
// nothing: each route's next statement, a transaction's beginning and the activity-log row run
// on a new session, silently, once.
TEST_F(Postgres, ConexaoDerrubadaEAbertaDeNovo) {
    cConexaoSQL cn;
    cn.ExecutarSpSQL("zel_teste_linhas 1", conn(), database::ChaveDosTestes::chave());
    derrubar();
    EXPECT_EQ(cn.ExecutarSpSQL("zel_teste_linhas 2", conn(), database::ChaveDosTestes::chave()).recordCount(), 2);
    derrubar();
    cn.ExecutarSQL("zel_teste_grava 'A', 'um', 1, '01/03/2024'", conn(), database::ChaveDosTestes::chave());
    derrubar();
    cn.ExecutarSQL("zel_teste_grava 'B', 'dois', 2, '02/03/2024'", conn(), database::ChaveDosTestes::chave());   // the prepared command again
    derrubar();
    EXPECT_EQ(linhas(cn), 2);
    derrubar();
    {
        UnitOfWork tx(cn, conn());
        cn.ExecutarSpSQL("zel_teste_grava 'C', 'tres', 3, '03/03/2024'", conn(), database::ChaveDosTestes::chave());
        tx.commit();
    }
    EXPECT_EQ(linhas(cn), 3);
    derrubar();
    QStringList caixas;
    ui::setMessageHandler([&](const ui::Message& m) { caixas << m.text; return int(ui::vbOK); });
    cn.Executar_Insert_LogAtiv("ana", "600035", "depois da queda", "a=1; ", conn(), "", "", database::ChaveDosTestes::chave());
    ui::setMessageHandler(nullptr);
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join('|').toStdString();
    EXPECT_EQ(cn.ExecutarQuerySQL("SELECT count(*) AS n FROM CNC_LOG_ATIVIDADE WHERE Auditoria_Ativ = 'depois da queda'",
                                  conn(), database::ChaveDosTestes::chave()).value("n").toInt(), 1);
}

// Log rows sent without waiting (the grant checks of a login): every row is in the table once
// the scope ends, as another session sees it, and a row the procedure refuses is told once, in
// the words of a row that waited, while the rows after it are written all the same.
TEST_F(Postgres, LogSemEsperaGravaCadaLinhaEAvisaAFalha) {
    const QString outra = db->connectionString("zel_acesso");
    cConexaoSQL cn;
    QStringList caixas;
    ui::setMessageHandler([&](const ui::Message& m) { caixas << m.text; return int(ui::vbOK); });
    {
        cConexaoSQL::LogSemEspera semEspera(cn);
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(cn.ExecutarQuerySQL("SELECT 1 AS n", outra, database::ChaveDosTestes::chave()).value("n").toInt(), 1);
            // A statement on the rows' own session comes after the answer of the row before it.
            if (i == 12) {
                EXPECT_EQ(cn.ExecutarQuerySQL("SELECT count(*) AS n FROM CNC_LOG_ATIVIDADE "
                                              "WHERE Auditoria_Ativ LIKE 'sem espera %'", conn(), database::ChaveDosTestes::chave()).value("n").toInt(), 11);
            }
            // The option code is not a number: the procedure refuses the eighth row.
            cn.Executar_Insert_LogAtiv("ana", i == 7 ? "sete" : "600035", "sem espera " + QString::number(i), "a=1; ",
                                       conn(), "", "", database::ChaveDosTestes::chave());
        }
    }
    ui::setMessageHandler(nullptr);
    ASSERT_EQ(caixas.size(), 1) << caixas.join('|').toStdString();
    EXPECT_TRUE(caixas[0].startsWith("Erro(Executar_Insert_LogAtiv)::-2147217900-")) << caixas[0].toStdString();
    odbc::Connection olho{database::ChaveDosTestes::conexao()};
    olho.open(conn());
    const auto rs = olho.execute("SELECT count(*) AS n, count(DISTINCT Auditoria_Ativ) AS d FROM CNC_LOG_ATIVIDADE "
                                 "WHERE Auditoria_Ativ LIKE 'sem espera %'");
    EXPECT_EQ(rs.value("n").toInt(), 19);
    EXPECT_EQ(rs.value("d").toInt(), 19);
}

// One session per base, kept: statements alternating between two bases, and objects made for one
// statement each and let go (as a method that builds its own does), open one session per base in
// all, by the server's count. A transaction keeps its session: a read naming the other base
// meanwhile runs beside it and does not see what it has not committed.
TEST_F(Postgres, UmaSessaoPorBaseMantida) {
    const QString outra = db->connectionString("zel_acesso");
    const qint64 antes = TestDb::sessionsEstablished(db->name());
    const auto naOutra = [&](cConexaoSQL& c) {
        return c.ExecutarQuerySQL("SELECT count(*) AS n FROM zel_teste", outra, database::ChaveDosTestes::chave()).value("n").toInt();
    };
    {
        cConexaoSQL cn;
        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(cn.ExecutarSpSQL("zel_teste_linhas 1", conn(), database::ChaveDosTestes::chave()).recordCount(), 1);
            EXPECT_EQ(naOutra(cn), 0);
        }
        UnitOfWork tx(cn, conn());
        cn.ExecutarSpSQL("zel_teste_grava 'T', 'na transação', 1, '01/03/2024'", conn(), database::ChaveDosTestes::chave());
        EXPECT_EQ(naOutra(cn), 0);
        EXPECT_EQ(linhas(cn), 1);
        tx.commit();
        EXPECT_EQ(naOutra(cn), 1);
    }
    for (int i = 0; i < 20; ++i) {
        cConexaoSQL propria;
        EXPECT_EQ(i % 2 ? linhas(propria) : naOutra(propria), 1);
    }
    EXPECT_EQ(TestDb::sessionsEstablished(db->name()) - antes, 2);
}

// A call's template is looked up once per connection string and kept for the run: an object
// built for one method (the grant checks build one per call) does not ask CRM_TEMPLATES again
// for an alias an earlier object of the same string resolved. The row changed afterwards shows
// it: later objects still run what the first one read.
TEST_F(Postgres, ModeloLidoUmaVezPorConexao) {
    db->exec("CREATE OR REPLACE FUNCTION zel_teste_modelo_um() RETURNS TABLE(n integer) LANGUAGE sql AS $$ SELECT 1 $$;"
             "CREATE OR REPLACE FUNCTION zel_teste_modelo_dois() RETURNS TABLE(n integer) LANGUAGE sql AS $$ SELECT 2 $$;"
             "DELETE FROM crm_templates WHERE alias = 'ZEL_TESTE_MODELO';"
             "INSERT INTO crm_templates (alias, banco, versao, nome_fisico) "
             "VALUES ('ZEL_TESTE_MODELO', 'POSTGRES', '0.00', 'zel_teste_modelo_um')");
    const auto resultado = [&] {
        cConexaoSQL c;
        return c.ExecutarSpSQL("ZEL_TESTE_MODELO", conn(), database::ChaveDosTestes::chave()).value("n").toInt();
    };
    EXPECT_EQ(resultado(), 1);
    db->exec("UPDATE crm_templates SET nome_fisico = 'zel_teste_modelo_dois' WHERE alias = 'ZEL_TESTE_MODELO'");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(resultado(), 1) << "object " << i + 2;
    // Another connection string asks for its own.
    cConexaoSQL c;
    EXPECT_EQ(c.ExecutarSpSQL("ZEL_TESTE_MODELO", db->connectionString("zel_acesso"), database::ChaveDosTestes::chave()).value("n").toInt(), 2);
}

// A session cut without a word from the server (the network failed, the server vanished): the
// client learns it only when its next statement goes out. That statement never ran: on either
// path it runs once more on a new session, silently, on each route.
TEST_F(Postgres, SessaoCortadaSemAvisoAbertaDeNovo) {
    const QString porta = qEnvironmentVariable("CONCIL_PG_PORT");
    RelayCortavel relay(qEnvironmentVariable("CONCIL_PG_HOST"), porta.toInt());
    QString via = conn();
    ASSERT_TRUE(via.contains("," + porta + ";"));
    via.replace("," + porta + ";", "," + QString::number(relay.porta()) + ";");
    cConexaoSQL cn;
    EXPECT_EQ(cn.ExecutarSpSQL("zel_teste_linhas 1", via, database::ChaveDosTestes::chave()).recordCount(), 1);
    relay.cortar();
    EXPECT_EQ(cn.ExecutarSpSQL("zel_teste_linhas 2", via, database::ChaveDosTestes::chave()).recordCount(), 2);
    relay.cortar();
    cn.ExecutarSQL("zel_teste_grava 'A', 'um', 1, '01/03/2024'", via, database::ChaveDosTestes::chave());
    relay.cortar();
    cn.ExecutarSQL("zel_teste_grava 'B', 'dois', 2, '02/03/2024'", via, database::ChaveDosTestes::chave());   // the prepared command again
    relay.cortar();
    EXPECT_EQ(cn.ExecutarQuerySQL("SELECT count(*) AS n FROM zel_teste", via, database::ChaveDosTestes::chave()).value("n").toInt(), 2);
}

// A session ended inside a transaction: every call of the object that reaches the dead session
// (a statement, the commit, the rollback) raises the program's own error with the provider's
// SQLSTATE and text, never the driver's error type; the object then works on a new session.
TEST_F(Postgres, SessaoPerdidaDaErroDoPrograma) {
    cConexaoSQL cn;
    const auto deveSerDoPrograma = [](const std::function<void()>& f, const char* passo) {
        try {
            f();
            ADD_FAILURE() << passo << ": no error";
        } catch (const AppError& e) {
            EXPECT_TRUE(e.conexaoPerdida()) << passo << ": " << e.sqlState.toStdString() << " " << e.what();
            EXPECT_FALSE(e.description.isEmpty()) << passo;
        } catch (const std::exception& e) {
            ADD_FAILURE() << passo << ": not the program's error: " << e.what();
        }
    };
    cn.ConectarDbSQL(conn());
    cn.BeginTransaction();
    cn.ExecutarSQL("zel_teste_grava 'A', 'um', 1, '01/03/2024'", conn(), database::ChaveDosTestes::chave());
    derrubar();
    deveSerDoPrograma([&] { cn.ExecutarSpSQL("zel_teste_grava 'B', 'dois', 2, '02/03/2024'", conn(), database::ChaveDosTestes::chave()); }, "statement");
    deveSerDoPrograma([&] { cn.CommitTransaction(); }, "commit");
    EXPECT_FALSE(cn.StatusTransaction().toBool());

    {
        UnitOfWork tx(cn, conn());
        cn.ExecutarSQL("zel_teste_grava 'C', 'tres', 3, '03/03/2024'", conn(), database::ChaveDosTestes::chave());
        derrubar();
        deveSerDoPrograma([&] { tx.rollback(); }, "rollback");
    }
    EXPECT_FALSE(cn.StatusTransaction().toBool());
    EXPECT_EQ(linhas(cn), 0);
}

// Texts reach the server as typed or are refused before anything is sent: a NUL and half of a
// surrogate pair are refused on the literal and the prepared route and in the log row, with a
// message that says what and where; a whole pair (an emoji) goes through; only the bare word
// NULL is a Null on the prepared route, 'NULL' between quotes is the text.
TEST_F(Postgres, TextosComoDigitadosOuRecusados) {
    cConexaoSQL cn;
    const QString nul = QString("a") + QChar(0) + "b";
    const QString meio = QString("a") + QChar(0xD83D) + "b";
    const QString emoji = QString("a") + QChar(0xD83D) + QChar(0xDE00) + "b";
    for (const QString& t : {nul, meio}) {
        const QString texto = "zel_teste_grava 'X', '" + t + "', 1, '01/03/2024'";
        for (int rota = 0; rota < 3; ++rota) {
            try {
                if (rota == 0) cn.ExecutarSpSQL(texto, conn(), database::ChaveDosTestes::chave());
                if (rota == 1) cn.ExecutarSQL(texto, conn(), database::ChaveDosTestes::chave());
                if (rota == 2) cn.ExecutarQuerySQL("SELECT '" + t + "' AS t", conn(), database::ChaveDosTestes::chave());
                ADD_FAILURE() << "route " << rota << ": sent";
            } catch (const AppError& e) {
                EXPECT_TRUE(e.description.contains(rota == 2 ? "na posição 10" : "na posição 24"))
                    << e.description.toStdString();
                EXPECT_TRUE(e.description.contains(t == nul ? "caractere nulo" : "U+D83D")) << e.description.toStdString();
            }
        }
    }
    EXPECT_EQ(linhas(cn), 0);
    QStringList caixas;
    ui::setMessageHandler([&](const ui::Message& m) { caixas << m.text; return int(ui::vbOK); });
    cn.Executar_Insert_LogAtiv("ana", "600035", "log " + nul, "", conn(), "", "", database::ChaveDosTestes::chave());
    ui::setMessageHandler(nullptr);
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].contains("caractere nulo")) << caixas[0].toStdString();
    EXPECT_EQ(cn.ExecutarQuerySQL("SELECT count(*) AS n FROM CNC_LOG_ATIVIDADE WHERE Auditoria_Ativ LIKE 'log %'", conn(), database::ChaveDosTestes::chave())
                  .value("n").toInt(), 0);

    cn.ExecutarSpSQL("zel_teste_grava 'E', '" + emoji + "', 1, '01/03/2024'", conn(), database::ChaveDosTestes::chave());
    cn.ExecutarSQL("zel_teste_grava 'F', '" + emoji + "', 2, '02/03/2024'", conn(), database::ChaveDosTestes::chave());
    cn.ExecutarSQL("zel_teste_grava 'Q', 'NULL', 3, '03/03/2024'", conn(), database::ChaveDosTestes::chave());
    cn.ExecutarSQL("zel_teste_grava 'N', NULL, 4, '04/03/2024'", conn(), database::ChaveDosTestes::chave());
    auto rs = cn.ExecutarQuerySQL("SELECT codigo, coalesce(nome, '<nulo>') AS nome FROM zel_teste ORDER BY dia", conn(), database::ChaveDosTestes::chave());
    QStringList lidos;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) lidos << rs.text("codigo").trimmed() + "=" + rs.text("nome");
    EXPECT_EQ(lidos, QStringList({"E=" + emoji, "F=" + emoji, "Q=NULL", "N=<nulo>"}));
}

// A statement word inside a quoted argument does not keep a call from being sent as a call.
TEST_F(Postgres, PalavraDeComandoDentroDeUmValor) {
    cConexaoSQL cn;
    cn.ExecutarSpSQL("zel_teste_grava 'U', 'Update report; select 1', 1, '01/03/2024'", conn(), database::ChaveDosTestes::chave());
    cn.ExecutarSQL("zel_teste_grava 'D', 'delete me', 2, '02/03/2024'", conn(), database::ChaveDosTestes::chave());
    EXPECT_EQ(linhas(cn), 2);
}

// Values longer than the fetch buffers arrive whole, in every row of a block, with accents intact.
TEST_F(Postgres, TextosLongosChegamInteiros) {
    cConexaoSQL cn;
    auto rs = cn.ExecutarQuerySQL("SELECT g AS n, repeat('ação ', 1000 + g) AS longo, "
                                  "CAST(repeat('y', 300) AS varchar(300)) AS medio "
                                  "FROM generate_series(1, 600) g ORDER BY g", conn(), database::ChaveDosTestes::chave());
    ASSERT_EQ(rs.recordCount(), 600);
    rs.setAbsolutePosition(600);
    EXPECT_EQ(rs.text("longo").size(), 5 * 1600);
    EXPECT_TRUE(rs.text("longo").startsWith("ação ação"));
    EXPECT_EQ(rs.text("medio"), QString(300, 'y'));
}

// Two sessions take a number from one counter at once: the second waits until the first
// commits and then gets the next number, never the same one. No window takes a number, so the
// stand-in's data login may not write the counters: this copy lets it.
TEST_F(Postgres, ContadorLidoSobBloqueio) {
    db->exec("GRANT UPDATE ON VKT_Controle_Contador TO zel_dados;"
             "DELETE FROM VKT_Controle_Contador WHERE Nome_Tabela = 'ZEL_TESTE';"
             "INSERT INTO VKT_Controle_Contador VALUES ('ZEL_TESTE', 7, 3);");
    cConexaoSQL primeira, segunda, olho;
    primeira.ConectarDbSQL(conn());
    primeira.BeginTransaction();
    EXPECT_EQ(primeira.AtualizarCtrlContador("zel_teste", conn(), database::ChaveDosTestes::chave()), 7);

    std::atomic<int> numero{-1};
    std::thread outra([&] {
        try {
            numero = segunda.AtualizarCtrlContador("zel_teste", conn(), database::ChaveDosTestes::chave());
        } catch (const AppError&) {
            numero = -2;
        }
    });
    // Until the server shows the second session waiting on the lock (a minute at most: a loaded
    // machine may take long to start the thread).
    bool esperando = false;
    QElapsedTimer prazo;
    prazo.start();
    while (!esperando && prazo.elapsed() < 60000) {
        auto rs = olho.ExecutarQuerySQL("SELECT count(*) AS n FROM pg_stat_activity "
                                        "WHERE datname = current_database() AND wait_event_type = 'Lock'", conn(), database::ChaveDosTestes::chave());
        esperando = rs.value("n").toInt() > 0;
        if (!esperando) QThread::msleep(50);
    }
    EXPECT_TRUE(esperando) << "the second session did not wait for the first";
    EXPECT_EQ(numero.load(), -1);
    primeira.CommitTransaction();
    outra.join();
    EXPECT_EQ(numero.load(), 10);
    auto rs = olho.ExecutarQuerySQL("SELECT Valor_Proximo_Contador AS v FROM VKT_Controle_Contador "
                                    "WHERE Nome_Tabela = 'ZEL_TESTE'", conn(), database::ChaveDosTestes::chave());
    EXPECT_EQ(rs.value("v").toInt(), 13);
}

// The open-menu list arrives "#"-joined and fills a quoted placeholder of the stand-in's
// template: lists of two, three and four entries reach the function whole.
TEST_F(Postgres, ListaComCerquilhaPeloModelo) {
    cConexaoSQL cn;
    auto par = cn.ExecutarQuerySQL(
        "SELECT o.Opcao_Menu_Pai AS pai, g.Codigo_Perfil AS perfil FROM opcao_menu o "
        "JOIN crm_opcao_menu_perfil g ON g.Cod_Opcao_Menu = o.Cod_Opcao_Menu "
        "WHERE o.Opcao_Menu_Pai IS NOT NULL ORDER BY 1, 2 LIMIT 1", conn(), database::ChaveDosTestes::chave());
    ASSERT_FALSE(par.isEOF());
    const QString pai = par.text("pai"), perfil = par.text("perfil");
    for (const QString& lista : {pai + "#7", "5#" + pai + "#7", "5#6#7#" + pai}) {
        auto direto = cn.ExecutarQuerySQL("SELECT count(*) AS n FROM KDW_SUPORTE_OPCAO_MENU_CONS_NIVEL(" + pai +
                                          ", " + perfil + ", '" + lista + "')", conn(), database::ChaveDosTestes::chave());
        ASSERT_GT(direto.value("n").toInt(), 0);
        auto rs = cn.ExecutarSpSQL("KDW_SUPORTE_OPCAO_MENU_CONS_NIVEL " + pai + ", " + perfil + ", " + lista, conn(), database::ChaveDosTestes::chave());
        EXPECT_EQ(rs.recordCount(), direto.value("n").toInt()) << lista.toStdString();
    }
}
