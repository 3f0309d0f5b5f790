#include "support/Checkout.h"
#include "support/ConsultaGravada.h"
#include "support/ChaveDosTestes.h"
#include "support/SemSobreposicao.h"
#include "platform/core/Amount.h"
#include "platform/report/Errors.h"
#include "platform/report/Format.h"
#include "platform/report/Ligacoes.h"
#include "platform/report/ReportEngine.h"
#include "support/TestDb.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <numeric>
#include <QRegularExpression>

using namespace report;

namespace {

QString examples() {
    return pastaDoCheckout() + "/Relatorios/examples";
}

// Rows held in memory; remembers what it was asked to run.
struct MemorySource : DataSource {
    DataTable table;
    QStringList sql;
    QList<QList<QVariant>> values;
    DataTable fetch(const QString& s, const QList<QVariant>& v) override {
        sql << s;
        values << v;
        return table;
    }
};

std::shared_ptr<MemorySource> salesRows() {
    auto m = std::make_shared<MemorySource>();
    m->table.columns = {"Adm_Codigo_Admin", "Loj_Numero_Loja", "Conc_Data_Transacao", "Conc_NSU_Admin", "CSint_Valor_Loja"};
    auto row = [&](const char* adm, int loja, int day, const char* nsu, double v) {
        m->table.rows << QVector<QVariant>{QString(adm), loja, QDate(2024, 3, day), QString(nsu), v};
    };
    // Out of order on purpose: the engine sorts by the group keys, then by the template's sort.
    row("02", 7, 3, "N5", 10.10);
    row("01", 2, 2, "N2", 1000.00);
    row("01", 1, 9, "N3", 0.45);
    row("01", 1, 1, "N1", 1234.56);
    row("02", 7, 1, "N4", 5000.00);
    return m;
}

struct Captured {
    std::shared_ptr<const Document> doc;
    bool maximized = false;
    int shown = 0;
};

class ReportEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        setPreviewHandler([this](std::shared_ptr<const Document> d, bool m) {
            seen.doc = std::move(d);
            seen.maximized = m;
            ++seen.shown;
        });
    }
    void TearDown() override {
        setPreviewHandler(nullptr);
        setEngineFactory(nullptr);
        Ligacao<Ligacoes>::ligar({});
    }
    // Runs the error path and returns the error raised (number 0 when none).
    static AppError failure(const std::function<void()>& f) {
        try { f(); } catch (const AppError& e) { return e; }
        return AppError();
    }
    Captured seen;
};

QStringList allPages(const Document& d) {
    QStringList out;
    for (int i = 0; i < d.pageCount(); ++i) out << d.pageText(i);
    return out;
}

}  // namespace

// The recording engine keeps every operation in order with position and text, and a later
// text at one position is still two operations in the log (the real engine keeps the last).
TEST_F(ReportEngineTest, RecordingEngineKeepsOperationsInOrder) {
    auto log = std::make_shared<QList<Operation>>();
    setEngineFactory([log] { return std::make_unique<RecordingEngine>(log); });
    auto e = createEngine();
    e->reset();
    e->setWindowTitle("Vendas");
    e->setReportFileName("\\Relatorios\\REL_CR_X_PG.rpt");
    e->setParameterField(1, "DATA_FINAL;12/12/2080 ;true");
    e->setParameterField(0, "@LOJA;-1;true");
    e->setFormula(0, "sistema = 'ZEL'");
    e->setSelectionFormula("{V.A} = 1");
    e->setSqlQuery(ConsultaGravada("SELECT 1"));
    e->setWindowState(WindowState::Maximized);
    e->setConnect("DSN=x;UID=u;PWD=p");
    e->run();
    const QList<Operation> expected = {
        {"reset", -1, ""}, {"windowTitle", -1, "Vendas"}, {"reportFileName", -1, "\\Relatorios\\REL_CR_X_PG.rpt"},
        {"parameter", 1, "DATA_FINAL;12/12/2080 ;true"}, {"parameter", 0, "@LOJA;-1;true"},
        {"formula", 0, "sistema = 'ZEL'"}, {"selection", -1, "{V.A} = 1"}, {"sqlQuery", -1, "SELECT 1"},
        {"windowState", -1, "maximized"}, {"connect", -1, "DSN=x;UID=u;PWD=p"}, {"run", -1, ""}};
    EXPECT_EQ(*log, expected);
    EXPECT_EQ(seen.shown, 0);   // nothing passed on without a next engine
}

// Parameter texts as the forms write them: prefix "@" or none, a blank before ";true", an
// apostrophe in a label, the Oracle cursor; all reach the procedure typed, in declared order.
TEST_F(ReportEngineTest, ParameterTextsBindTypedValuesInDeclaredOrder) {
    auto rows = salesRows();
    ReportEngine e;
    e.useDataSource(rows);
    e.setReportFileName(examples() + "\\EXEMPLO_VENDAS_LOJA_PG.rpt");
    e.setParameterField(0, "@ADMINISTRADORA;01;true");
    e.setParameterField(1, "DATA_FINAL;12/12/2080 ;true");
    e.setParameterField(2, "data_inicial;01/03/2024;true");
    e.setParameterField(3, "@NOME_ADMIN;D'Ávila ;true");
    e.setParameterField(4, "CR_CURSOR;NULL;true");
    e.setParameterField(2, "@DATA_INICIAL;02/03/2024;true");   // the later text at a position wins
    e.setFormula(0, "sistema = 'D'Ávila'");
    e.run();
    ASSERT_EQ(rows->sql.size(), 1);
    EXPECT_EQ(rows->sql[0], "SELECT * FROM rel_exemplo_vendas(?, ?, ?)");
    EXPECT_EQ(rows->values[0], (QList<QVariant>{QString("01"), QDate(2024, 3, 2), QDate(2080, 12, 12)}));
    const QStringList first = seen.doc->pageText(0).split('\n');
    EXPECT_EQ(first[0], "D'Ávila");
    EXPECT_EQ(first[2], "Administradora: D'Ávila ");   // labels print as given
    EXPECT_EQ(first[3], "Período: 02/03/2024 a 12/12/2080");
}

// Each mistake in what the form hands over stops the run with its own number and a message
// that names the culprit, before any SQL is sent.
TEST_F(ReportEngineTest, RefusedSettingsRaiseTheirErrors) {
    struct Bad { std::function<void(ReportEngine&)> set; qint32 number; const char* mentions; };
    const QString tpl = examples() + "/EXEMPLO_VENDAS_LOJA_PG.rpt";
    const Bad cases[] = {
        {[](ReportEngine& e) { e.setParameterField(0, "@LOJA_INEXISTENTE;1;true"); }, kUnknownParameter, "LOJA_INEXISTENTE"},
        {[](ReportEngine& e) { e.setParameterField(0, "DATA_INICIAL;31/02/2024;true"); }, kBadValue, "DATA_INICIAL"},
        {[](ReportEngine& e) { e.setFormula(0, "naoExiste = 5"); }, kUnknownFormula, "naoExiste"},
        {[](ReportEngine& e) { e.setSelectionFormula("{rel_exemplo_vendas.Loj_Numero_Loja} IN [1, "); }, kSelectionRefused, "coluna"},
        {[](ReportEngine& e) { e.setSelectionFormula("{outra_tabela.Loj_Numero_Loja} = 1"); }, kSelectionRefused, "outra_tabela"},
        {[](ReportEngine& e) { e.setSqlQuery(ConsultaGravada("SELECT 1; DELETE FROM cnc_loja")); }, kQueryRefused, "SELECT"},
        {[](ReportEngine& e) { e.setSqlQuery(ConsultaGravada("DELETE FROM cnc_loja")); }, kQueryRefused, "SELECT"},
        {[](ReportEngine& e) { e.setReportFileName("/nao/existe/REL_CR_NADA_PG.rpt"); }, kTemplateMissing, "REL_CR_NADA_PG.rpt"},
        {[](ReportEngine& e) { e.setReportFileName(""); }, kNoTemplate, ""},
    };
    for (const Bad& b : cases) {
        auto rows = salesRows();
        ReportEngine e;
        e.useDataSource(rows);
        e.setReportFileName(tpl);
        b.set(e);
        const AppError err = failure([&] { e.run(); });
        EXPECT_EQ(err.number, b.number) << err.description.toStdString();
        EXPECT_TRUE(err.description.contains(b.mentions)) << err.description.toStdString();
        EXPECT_TRUE(rows->sql.isEmpty()) << err.description.toStdString();
        EXPECT_EQ(seen.shown, 0);
    }
}

// A selection field the rows lack is refused, not read as Null (which would silently drop rows).
TEST_F(ReportEngineTest, SelectionOnUnknownColumnIsRefused) {
    ReportEngine e;
    e.useDataSource(salesRows());
    e.setReportFileName(examples() + "/EXEMPLO_VENDAS_LOJA_PG.rpt");
    e.setSelectionFormula("{rel_exemplo_vendas.Coluna_Nova} = 1");
    const AppError err = failure([&] { e.run(); });
    EXPECT_EQ(err.number, kSelectionRefused);
    EXPECT_TRUE(err.description.contains("Coluna_Nova"));
}

// Groups, subtotals and totals: rows sorted by the keys, each level closed in order, amounts
// in the Brazilian money form, the selection applied before anything is summed.
TEST_F(ReportEngineTest, GroupsSubtotalsAndTotals) {
    ReportEngine e;
    e.useDataSource(salesRows());
    e.setReportFileName(examples() + "/EXEMPLO_VENDAS_LOJA_PG.rpt");
    e.setWindowTitle("Vendas do mês");
    e.setParameterField(0, "@USUARIO;admin;true");
    e.setSelectionFormula("{rel_exemplo_vendas.CSint_Valor_Loja} >= 1");
    e.setWindowState(WindowState::Maximized);
    e.run();
    ASSERT_TRUE(seen.doc);
    EXPECT_TRUE(seen.maximized);
    EXPECT_EQ(seen.doc->title, "Vendas do mês");
    EXPECT_EQ(seen.doc->pageCount(), 1);
    const QString today = QDate::currentDate().toString("dd/MM/yyyy");
    const QStringList expected = {
        "ZEL", "Vendas do mês", "Administradora: ", "Período:  a ",
        "Loja\tData\tNSU\tValor",
        "Administradora 01", "Loja 1",
        "1\t01/03/2024\tN1\t1.234,56",
        "Total da loja 1\t1.234,56",
        "Loja 2",
        "2\t02/03/2024\tN2\t1.000,00",
        "Total da loja 2\t1.000,00",
        "Total da administradora 01\t2.234,56",
        "Administradora 02", "Loja 7",
        "7\t01/03/2024\tN4\t5.000,00",
        "7\t03/03/2024\tN5\t10,10",
        "Total da loja 7\t5.010,10",
        "Total da administradora 02\t5.010,10",
        "Total geral\t7.244,66",
        "Emitido por admin em " + today,
        "Página 1 de 1",
    };
    EXPECT_EQ(seen.doc->pageText(0).split('\n'), expected);
}

// A template with "details" gives the summary of the same rows when its formula says so: no
// detail line, the innermost group's footer alone, captions only over the summed columns.
TEST_F(ReportEngineTest, DetailsFormulaMakesASummary) {
    QFile exemplo(examples() + "/EXEMPLO_VENDAS_LOJA_PG.rpt");
    ASSERT_TRUE(exemplo.open(QIODevice::ReadOnly));
    QTemporaryDir dir;
    const QString caminho = dir.filePath("RESUMO_PG.rpt");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString::fromUtf8(exemplo.readAll()).replace("kind = bands", "kind = bands\ndetails = {@analitico}").toUtf8());
    f.close();
    for (bool analitico : {true, false}) {
        ReportEngine e;
        e.useDataSource(salesRows());
        e.setReportFileName(caminho);
        e.setFormula(0, analitico ? "analitico = true" : "analitico = false");
        e.run();
        ASSERT_TRUE(seen.doc);
        const QStringList linhas = seen.doc->pageText(0).split('\n');
        EXPECT_EQ(linhas.contains("1\t01/03/2024\tN1\t1.234,56"), analitico);
        EXPECT_EQ(linhas.contains("Loja 1"), analitico);
        EXPECT_TRUE(linhas.contains("Total da loja 1\t1.235,01"));
        EXPECT_TRUE(linhas.contains("Administradora 01"));
        EXPECT_TRUE(linhas.contains("Total geral\t7.245,11"));
        EXPECT_TRUE(linhas.contains(analitico ? "Loja\tData\tNSU\tValor" : "\t\t\tValor"))
            << seen.doc->pageText(0).toStdString();
    }
}

// Rows whose group key is Null make one group together, with one subtotal.
TEST_F(ReportEngineTest, NullKeysMakeOneGroup) {
    auto m = std::make_shared<MemorySource>();
    m->table.columns = {"Adm_Codigo_Admin", "Loj_Numero_Loja", "Conc_Data_Transacao", "Conc_NSU_Admin", "CSint_Valor_Loja"};
    m->table.rows << QVector<QVariant>{QString("01"), QVariant(), QDate(2024, 3, 2), QString("N2"), 2.0}
                  << QVector<QVariant>{QString("01"), QVariant(), QDate(2024, 3, 1), QString("N1"), 1.0}
                  << QVector<QVariant>{QString("01"), 5, QDate(2024, 3, 1), QString("N3"), 4.0};
    ReportEngine e;
    e.useDataSource(m);
    e.setReportFileName(examples() + "/EXEMPLO_VENDAS_LOJA_PG.rpt");
    e.run();
    ASSERT_TRUE(seen.doc);
    const QStringList linhas = seen.doc->pageText(0).split('\n');
    EXPECT_EQ(linhas.count("Total da loja \t3,00"), 1) << seen.doc->pageText(0).toStdString();
    EXPECT_TRUE(linhas.contains("Total da loja 5\t4,00"));
}

// Long reports break into pages, each with its header and its own "Página n de N".
TEST_F(ReportEngineTest, PagesRepeatHeadersAndNumberThemselves) {
    auto rows = std::make_shared<MemorySource>();
    rows->table = salesRows()->table;
    for (int i = 0; i < 300; ++i) rows->table.rows << QVector<QVariant>{QString("03"), 9, QDate(2024, 3, 1), QString("X"), 1.0};
    ReportEngine e;
    e.useDataSource(rows);
    e.setReportFileName(examples() + "/EXEMPLO_VENDAS_LOJA_PG.rpt");
    e.run();
    const int n = seen.doc->pageCount();
    ASSERT_GT(n, 1);
    for (int p = 0; p < n; ++p) {
        const QStringList lines = seen.doc->pageText(p).split('\n');
        EXPECT_EQ(lines[4], "Loja\tData\tNSU\tValor");
        EXPECT_EQ(lines.last(), QString("Página %1 de %2").arg(p + 1).arg(n));
    }
    EXPECT_TRUE(seen.doc->pageText(n - 1).contains("Total geral\t7.545,11"));
}

// The cross-tab sums one value per row key and column key, with row and column totals.
TEST_F(ReportEngineTest, CrossTabSumsByRowAndColumn) {
    auto m = std::make_shared<MemorySource>();
    m->table.columns = {"adm_codigo_admin", "csint_tipo_plano", "csint_valor_loja"};
    m->table.rows = {{QString("02"), QString("01"), 10.0}, {QString("01"), QString("02"), 2.5},
                     {QString("01"), QString("01"), 1000.0}, {QString("02"), QString("01"), 0.05}};
    ReportEngine e;
    e.useDataSource(m);
    e.setReportFileName(examples() + "/EXEMPLO_CRUZADA_PG.rpt");
    e.run();
    const QStringList expected = {
        "Valores por Administradora e Tipo de Plano",
        "Administradora\t01\t02\tTotal",
        "01\t1.000,00\t2,50\t1.002,50",
        "02\t10,05\t\t10,05",
        "Total\t1.010,05\t2,50\t1.012,55",
    };
    EXPECT_EQ(seen.doc->pageText(0).split('\n'), expected);
}

// A letter needs no connection and fills its placeholders from the labels.
TEST_F(ReportEngineTest, LetterFillsPlaceholdersWithoutConnection) {
    ReportEngine e;
    e.setReportFileName(examples() + "/EXEMPLO_CARTA_PG.rpt");
    e.setParameterField(0, "@CIDADE;São Paulo;true");
    e.setParameterField(1, "@DATA_ATUAL;05/01/2024;true");
    e.setParameterField(2, "@NOME_ADMINISTRADORA;D'Ávila Cartões;true");
    e.setParameterField(3, "@VALOR;1.234,56;true");
    e.setParameterField(4, "@EMPRESA;Loja Exemplo;true");
    e.run();
    ASSERT_TRUE(seen.doc);
    EXPECT_EQ(seen.doc->pageCount(), 1);
    const QString text = seen.doc->pageText(0);
    EXPECT_TRUE(text.startsWith("São Paulo, 05/01/2024\nÀ D'Ávila Cartões\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("no valor de R$ 1.234,56.")) << text.toStdString();
}

// A failed logon says so in the one sentence of a server that cannot be reached, as the windows
// say it, and never shows the connect text: neither the password nor the data source or login.
TEST_F(ReportEngineTest, FailedLogonHidesThePassword) {
    ReportEngine e;
    e.setReportFileName(examples() + "/EXEMPLO_TRANSACOES_PG.rpt");
    e.setConnect("Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=1;Database=x;UID=zel;PWD=segredo123");
    const AppError err = failure([&] { e.run(); });
    EXPECT_EQ(err.number, kLogonFailed);
    EXPECT_FALSE(err.description.contains("segredo123")) << err.description.toStdString();
    EXPECT_FALSE(QString::fromUtf8(err.what()).contains("segredo123"));
    EXPECT_TRUE(err.description.startsWith(servidorInalcancavel())) << err.description.toStdString();
    EXPECT_TRUE(err.conexaoPerdida()) << err.sqlState.toStdString();
    for (const char* dado : {"UID", "zel", "Database=", "PWD", "Driver="})
        EXPECT_FALSE(err.description.contains(dado)) << dado << ": " << err.description.toStdString();
}

// The real path: the example query on the stand-in server through ODBC, totals to the cent
// against the server's own SUM, a replaced SQL query, and the PDF written with its pages.
TEST_F(ReportEngineTest, RunsAgainstTheDatabaseAndWritesPdf) {
    const QString cs = TestDb::dataConnection();
    ReportEngine e;
    e.setReportFileName(examples() + "/EXEMPLO_TRANSACOES_PG.rpt");
    e.setConnect(cs);
    e.setSqlQuery(ConsultaGravada("SELECT adm_codigo_admin, loj_numero_loja, conc_data_transacao, csint_valor_loja "
                  "FROM cnc_concil_transacao WHERE adm_codigo_admin IN ('05', '06');"));
    e.setSelectionFormula("{cnc_concil_transacao.adm_codigo_admin} = '05' and {cnc_concil_transacao.csint_valor_loja} > 0");
    e.run();
    ASSERT_TRUE(seen.doc);
    const QStringList pages = allPages(*seen.doc);

    auto c = std::make_shared<odbc::Connection>(database::ChaveDosTestes::conexao());
    c->open(cs);
    odbc::Recordset rs = c->execute("SELECT to_char(SUM(csint_valor_loja), 'FM999G999G990D00') AS t, COUNT(*) AS n "
                                    "FROM cnc_concil_transacao WHERE adm_codigo_admin = '05' AND csint_valor_loja > 0");
    QString total = rs.text("t");
    total.replace(',', '#').replace('.', ',').replace('#', '.');   // server's en form to the Brazilian one
    EXPECT_TRUE(pages.last().contains("Total geral\t" + total)) << total.toStdString();
    EXPECT_TRUE(pages.last().contains("Total 05\t" + total));
    EXPECT_FALSE(pages.join('\n').contains("\n06\t"));

    QTemporaryDir dir;
    const QString pdf = dir.path() + "/rel.pdf";
    e.exportPdf(pdf);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "),
              seen.doc->pageCount());
}

// A procedure's data source goes to the server as SELECT * FROM fn(...) with bound values:
// an apostrophe in a value cannot break out of it.
TEST_F(ReportEngineTest, ProcedureRunsWithBoundValues) {
    TestDb::Fresh db;
    db.exec("CREATE FUNCTION rel_exemplo_vendas(p_adm text, p_ini date, p_fim date) "
            "RETURNS TABLE(Adm_Codigo_Admin text, Loj_Numero_Loja int, Conc_Data_Transacao date, "
            "Conc_NSU_Admin text, CSint_Valor_Loja numeric) LANGUAGE sql AS $$ "
            "SELECT p_adm, 1, p_ini, 'N1', 10.25::numeric UNION ALL SELECT p_adm, 1, p_fim, 'N2', 0.75::numeric $$;"
            "GRANT EXECUTE ON FUNCTION rel_exemplo_vendas(text, date, date) TO zel_dados;");
    ReportEngine e;
    e.setReportFileName(examples() + "/EXEMPLO_VENDAS_LOJA_PG.rpt");
    e.setConnect(db.connectionString());
    e.setParameterField(0, "@ADMINISTRADORA;D'Á;true");
    e.setParameterField(1, "@DATA_INICIAL;01/03/2024;true");
    e.setParameterField(2, "@DATA_FINAL;31/03/2024 ;true");
    e.run();
    const QStringList lines = seen.doc->pageText(0).split('\n');
    EXPECT_TRUE(lines.contains("Administradora D'Á"));
    EXPECT_TRUE(lines.contains("1\t31/03/2024\tN2\t0,75"));
    EXPECT_TRUE(lines.contains("Total geral\t11,00"));
}

// A form lends the engine the connection of its open transaction. The report reads the
// transaction's uncommitted row; a report whose data would write (a query calling a function
// that writes, a template's procedure that writes) is refused with the server's error, as the
// engine shows a database's error, and writes nothing; the transaction goes on: a write after
// it, and commit keeps both rows. Outside a transaction, the same.
TEST_F(ReportEngineTest, ReadsWriteNothingOnALentConnection) {
    TestDb::Fresh db;
    db.exec("CREATE TABLE rel_lido (adm_codigo_admin text, loj_numero_loja int, conc_data_transacao date, "
            "csint_valor_loja numeric(15,2));"
            "GRANT ALL ON rel_lido TO zel_dados;"
            "CREATE FUNCTION rel_escreve() RETURNS text LANGUAGE plpgsql AS $$ BEGIN "
            "INSERT INTO rel_lido VALUES ('99', 9, NULL, 9); RETURN '99'; END $$;"
            "CREATE FUNCTION rel_exemplo_vendas(p_adm text, p_ini date, p_fim date) "
            "RETURNS TABLE(Adm_Codigo_Admin text, Loj_Numero_Loja int, Conc_Data_Transacao date, "
            "Conc_NSU_Admin text, CSint_Valor_Loja numeric) LANGUAGE plpgsql AS $$ BEGIN "
            "INSERT INTO rel_lido VALUES ('98', 8, p_ini, 8); "
            "RETURN QUERY SELECT p_adm, 1, p_ini, 'N1'::text, 10.25::numeric; END $$;"
            "GRANT EXECUTE ON FUNCTION rel_escreve(), rel_exemplo_vendas(text, date, date) TO zel_dados;");
    auto c = std::make_shared<odbc::Connection>(database::ChaveDosTestes::conexao());
    c->open(db.connectionString());
    const auto lidos = [&] {
        odbc::Connection outra(database::ChaveDosTestes::conexao());
        outra.open(db.connectionString());
        return outra.execute("SELECT coalesce(string_agg(adm_codigo_admin, ',' ORDER BY adm_codigo_admin), '') AS a "
                             "FROM rel_lido").value("a").toString();
    };
    const auto consulta = [&](const QString& sql) {
        ReportEngine e;
        e.setReportFileName(examples() + "/EXEMPLO_TRANSACOES_PG.rpt");
        e.useConnection(c);
        e.setSqlQuery(ConsultaGravada(sql));
        e.run();
    };
    const QString lerTudo = "SELECT adm_codigo_admin, loj_numero_loja, conc_data_transacao, csint_valor_loja FROM rel_lido";
    for (const bool emTransacao : {true, false}) {
        SCOPED_TRACE(emTransacao ? "inside a transaction" : "outside a transaction");
        db.exec("TRUNCATE rel_lido");
        if (emTransacao) c->beginTrans();
        c->execute("INSERT INTO rel_lido VALUES ('05', 1, '2024-03-01', 12.34)");

        seen = {};
        consulta(lerTudo);
        ASSERT_TRUE(seen.doc);
        EXPECT_TRUE(allPages(*seen.doc).join('\n').contains("Total geral\t12,34")) << allPages(*seen.doc).join('\n').toStdString();

        const AppError pelaConsulta = failure([&] {
            consulta("SELECT rel_escreve() AS adm_codigo_admin, 1 AS loj_numero_loja, "
                     "date '2024-03-01' AS conc_data_transacao, 1.0 AS csint_valor_loja");
        });
        EXPECT_EQ(pelaConsulta.number, kDatabaseError);
        EXPECT_TRUE(pelaConsulta.description.contains("read-only transaction")) << pelaConsulta.description.toStdString();

        const AppError peloProcedimento = failure([&] {
            ReportEngine e;
            e.setReportFileName(examples() + "/EXEMPLO_VENDAS_LOJA_PG.rpt");
            e.useConnection(c);
            e.setParameterField(0, "@ADMINISTRADORA;05;true");
            e.setParameterField(1, "@DATA_INICIAL;01/03/2024;true");
            e.setParameterField(2, "@DATA_FINAL;31/03/2024;true");
            e.run();
        });
        EXPECT_EQ(peloProcedimento.number, kDatabaseError);
        EXPECT_TRUE(peloProcedimento.description.contains("read-only transaction")) << peloProcedimento.description.toStdString();
        EXPECT_EQ(seen.shown, 1);

        // The transaction as the form left it: still open, its row there, writing, committing.
        EXPECT_EQ(c->inTransaction(), emTransacao);
        EXPECT_EQ(lidos(), emTransacao ? "" : "05");
        c->execute("INSERT INTO rel_lido VALUES ('06', 2, '2024-03-02', 1.00)");
        seen = {};
        consulta(lerTudo);
        ASSERT_TRUE(seen.doc);
        EXPECT_TRUE(allPages(*seen.doc).join('\n').contains("Total geral\t13,34"));
        if (emTransacao) c->commitTrans();
        EXPECT_EQ(lidos(), "05,06");
    }
}

// SQL Server and Oracle have no read-only mode inside a transaction: there the text itself is
// what holds, one statement that reads and leaves the session as it was. A batch without ";" (a
// second SELECT too), a WITH that deletes, a SELECT INTO that makes a table, a word that changes
// the session on the kind the template is written for are refused; words that write inside
// quotes, names or comments are not.
TEST(ReportQueryCheck, OnlyOneStatementThatReads) {
    const std::pair<const char*, const char*> recusadas[] = {
        {"", "SELECT 1 DELETE FROM cnc_loja"},
        {"", "select loj_numero_loja from cnc_loja\nupdate cnc_loja set loj_nome_loja = 'x'"},
        {"", "WITH x AS (SELECT * FROM cnc_loja) DELETE FROM x"},
        {"", "SELECT * INTO copia FROM cnc_loja"},
        {"", "SELECT 1 /* nota */EXEC sp_qualquer"},
        {"", "SELECT 1; DROP TABLE cnc_loja"},
        {"", "SELECT 1 MERGE cnc_loja USING x ON 1 = 1 WHEN MATCHED THEN DELETE"},
        {"", "UPDATE cnc_loja SET loj_nome_loja = 'x'"},
        {"SQL", "SELECT 1 DISABLE TRIGGER ALL ON cnc_loja"},
        {"SQL", "SELECT 1 WRITETEXT cnc_loja.texto @p 'x'"},
        {"SQL", "SELECT 1 SHUTDOWN WITH NOWAIT"},
        {"SQL", "SELECT 1 KILL 52"},
        {"SQL", "SELECT 1 DBCC CHECKIDENT('cnc_loja', RESEED, 0)"},
        {"SQL", "SELECT 1 BACKUP DATABASE zel TO DISK = 'x'"},
        {"SQL", "SELECT 1 RESTORE DATABASE zel FROM DISK = 'x'"},
        {"SQL", "SELECT 1 SET ROWCOUNT 1"},
        {"SQL", "SELECT 1 USE master"},
        {"SQL", "SELECT 1 WAITFOR DELAY '00:10'"},
        {"SQL", "SELECT 1 SELECT 2"},
        {"SQL", "SELECT 1 FROM t WHERE 1 = 1 IF 1 = 1 PRINT 'x'"},
        {"ORA", "SELECT 1 FROM dual WHERE 1 = 1 FOR UPDATE"},
        {"ORA", "SELECT DBMS_SESSION.SET_ROLE('dba') FROM dual"},
        {"ORA", "SELECT 1 FROM dual LOCK TABLE cnc_loja IN EXCLUSIVE MODE"},
        {"PG", "SELECT set_config('search_path', 'x', false)"},
        {"PG", "SELECT pg_advisory_lock(1)"},
        {"PG", "SELECT 1 FROM cnc_loja LISTEN canal"},
        {"PG", "WITH x AS (SELECT 1) SELECT pg_sleep(10) FROM x"},
    };
    for (const auto& [tipo, sql] : recusadas) {
        try {
            checkSingleSelect(sql, tipo);
            ADD_FAILURE() << "accepted: " << tipo << ": " << sql;
        } catch (const AppError& e) {
            EXPECT_EQ(e.number, kQueryRefused) << sql;
        }
    }
    const std::pair<const char*, const char*> aceitas[] = {
        {"SELECT 'INSERT INTO t' AS texto FROM cnc_loja;", "SELECT 'INSERT INTO t' AS texto FROM cnc_loja"},
        {"SELECT data_update, \"delete\" FROM t -- drop it\nWHERE a = 'x'", nullptr},
        {"SELECT [Update] FROM t", nullptr},
        {"WITH x AS (SELECT 1 AS n) SELECT n FROM x", nullptr},
        {"SELECT a FROM t UNION ALL SELECT b FROM u UNION SELECT c FROM (SELECT c FROM v) w", nullptr},
        {"SELECT DATEADD(day, 1, GETDATE()) AS offset_dia FROM t", nullptr},
    };
    for (const auto& [sql, texto] : aceitas) {
        try {
            EXPECT_EQ(checkSingleSelect(sql), texto ? texto : sql);
        } catch (const AppError& e) {
            ADD_FAILURE() << "refused: " << sql << ": " << e.description.toStdString();
        }
    }
}

namespace {

// A template written for one test, in a folder of its own.
struct TemplateFile {
    QTemporaryDir dir;
    QString path;
    explicit TemplateFile(const QString& text) : path(dir.filePath("T_PG.rpt")) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
    }
};

// Texts two boxes of a page share, and rules through texts: none may exist.
QStringList clashes(const Document& d) {
    QStringList out;
    for (int p = 0; p < d.pageCount(); ++p) {
        const QList<DrawnBox> b = d.drawnBoxes(p);
        for (int i = 0; i < b.size(); ++i)
            for (int j = i + 1; j < b.size(); ++j) {
                const QRectF x = b[i].rect.intersected(b[j].rect);
                if (b[i].rule && b[j].rule) continue;
                if (x.width() > 0.01 && (x.height() > 0.01 || b[i].rule || b[j].rule))
                    out << (b[i].rule ? "<rule>" : b[i].text) + " / " + (b[j].rule ? "<rule>" : b[j].text);
            }
    }
    return out;
}

}  // namespace

// Texts wider than their columns on a page the columns fill: words are shortened with an
// ellipsis, a wrap column goes on under itself (its row kept together), a long caption takes two
// lines, a code or an amount is never cut; nothing on the page touches anything else, the
// total's rule included.
TEST_F(ReportEngineTest, TextsKeepToTheirBoxes) {
    TemplateFile t(R"([report]
kind = bands
[query]
SELECT 1
[columns]
Descrição | 25 | left | text | {Descricao}
Observação com legenda comprida | 25 | left | text | {Descricao} | wrap
Código | 14 | right | text | {Codigo}
Valor | 126 | right | money | {Valor} | sum
[group]
key = {Grupo}
header = Grupo {Grupo}
footer = Total do grupo com um rótulo muito mais comprido que a sua coluna {Grupo}
[totals]
label = Total geral
)");
    auto m = std::make_shared<MemorySource>();
    m->table.columns = {"Grupo", "Descricao", "Codigo", "Valor"};
    m->table.rows << QVector<QVariant>{1, QString("AJUSTE DE CONTROLE A RECEBER"), QString("1092481234567"), 123456789.5}
                  << QVector<QVariant>{1, QString("CREDITO"), QString("7"), 1.0};
    ReportEngine e;
    e.useDataSource(m);
    e.setReportFileName(t.path);
    e.run();
    ASSERT_TRUE(seen.doc);
    const QString ellipsis(QChar(0x2026));
    EXPECT_EQ(seen.doc->pageText(0).toStdString(),
              (QStringList{"Descrição\tObservação\tCódigo\tValor", "\tcom legenda", "\tcomprida", "Grupo 1",
                           "AJUSTE DE" + ellipsis + "\tAJUSTE DE\t1092481234567\t123.456.789,50", "\tCONTROLE A",
                           "\tRECEBER", "CREDITO\tCREDITO\t7\t1,00",
                           "Total do grupo com um rótulo muito" + ellipsis + "\t123.456.790,50",
                           "Total geral\t123.456.790,50"}).join('\n').toStdString());
    EXPECT_EQ(clashes(*seen.doc), QStringList{});
    // The rule over the total lies between the ink of the row above and its own.
    const QList<DrawnBox> boxes = seen.doc->drawnBoxes(0);
    const auto rule = std::find_if(boxes.begin(), boxes.end(), [](const DrawnBox& b) { return b.rule; });
    ASSERT_NE(rule, boxes.end());
    const auto above = std::find_if(boxes.begin(), boxes.end(), [](const DrawnBox& b) { return b.text == "1,00"; });
    const auto below = std::find_if(boxes.begin(), boxes.end(), [](const DrawnBox& b) { return b.text.startsWith("Total do"); });
    ASSERT_NE(above, boxes.end());
    ASSERT_NE(below, boxes.end());
    EXPECT_LT(above->rect.bottom(), rule->rect.top());
    EXPECT_LT(rule->rect.bottom(), below->rect.top());
}

// A landscape page with room beside its columns: a name column takes what it needs to print its
// names whole, and so does the column before the first sum for a total's label; the amounts
// keep their widths. A page the columns fill still cuts.
TEST_F(ReportEngineTest, NamesTakeThePageRoomBeforeBeingCut) {
    const QString modelo = R"([report]
kind = bands
page = A4 landscape
[query]
SELECT 1
[columns]
Loja  | 14 | right | 0     | {Loja}
Nome  | 20 | left  | text  | {Nome}
Valor | %1 | right | money | {Valor} | sum
[group]
key = {Loja}
footer = Total da loja {Nome}
)";
    auto m = std::make_shared<MemorySource>();
    m->table.columns = {"Loja", "Nome", "Valor"};
    m->table.rows << QVector<QVariant>{104, QString("LOJA PORTO ALEGRE"), 10.0};
    for (const int valor : {25, 243}) {
        TemplateFile t(modelo.arg(valor));
        ReportEngine e;
        e.useDataSource(m);
        e.setReportFileName(t.path);
        e.run();
        ASSERT_TRUE(seen.doc);
        const QStringList linhas = seen.doc->pageText(0).split('\n');
        if (valor == 25) {
            EXPECT_EQ(linhas, (QStringList{"Loja\tNome\tValor", "104\tLOJA PORTO ALEGRE\t10,00", "Total da loja LOJA PORTO ALEGRE\t10,00"}));
            const Line& valores = seen.doc->pages[0].lines[1];
            EXPECT_NEAR(valores.cells[2].width, 25 * 72 / 25.4, 0.01);
        } else {
            EXPECT_TRUE(linhas[1].endsWith(QChar(0x2026) + QString("\t10,00"))) << linhas[1].toStdString();
        }
    }
}

// A caption wider than its column takes the page's room beside the columns rather than a
// second line; where the columns fill the page it still wraps. A name that would be cut is
// served before a caption.
TEST_F(ReportEngineTest, RelatCaptionsTakeThePageRoomBeforeWrapping) {
    const QString modelo = R"([report]
kind = bands
page = A4 %1
[query]
SELECT 1
[columns]
Data Liquidação | 24 | left  | date  | {Dia}
Nome            | 20 | left  | text  | {Nome}
Valor           | %2 | right | money | {Valor} | sum
)";
    auto m = std::make_shared<MemorySource>();
    m->table.columns = {"Dia", "Nome", "Valor"};
    m->table.rows << QVector<QVariant>{QDate(2024, 3, 1), QString("LOJA CENTRO"), 10.0};
    struct Caso { const char* pagina; int valor; QStringList inicio; };
    const Caso casos[] = {
        {"landscape", 30, {"Data Liquidação\tNome\tValor", "01/03/2024\tLOJA CENTRO\t10,00"}},
        // 190 mm of page, 184 of columns: the name's few points first, too few left for the caption.
        {"portrait", 140, {"Data\tNome\tValor", "Liquidação", "01/03/2024\tLOJA CENTRO\t10,00"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.pagina);
        TemplateFile t(modelo.arg(k.pagina).arg(k.valor));
        ReportEngine e;
        e.useDataSource(m);
        e.setReportFileName(t.path);
        e.run();
        ASSERT_TRUE(seen.doc);
        EXPECT_EQ(seen.doc->pageText(0).split('\n').mid(0, k.inicio.size()).join('\n').toStdString(),
                  k.inicio.join('\n').toStdString());
        EXPECT_EQ(clashes(*seen.doc), QStringList{});
    }
}

// A page that begins inside a group repeats the headings of the groups open there, above the
// rows that go on; a heading never ends a page alone. The sums are those of every row.
TEST_F(ReportEngineTest, RelatContinuedPagesRepeatTheirGroupHeadings) {
    TemplateFile t(R"([report]
kind = bands
[query]
SELECT 1
[columns]
NSU   | 40 | left  | text  | {NSU}
Valor | 30 | right | money | {Valor} | sum
[group]
key = {Adm}
header = Administradora {Adm}
footer = Total da administradora {Adm}
[group]
key = {Loja}
header = Loja {Loja}
footer = Total da loja {Loja}
[totals]
label = Total geral
)");
    auto m = std::make_shared<MemorySource>();
    m->table.columns = {"Adm", "Loja", "NSU", "Valor"};
    const auto linhas = [&](const char* adm, int loja, int n) {
        for (int i = 0; i < n; ++i)
            m->table.rows << QVector<QVariant>{QString(adm), loja, QString("%1-%2-%3").arg(adm).arg(loja).arg(i, 3, 10, QChar('0')), 1.0};
    };
    linhas("ALFA", 1, 90);
    linhas("ALFA", 2, 55);
    linhas("BETA", 3, 120);
    ReportEngine e;
    e.useDataSource(m);
    e.setReportFileName(t.path);
    e.run();
    ASSERT_TRUE(seen.doc);
    ASSERT_GT(seen.doc->pageCount(), 3);
    for (int p = 0; p < seen.doc->pageCount(); ++p) {
        SCOPED_TRACE(p);
        const QStringList l = seen.doc->pageText(p).split('\n');
        ASSERT_GT(l.size(), 3);
        EXPECT_FALSE(l.last().startsWith("Administradora ") || l.last().startsWith("Loja ")) << l.last().toStdString();
        const int detalhe = int(std::find_if(l.begin(), l.end(), [](const QString& x) { return x.count('-') == 2; }) - l.begin());
        if (detalhe == l.size()) continue;
        const QStringList chave = l[detalhe].section('\t', 0, 0).split('-');
        ASSERT_GT(detalhe, 2) << l.join('\n').toStdString();
        EXPECT_EQ(l[detalhe - 1], "Loja " + chave[1]) << l.join('\n').toStdString();
        const auto adm = std::find_if(l.rbegin() + (l.size() - detalhe), l.rend(),
                                      [](const QString& x) { return x.startsWith("Administradora "); });
        ASSERT_NE(adm, l.rend());
        EXPECT_EQ(*adm, "Administradora " + chave[0]);
    }
    const QString fim = seen.doc->pageText(seen.doc->pageCount() - 1);
    EXPECT_TRUE(fim.contains("Total da administradora BETA\t120,00\nTotal geral\t265,00")) << fim.toStdString();
}

// Dates and moments read from the stand-in print as the server writes them, whether a day is
// met for the first time or again, in a date column and a date-and-time one, Null as nothing.
TEST_F(ReportEngineTest, RelatMomentsPrintAsTheServerWritesThem) {
    TemplateFile t(R"([report]
kind = bands
page = A4 landscape
[query]
SELECT g, m, d, to_char(m, 'DD/MM/YYYY') AS tm, to_char(m, 'DD/MM/YYYY HH24:MI:SS') AS tmh, to_char(d, 'DD/MM/YYYY') AS td
  FROM (SELECT g, CASE WHEN g % 7 = 0 THEN NULL ELSE timestamp '2024-03-01 10:00' + g * interval '37 minutes 13 seconds' END AS m,
               CASE WHEN g % 11 = 0 THEN NULL ELSE date '2024-02-27' + g / 5 END AS d
          FROM generate_series(1, 1500) g) x
 ORDER BY g
[columns]
Dia       | 25 | left | date     | {m}
Servidor  | 25 | left | text     | {tm}
Momento   | 40 | left | datetime | {m}
Servidor  | 40 | left | text     | {tmh}
Data      | 25 | left | date     | {d}
Servidor  | 25 | left | text     | {td}
Linha     | 15 | right | 0       | {g}
)");
    ReportEngine e;
    e.setReportFileName(t.path);
    e.setConnect(TestDb::dataConnection());
    e.run();
    ASSERT_TRUE(seen.doc);
    int linhas = 0;
    for (const QString& pagina : allPages(*seen.doc))
        for (const QString& l : pagina.split('\n')) {
            const QStringList c = l.split('\t');
            if (c.size() != 7 || c[0] == "Dia") continue;
            ++linhas;
            EXPECT_EQ(c[0], c[1]) << l.toStdString();
            EXPECT_EQ(c[2], c[3]) << l.toStdString();
            EXPECT_EQ(c[4], c[5]) << l.toStdString();
        }
    EXPECT_EQ(linhas, 1500);
}

// The check every printed report passes reads a page as a reader does: a name cut short where
// the page has room beside its columns, two texts of a row that run together and a word
// squeezed into its column all count, as an overlap does; the same texts with the page's room
// taken and a gap between the columns pass.
TEST(ReadingCheck, FindsCutNamesAndTextsRunTogether) {
    const double mm = 72 / 25.4;
    const QString reticencias(QChar(0x2026));
    // One caption row and one row of values, columns of these widths (mm) from the left.
    // The first column right-aligned, as a number: 'junto' (points) starts the next column that
    // much early, its text nearer the number than the cells' room keeps them.
    auto pagina = [&](QPageLayout::Orientation o, const QList<double>& larguras, const QStringList& legendas,
                      const QStringList& valores, double junto = 0) {
        Document d;
        d.pageLayout = QPageLayout(QPageSize(QPageSize::A4), o, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        Page p;
        for (int r = 0; r < 2; ++r) {
            Line l;
            l.y = r * Document::kLineHeight;
            double x = 0;
            for (int i = 0; i < larguras.size(); ++i) {
                const bool numero = i == 0 || i == larguras.size() - 1;
                const double antes = i == 1 ? junto : 0;
                l.cells << Cell{x - antes, larguras[i] * mm + antes, (r ? valores : legendas)[i],
                                numero ? Qt::AlignRight : Qt::AlignLeft, r == 0};
                x += larguras[i] * mm;
            }
            p.lines << l;
        }
        d.pages << p;
        return sobreposicoes(d).join('\n').toStdString();
    };
    const QStringList legendas{"Número", "Administradora", "Nome", "Valor"};
    EXPECT_EQ(pagina(QPageLayout::Landscape, {15, 15, 20, 25}, legendas, {"1", "01", "LOJA PO" + reticencias, "1,00"}, 3),
              QStringList({"página 1: 'Número' e 'Administradora' quase juntos",
                           "página 1: 'Administradora' comprimido na sua coluna",
                           "página 1: '1' e '01' quase juntos",
                           "página 1: 'LOJA PO" + reticencias + "' encurtado com 202 mm livres na página"})
                  .join('\n').toStdString());
    // A name cut on a page whose columns take its width is what the page can do; an amount
    // narrowed into its column is never cut.
    EXPECT_EQ(pagina(QPageLayout::Portrait, {20, 35, 100, 35}, legendas, {"1", "01", "LOJA PO" + reticencias, "123456789012345678901234567890,00"}), "");
    EXPECT_EQ(pagina(QPageLayout::Landscape, {18, 30, 60, 25}, legendas, {"1", "01", "LOJA PORTO ALEGRE", "1,00"}), "");
}

// Column totals other than sums: the group's last value, a running sum from an opening, and a
// column the report's choices leave out (no caption, no values, no totals).
TEST_F(ReportEngineTest, LastRunningAndConditionalColumns) {
    TemplateFile t(R"([report]
kind = bands
[query]
SELECT 1
[parameters]
@ABERTURA = label
@MEDIDA = label
[columns]
Mês | 20 | left | text | {Mes}
Valor | 25 | right | money | {Valor} | sum
Acumulado | 25 | right | money | {Acumulado} | last
Saldo | 25 | right | money | {Valor} | running {?@ABERTURA}
Preço | 25 | right | money | {Valor} | sum | when {?@MEDIDA} <> '0'
[totals]
label = Total:
)");
    auto m = std::make_shared<MemorySource>();
    m->table.columns = {"Mes", "Valor", "Acumulado"};
    m->table.rows << QVector<QVariant>{QString("jan"), 10.0, 110.0} << QVector<QVariant>{QString("fev"), 5.5, 115.5};
    for (const QString medida : {"1", "0"}) {
        SCOPED_TRACE(medida.toStdString());
        ReportEngine e;
        e.useDataSource(m);
        e.setReportFileName(t.path);
        e.setParameterField(0, "@ABERTURA;1000.25;true");
        e.setParameterField(1, "@MEDIDA;" + medida + ";true");
        e.run();
        ASSERT_TRUE(seen.doc);
        const QString preco = medida == "1" ? "\tPreço" : "";
        EXPECT_EQ(seen.doc->pageText(0).split('\n'),
                  (QStringList{"Mês\tValor\tAcumulado\tSaldo" + preco,
                               "jan\t10,00\t110,00\t1.010,25" + QString(medida == "1" ? "\t10,00" : ""),
                               "fev\t5,50\t115,50\t1.015,75" + QString(medida == "1" ? "\t5,50" : ""),
                               "Total:\t15,50\t115,50\t1.015,75" + QString(medida == "1" ? "\t15,50" : "")}));
    }
}

// A ratio column prints, on every line, its own rows' summed value over their summed divisor:
// a row, a group of the columns in a summary, a subtotal, the total; never a sum of averages,
// and nothing where the divisor is zero. Columns the choices leave out take no room, so the
// ratio stands where the sum it replaces stood.
TEST_F(ReportEngineTest, RatioColumnsDivideTheirOwnSums) {
    TemplateFile t(R"([report]
kind = bands
details = {?@DETALHE} = 'S'
[query]
SELECT 1
[parameters]
@MEDIDA = label
@DETALHE = label
[columns]
Loja | 15 | left | text | {Loja}
Qtd | 15 | right | #,##0 | {Qtd} | sum
Valor | 25 | right | money | {Valor} | sum | when {?@MEDIDA} <> '2'
Valor | 25 | right | money | {Soma} | ratio {Qtd} | when {?@MEDIDA} = '2'
Fim | 15 | left | text | 'x'
[group]
key = {Mes}
footer = Mês {Mes}
[group]
key = {Loja}
[totals]
label = Total
)");
    auto m = std::make_shared<MemorySource>();
    m->table.columns = {"Mes", "Loja", "Qtd", "Soma", "Valor"};
    const auto row = [&](int mes, const char* loja, int qtd, double soma) {
        m->table.rows << QVector<QVariant>{mes, QString(loja), qtd, soma, qtd ? soma / qtd : 0.0};
    };
    row(1, "A", 2, 10);
    row(1, "A", 2, 2);
    row(1, "B", 1, 4);
    row(2, "A", 0, 0);
    row(2, "B", 3, 4);
    const auto run = [&](const QString& medida, const QString& detalhe) {
        ReportEngine e;
        e.useDataSource(m);
        e.setReportFileName(t.path);
        e.setParameterField(0, "@MEDIDA;" + medida + ";true");
        e.setParameterField(1, "@DETALHE;" + detalhe + ";true");
        e.run();
        return seen.doc ? seen.doc->pageText(0).split('\n') : QStringList();
    };
    EXPECT_EQ(run("2", "S"), (QStringList{"Loja\tQtd\tValor\tFim", "A\t2\t5,00\tx", "A\t2\t1,00\tx", "\t4\t3,00",
                                          "B\t1\t4,00\tx", "\t1\t4,00", "Mês 1\t5\t3,20", "A\t0\t\tx", "\t0",
                                          "B\t3\t1,33\tx", "\t3\t1,33", "Mês 2\t3\t1,33", "Total\t8\t2,50"}));
    EXPECT_EQ(run("2", "N"), (QStringList{"Loja\tQtd\tValor\tFim", "A\t4\t3,00\tx", "B\t1\t4,00\tx", "Mês 1\t5\t3,20",
                                          "A\t0\t\tx", "B\t3\t1,33\tx", "Mês 2\t3\t1,33", "Total\t8\t2,50"}));
    const auto fim = [&] {
        for (const DrawnBox& b : seen.doc->drawnBoxes(0))
            if (b.text == "Fim") return b.rect.left();
        return -1.0;
    };
    const double comRazao = fim();
    const QStringList soma = run("1", "N");
    EXPECT_TRUE(soma.contains("Mês 1\t5\t10,00")) << soma.join('|').toStdString();
    EXPECT_DOUBLE_EQ(fim(), comRazao);
}

// Rows go in the order of their text keys whether the key has few distinct texts or many: Null
// first, a text padded with blanks with its unpadded twin (in the rows' order), capitals before
// small letters; the template's sort then orders the rows inside each group.
TEST_F(ReportEngineTest, TextKeysOrderTheSameFewOrMany) {
    for (const int distintos : {3, 40}) {
        SCOPED_TRACE(distintos);
        auto m = std::make_shared<MemorySource>();
        m->table.columns = {"Adm_Codigo_Admin", "Loj_Numero_Loja", "Conc_Data_Transacao", "Conc_NSU_Admin", "CSint_Valor_Loja"};
        const int n = 120;
        for (int i = 0; i < n; ++i) {
            const int k = (i * 7) % distintos;
            QVariant adm;
            if (i % 11 != 3) adm = QString(k % 2 ? "a%1" : "A%1").arg(k, 2, 10, QChar('0')) + (i % 5 == 0 ? "  " : "");
            m->table.rows << QVector<QVariant>{adm, 1, QDate(2024, 3, 1 + (n - i) % 28), QString("N%1").arg(i), 1.0};
        }
        // The expected order, worked out here on the rows themselves.
        QVector<int> esperado(n);
        std::iota(esperado.begin(), esperado.end(), 0);
        auto chave = [&](int r) {
            const QVariant& v = m->table.rows[r][0];
            return v.isNull() ? QString() : v.toString().trimmed();
        };
        std::stable_sort(esperado.begin(), esperado.end(), [&](int a, int b) {
            const bool na = m->table.rows[a][0].isNull(), nb = m->table.rows[b][0].isNull();
            if (na != nb) return na;
            if (const int c = chave(a).compare(chave(b))) return c < 0;
            return m->table.rows[a][2].toDate() < m->table.rows[b][2].toDate();
        });
        ReportEngine e;
        e.useDataSource(m);
        e.setReportFileName(examples() + "/EXEMPLO_VENDAS_LOJA_PG.rpt");
        e.run();
        ASSERT_TRUE(seen.doc);
        QStringList nsus;
        for (const QString& pagina : allPages(*seen.doc))
            for (const QString& linha : pagina.split('\n'))
                if (QRegularExpression("^N\\d+$").match(linha.split('\t').value(2)).hasMatch())
                    nsus << linha.split('\t').value(2);
        QStringList nsusEsperados;
        for (const int r : esperado) nsusEsperados << m->table.rows[r][3].toString();
        EXPECT_EQ(nsus.join(' ').toStdString(), nsusEsperados.join(' ').toStdString());
    }
}

// A total of many cents is the cents' own total: 1,001 rows of half a cent make 5,005, which
// prints as 5,01 (summed in double precision it came to 5,00499999999992 and printed 5,00),
// on a group's total, the report's, a running column and a cross-tab alike.
TEST_F(ReportEngineTest, TotalsOfManyCentsAreExact) {
    auto vendas = std::make_shared<MemorySource>();
    vendas->table.columns = {"Adm_Codigo_Admin", "Loj_Numero_Loja", "Conc_Data_Transacao", "Conc_NSU_Admin", "CSint_Valor_Loja"};
    for (int i = 0; i < 1001; ++i)
        vendas->table.rows << QVector<QVariant>{QString("01"), 1, QDate(2024, 3, 1), QString("N%1").arg(i), 0.005};
    ReportEngine e;
    e.useDataSource(vendas);
    e.setReportFileName(examples() + "/EXEMPLO_VENDAS_LOJA_PG.rpt");
    e.setParameterField(0, "@USUARIO;admin;true");
    e.run();
    ASSERT_TRUE(seen.doc);
    const QString texto = allPages(*seen.doc).join('\n');
    EXPECT_TRUE(texto.contains("Total da loja 1\t5,01")) << texto.right(400).toStdString();
    EXPECT_TRUE(texto.contains("Total geral\t5,01"));

    auto cruzada = std::make_shared<MemorySource>();
    cruzada->table.columns = {"adm_codigo_admin", "csint_tipo_plano", "csint_valor_loja"};
    for (int i = 0; i < 1001; ++i) cruzada->table.rows << QVector<QVariant>{QString("01"), QString("01"), 0.005};
    seen = {};
    ReportEngine c;
    c.useDataSource(cruzada);
    c.setReportFileName(examples() + "/EXEMPLO_CRUZADA_PG.rpt");
    c.run();
    ASSERT_TRUE(seen.doc);
    EXPECT_EQ(seen.doc->pageText(0).split('\n').last(), "Total\t5,01\t5,01");
}

// A number parameter given as the base writes an amount stays that amount, bound and printed
// exactly, beyond the digits a double holds; other numbers are read as before; junk is refused.
TEST(ReportParameters, AmountsStayExact) {
    const ParameterDef numero{"VALOR_TOTAL", "number", "Valor total", 1};
    const QVariant grande = convertParameter(numero, "90071992547409.925");
    ASSERT_EQ(grande.metaType(), QMetaType::fromType<Amount>());
    EXPECT_EQ(grande.value<Amount>().toDecimalText(), "90071992547409.925");
    EXPECT_EQ(formatValue(grande, "money"), "90.071.992.547.409,93");
    EXPECT_EQ(formatValue(grande, "0.00"), "90071992547409,93");
    EXPECT_EQ(formatValue(convertParameter(numero, "-0.004"), "money"), "0,00");
    EXPECT_DOUBLE_EQ(convertParameter(numero, "1,5").toDouble(), 1.5);
    EXPECT_THROW(convertParameter(numero, "abc"), AppError);
}
