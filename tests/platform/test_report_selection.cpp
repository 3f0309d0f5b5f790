// Selection formulas as the report window writes them, run on a fixture view of the stand-in
// server: the rows kept, the condition sent with bound values, and the refusals.
#include "platform/report/Errors.h"
#include "support/ChaveDosTestes.h"
#include "platform/report/ReportEngine.h"
#include "support/TestDb.h"
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

const char* kModelo = R"([report]
kind = bands
title = Seleção
sort = {id}

[source]
tables = vw_sel_teste

[query]
SELECT id, adm_codigo_admin, loj_numero_loja, data_trans, data_pag, mov_financ, nome FROM vw_sel_teste

[columns]
Id | 10 | right | 0 | {id}
)";

// The real source, remembering what it was asked to run.
struct Gravada : DataSource {
    std::shared_ptr<DataSource> real;
    QStringList sql;
    QList<QList<QVariant>> valores;
    DataTable fetch(const QString& s, const QList<QVariant>& v) override {
        sql << s;
        valores << v;
        return real->fetch(s, v);
    }
};

class Selecao : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db = std::make_unique<TestDb::Fresh>();
        db->exec(R"(CREATE TABLE sel_teste (id int, adm_codigo_admin varchar(2), loj_numero_loja int,
                      data_trans timestamp, data_pag date, mov_financ char(2), nome varchar(30));
                    INSERT INTO sel_teste VALUES
                      (1, '01', 1, '2024-03-05 10:00', '2024-03-20', '  ', 'D''Ávila'),
                      (2, '02', 3, '2024-03-31 23:00', '2024-04-10', 'CM', 'Silva'),
                      (3, '01', 2, '2024-04-01 00:00', '2024-03-25', '  ', 'Souza'),
                      (4, '03', 1, '2024-02-28 08:00', '2024-02-29', 'CO', NULL),
                      (5, '01', 3, '2024-03-15 12:00', '2024-05-01', 'CM', 'D''Ávila Jr');
                    CREATE VIEW vw_sel_teste AS SELECT * FROM sel_teste;
                    GRANT SELECT ON sel_teste, vw_sel_teste TO zel_dados;)");
        dir = std::make_unique<QTemporaryDir>();
        QFile f(dir->path() + "/SELECAO_PG.rpt");
        f.open(QIODevice::WriteOnly);
        f.write(kModelo);
    }
    static void TearDownTestSuite() {
        dir.reset();
        db.reset();
    }
    void SetUp() override {
        setPreviewHandler([this](std::shared_ptr<const Document> d, bool) { doc = std::move(d); });
        fonte = std::make_shared<Gravada>();
        auto c = std::make_shared<odbc::Connection>(database::ChaveDosTestes::conexao());
        c->open(db->connectionString());
        fonte->real = std::make_shared<OdbcDataSource>(c);
    }
    void TearDown() override { setPreviewHandler(nullptr); }

    QList<int> ids(const QString& selecao) {
        doc.reset();
        ReportEngine e;
        e.useDataSource(fonte);
        e.setReportFileName(dir->path() + "/SELECAO_PG.rpt");
        e.setSelectionFormula(selecao);
        e.run();
        QList<int> r;
        static const QRegularExpression numero("^\\d+$");
        for (int p = 0; p < doc->pageCount(); ++p)
            for (const QString& l : doc->pageText(p).split('\n'))
                if (numero.match(l).hasMatch()) r << l.toInt();
        return r;
    }
    static inline std::unique_ptr<TestDb::Fresh> db;
    static inline std::unique_ptr<QTemporaryDir> dir;
    std::shared_ptr<Gravada> fonte;
    std::shared_ptr<const Document> doc;
};

}  // namespace

// Each text with its expected rows: IN lists of codes and numbers, ranges of DateTime with
// the reports' runs of blanks, the forecast's nested text with the pending status, and/or
// precedence, an apostrophe written twice, and NOT over a Null.
TEST_F(Selecao, FormulasKeepTheirRows) {
    struct Caso { QString texto; QList<int> esperado; };
    const QString v = "{vw_sel_teste.";
    const Caso casos[] = {
        {v + "Adm_Codigo_Admin} = '01'", {1, 3, 5}},
        {v + "Loj_Numero_loja} IN [1, 3]", {1, 2, 4, 5}},
        {v + "Adm_Codigo_Admin} in ['01','03']", {1, 3, 4, 5}},
        {" " + v + "Data_Trans} in  DateTime (2024, 3, 1,0,0,0) to  DateTime (2024, 3, 31,23,59,59) ", {1, 2, 5}},
        {v + "Adm_Codigo_Admin} = '01' and  " + v + "Data_Trans} in  DateTime (2024, 3, 1,0,0,0) to  DateTime (2024, 3, 31,23,59,59) ", {1, 5}},
        {"     (" + v + "Data_Trans} <  DateTime (2024, 4, 1,0,0,0)) and (   (    " + v +
             "Data_Pag} < DateTime (2024, 4, 1,0,0,0)          and " + v + "Mov_Financ} = '  ')      or ( " + v +
             "Data_Pag} >= DateTime (2024, 4, 1,0,0,0)))",
         {1, 2, 5}},
        {v + "Adm_Codigo_Admin} = '02' or " + v + "Adm_Codigo_Admin} = '03' and " + v + "Loj_Numero_loja} = 3", {2}},
        {"(" + v + "Adm_Codigo_Admin} = '02' or " + v + "Adm_Codigo_Admin} = '03') and " + v + "Loj_Numero_loja} = 1", {4}},
        {v + "Nome} = 'D''Ávila'", {1}},
        {"not (" + v + "Nome} = 'Silva')", {1, 3, 4, 5}},
        {v + "Nome} = 'D''Ávila' and Year (" + v + "Data_Trans}) = 2024", {1}},
    };
    for (const Caso& c : casos) {
        fonte->sql.clear();
        EXPECT_EQ(ids(c.texto), c.esperado) << c.texto.toStdString();
        ASSERT_EQ(fonte->sql.size(), 1);
        // The condition reaches the server with markers; no value is pasted into the text.
        EXPECT_TRUE(fonte->sql[0].contains(" WHERE ")) << fonte->sql[0].toStdString();
        EXPECT_FALSE(fonte->sql[0].contains("Ávila"));
        EXPECT_FALSE(fonte->sql[0].contains("'01'"));
    }
    fonte->sql.clear();
    fonte->valores.clear();
    ids(v + "Nome} = 'D''Ávila'");
    ASSERT_EQ(fonte->valores.size(), 1);
    ASSERT_EQ(fonte->valores[0].size(), 1);
    EXPECT_EQ(fonte->valores[0][0].toString(), "D'Ávila");
}

// A malformed formula and a field of a table the report does not read are refused before any
// SQL is sent; a field the view lacks is refused as the selection's fault.
TEST_F(Selecao, RefusedFormulas) {
    struct Caso { QString texto; bool semSql; };
    const Caso casos[] = {
        {"{vw_sel_teste.Adm_Codigo_Admin} in ['01', ", true},
        {"{vw_sel_teste.Adm_Codigo_Admin} = '01' and and", true},
        {"{outra_tabela.Adm_Codigo_Admin} = '01'", true},
        {"{vw_sel_teste.Coluna_Nova} = 1", false},
    };
    for (const Caso& c : casos) {
        fonte->sql.clear();
        try {
            ids(c.texto);
            ADD_FAILURE() << "accepted: " << c.texto.toStdString();
        } catch (const AppError& e) {
            EXPECT_EQ(e.number, kSelectionRefused) << c.texto.toStdString() << " " << e.description.toStdString();
        }
        if (c.semSql) { EXPECT_TRUE(fonte->sql.isEmpty()) << c.texto.toStdString(); }
    }
}

// The statement the server receives for an IN list holds the column and the list's markers, in
// that order; an empty list keeps no row there too, without an error.
TEST_F(Selecao, InSendsItsList) {
    struct Caso { QString texto; QString condicao; QList<QVariant> valores; QList<int> esperado; };
    const Caso casos[] = {
        {"{vw_sel_teste.Loj_Numero_loja} IN [3]", "(Loj_Numero_loja IN (?))", {3}, {2, 5}},
        {"{vw_sel_teste.Adm_Codigo_Admin} IN ['01', '03']", "(Adm_Codigo_Admin IN (?, ?))", {"01", "03"}, {1, 3, 4, 5}},
        {"{vw_sel_teste.Loj_Numero_loja} IN []", "(1 = 0)", {}, {}},
        {"{vw_sel_teste.Adm_Codigo_Admin} = '01' and {vw_sel_teste.Loj_Numero_loja} IN []", "(Adm_Codigo_Admin = ?) AND (1 = 0)",
         {"01"}, {}},
    };
    for (const Caso& c : casos) {
        fonte->sql.clear();
        fonte->valores.clear();
        EXPECT_EQ(ids(c.texto), c.esperado) << c.texto.toStdString();
        ASSERT_EQ(fonte->sql.size(), 1);
        EXPECT_TRUE(fonte->sql[0].endsWith(" WHERE " + c.condicao)) << fonte->sql[0].toStdString();
        EXPECT_EQ(fonte->valores[0], c.valores) << c.texto.toStdString();
    }
}
