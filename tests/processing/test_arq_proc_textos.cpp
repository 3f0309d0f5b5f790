// The processed-files search as each server kind receives it, through the recording driver:
// the full example, the financial-discard status with and without an origin, "latest only"
// on each kind, no condition at all, and a user's own stores.
#include "data_access/FuncSQL.h"
#include "data_access/modDralo.h"
#include "platform/report/Engine.h"
#include "processing/LogDescartes.h"
#include "processing/frmArqProc.h"
#include "processing/frmArqProc_Det.h"
#include "session/globals.h"
#include "support/TextosGravados.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Drives the real search form and compares, blank for blank, the statement text that reaches the
// recording driver. The fixture supplies canned answers for the lookups the form makes on the way,
// so an expected text depends only on the widgets set, the server kind and the user.
class TextosArqProc : public TextosGravados {
protected:
    // The base SetUp has to run first: the recorder whose answer is replaced here belongs to the
    // base fixture.
    void SetUp() override {
        TextosGravados::SetUp();
        rec->answer = [this](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            // Tested before the procedure names, so a template lookup that also mentions one of
            // them still gets an empty result.
            if (t.contains("CRM_TEMPLATES")) return r;   // no statement templates
            if (t.contains("CNC_CONS_HIERARQUIA")) {
                // A store and the one below it.
                const int n = QRegularExpression("HIERARQUIA\\D*(\\d+)").match(t).captured(1).toInt();
                r.recordset = makeRecordset({"HIERARQUIA"}, {{QString("%1,%2").arg(n).arg(n + 1)}});
            }
            else if (t.contains("CNC_CONS_LOJA_SUPERIOR")) r.recordset = makeRecordset({"Loj_Numero_Loja"}, QList<QVariantList>{{10}, {20}});
            return r;
        };
    }
    // Module state is reset before the base connects, so consecutive texto calls in one test, with
    // different server kinds, do not inherit each other's state.
    void base(const QString& conn) {
        modDralo::reiniciarEstado();
        TextosGravados::base(conn);
    }
    // The cases below fill this by position, so reordering the fields would silently change what
    // they test. For the two combo indexes, -1 means nothing selected.
    struct Filtros {
        bool origem = false, loja = false, ultimo = false, periodo = false;
        int situacao = -1, status = -1;
    };
    // Each call builds a fresh form, sets its widgets from the filters and returns the text sent.
    // The dates are set even when the period is off, so the checkbox alone decides whether they
    // count.
    QString texto(const QString& conn, const Filtros& f) {
        base(conn);
        frmArqProc w;
        auto* origem = w.findChild<QComboBox*>("dcOrigem");
        origem->addItem("Vendas", "01");
        // The -1 is needed because a combo box selects the first item added to it when it was
        // empty; without it every case would carry an origin.
        origem->setCurrentIndex(f.origem ? 0 : -1);
        auto* loja = w.findChild<QComboBox*>("dcLojas");
        loja->addItem("Loja 10", "10");
        loja->setCurrentIndex(f.loja ? 0 : -1);
        w.findChild<QComboBox*>("dcSituacao")->setCurrentIndex(f.situacao);
        w.findChild<QComboBox*>("dcStatus")->setCurrentIndex(f.status);
        w.findChild<QCheckBox*>("chkExibirUltimoProc")->setChecked(f.ultimo);
        w.findChild<QCheckBox*>("chkIntervalo")->setChecked(f.periodo);
        w.findChild<QDateEdit*>("dtpInicial")->setDate(QDate(2024, 3, 1));
        w.findChild<QDateEdit*>("dtpFinal")->setDate(QDate(2024, 3, 31));
        inquiry::InquiryStatement q;
        // EXPECT rather than ASSERT, since ASSERT can only be used in functions returning void.
        EXPECT_TRUE(w.filtros(q, conn));
        return enviado(conn, q.montar(conn));
    }
    // Formatted by FuncSQL itself, so the tests pin where the period clause stands and not how
    // each server writes its dates.
    static QString periodo(const QString& conn) {
        return FuncSQL::fnSQLPeriodo(conn, " AProc_Data_Movimento ", QDate(2024, 3, 1), QDate(2024, 3, 31), true);
    }
};

}  // namespace

// All filters but "latest only" together, which fixes the clause order: origin, stores, situation,
// period, status. Store 10 becomes (10,11) through the canned hierarchy.
TEST_F(TextosArqProc, ExemploSqlServer) {
    Filtros f;
    f.origem = f.loja = f.periodo = true;
    f.situacao = 0;   // "Ativa"
    f.status = 0;     // "Ok"
    EXPECT_EQ(texto(kSql, f), "SELECT  * FROM VW_Arquivos_Proc_GRID WHERE  Or_Codigo = '01' AND Loj_Numero_Loja IN "
                              "(10,11) AND Loj_Ind_Ativa = 'S' AND" + periodo(kSql) + " AND Aproc_Ind_Status = 0");
}

// Status index 2 adds the discount totals to the status condition, and index 4 searches for 999.
// For "latest only", SQL Server takes TOP 1 in the select itself, while Oracle wraps the ordered
// query and limits it outside, because ROWNUM is assigned before ORDER BY applies.
TEST_F(TextosArqProc, StatusSemCondicaoEUltimo) {
    const QString cab = "SELECT  * FROM VW_Arquivos_Proc_GRID WHERE ";
    const QString ordem = " ORDER BY AProc_Data_Entrada DESC";
    struct Caso {
        const char* nome;
        QString conn;
        Filtros f;
        QString esperado;
    } casos[] = {
        {"998 com origem", kSql, {true, false, false, false, -1, 2},
         cab + " Or_Codigo = '01'  AND Aproc_Ind_Status = 1AND (Tot_Desc_Aj > 0 or Tot_Desc_PRec > 0)"},
        {"998 sem origem", kSql, {false, false, false, false, -1, 2},
         cab + " Aproc_Ind_Status = 1 AND  (Tot_Desc_Aj > 0 or Tot_Desc_PRec > 0)"},
        {"só o status", kSql, {false, false, false, false, -1, 4}, cab + " Aproc_Ind_Status = 999"},
        {"situação inativa", kSql, {false, false, false, false, 1, -1}, cab + " Loj_Ind_Ativa = 'N' "},
        {"nada", kSql, {}, "SELECT * FROM VW_Arquivos_Proc_GRID "},
        {"nada, último, SQL Server", kSql, {false, false, true, false, -1, -1},
         "SELECT TOP 1 * FROM VW_Arquivos_Proc_GRID " + ordem},
        {"último, SQL Server", kSql, {true, false, true, false, -1, -1},
         "SELECT  TOP 1 * FROM VW_Arquivos_Proc_GRID WHERE  Or_Codigo = '01' " + ordem},
        {"último, Oracle", kOra, {true, false, true, false, -1, -1},
         "SELECT * FROM (SELECT  * FROM VW_Arquivos_Proc_GRID WHERE  Or_Codigo = '01' " + ordem +
             ") WHERE ROWNUM <= 1"},
        {"nada, último, Oracle", kOra, {false, false, true, false, -1, -1},
         "SELECT * FROM (SELECT * FROM VW_Arquivos_Proc_GRID " + ordem + ") WHERE ROWNUM <= 1"},
    };
    // The case name is printed on failure, and the remaining cases still run.
    for (const Caso& c : casos) EXPECT_EQ(texto(c.conn, c.f), c.esperado) << c.nome;
}

// A user other than "Admin" without a chosen store sees his own stores.
TEST_F(TextosArqProc, UsuarioComLojas) {
    globals::gsUsuario = "Ana";
    // The superior-store lookup gives 10 and 20, and each is expanded by the hierarchy answer:
    // 10,11 and 20,21.
    EXPECT_EQ(texto(kSql, {}), "SELECT  * FROM VW_Arquivos_Proc_GRID WHERE  Loj_Numero_Loja IN (10,11,20,21) ");
}

// The detail's read by key and by identity, and the five log calls, each with the separator
// of blanks its procedure's text carries.
TEST_F(TextosArqProc, ChamadasDoDetalheEDoLog) {
    // The origin code keeps its trailing blank, which must come out inside the quotes as '01 '.
    inquiry::ChaveArqProc k{"01 ", 10, QDateTime(QDate(2024, 3, 5), QTime(0, 0)), 7, 2};
    const QString b9 = QString(9, ' ') + ", ";
    EXPECT_EQ(frmArqProc_Det::chamada(k), "CNC_CONS_APROC_GRID '01 '" + b9 + "10" + b9 + "'05/03/2024 00:00:00'" + b9 + "7" + b9 + "2");
    // The qint32 overload reads by identity: another procedure, with a single argument.
    EXPECT_EQ(frmArqProc_Det::chamada(qint32(4711)), "CNC_CONS_APROC_GRID_2 4711");

    // Each text as composed: the procedure's own blanks before every comma.
    QStringList esperado;
    // Only the first entry spells out std::tuple; the others take their type from it. The order of
    // entries matters, as it becomes the expected reading order of the log.
    for (const auto& [tipo, nome, brancos] : {std::tuple{processing::TipoDescarte::Transacao, "CNC_CONS_DESC_CONCIL", 9},
                                              {processing::TipoDescarte::Previsao, "CNC_CONS_DESC_PREC", 8},
                                              {processing::TipoDescarte::Ajuste, "CNC_CONS_DESC_AJUSTES", 11},
                                              {processing::TipoDescarte::Recebimento, "CNC_CONS_DESC_REC", 7},
                                              {processing::TipoDescarte::ErroGenerico, "CNC_CONS_ERROS_GENERIC", 12}}) {
        const QString b = QString(brancos, ' ') + ", ";
        EXPECT_EQ(processing::chamadaDescarte(tipo, k, std::nullopt),
                  QString(nome) + " '01 '" + b + "10" + b + "'05/03/2024 00:00:00'" + b + "7" + b + "2" + b + "NULL");
        esperado << nome;
    }
    // The log reads them in that order.
    base(kSql);
    // Drops whatever base sent, so only the log's own calls are compared.
    rec->clear();
    processing::lerLogDescartes(k);
    QStringList chamadas;
    for (const QString& t : rec->executed())
        if (t.contains("CNC_CONS_") && !t.contains("CRM_TEMPLATES")) chamadas << t.section(' ', 0, 0);
    // Comparing whole lists catches a missing, repeated or extra call as well as a wrong order.
    EXPECT_EQ(chamadas, esperado);
    // With a value as last argument, 31 takes the place of NULL and the padding stays the same.
    EXPECT_EQ(processing::chamadaDescarte(processing::TipoDescarte::Ajuste, k, 31),
              "CNC_CONS_DESC_AJUSTES '01 '" + QString(11, ' ') + ", 10" + QString(11, ' ') + ", '05/03/2024 00:00:00'" +
                  QString(11, ' ') + ", 7" + QString(11, ' ') + ", 2" + QString(11, ' ') + ", 31");
}

// The check of an expected date with its 13 blanks, and the rows the non-processed report
// stores, inside a transaction that ends rolled back.
TEST_F(TextosArqProc, DatasPrevistasERelatorio) {
    base(kSql);
    // Replaces the answer from SetUp, so here only the origin lookup returns a row. Its weekday
    // flags are all 1, and its name has an apostrophe to exercise quoting.
    rec->answer = [](const QString& t, const QList<QVariant>&) {
        odbc::ExecResult r;
        if (t.contains("CNC_CONS_OR") && !t.contains("CRM_TEMPLATES"))
            r.recordset = makeRecordset({"Or_Codigo", "Or_Nome", "Or_Loja", "Or_Domingo", "Or_Segunda", "Or_Terca",
                                         "Or_Quarta", "Or_Quinta", "Or_Sexta", "Or_Sabado"},
                                        {{"01", "D'Ávila Vendas", 1, 1, 1, 1, 1, 1, 1, 1}});
        return r;
    };
    auto log = std::make_shared<QList<report::Operation>>();
    // Every engine created writes to the same shared list, which therefore can still be read after
    // the engine is gone.
    report::setEngineFactory([log] { return std::make_unique<report::RecordingEngine>(log); });
    frmArqProc w;
    auto* origem = w.findChild<QComboBox*>("dcOrigem");
    origem->addItem("D'Ávila Vendas", "01");
    origem->setCurrentIndex(0);
    // Start and end are the same day, so the range holds a single date to check.
    w.findChild<QDateEdit*>("dtpInicial")->setDate(QDate(2024, 3, 1));
    w.findChild<QDateEdit*>("dtpFinal")->setDate(QDate(2024, 3, 1));
    rec->clear();
    // The sent text is matched below as a whole list entry, not as a fragment. It differs from the
    // composed one: two blanks follow the name, and the padding remains only after the bare NULL.
    w.findChild<QPushButton*>("cmdLocalizar")->click();
    const QString b = QString(13, ' ') + ", ";
    EXPECT_EQ(frmArqProc::chamadaPrevista("01", QDate(2024, 3, 1), std::nullopt),
              "CNC_CONS_APROC_GRID_NPROC '01'" + b + "'01/03/2024'" + b + "NULL" + b + "NULL");
    EXPECT_EQ(frmArqProc::chamadaPrevista("01", QDate(2024, 3, 1), 10),
              "CNC_CONS_APROC_GRID_NPROC '01'" + b + "'01/03/2024'" + b + "10" + b + "NULL");
    // As the statement layer sends it.
    EXPECT_TRUE(rec->executed().contains("CNC_CONS_APROC_GRID_NPROC  '01', '01/03/2024', NULL             , NULL"))
        << rec->executed().join('\n').toStdString();

    // The second tab must be current before printing, as this test expects the non-processed rows
    // to be stored.
    w.findChild<QTabWidget*>("tabLista")->setCurrentIndex(1);
    rec->clear();
    w.findChild<QPushButton*>("cmdImprime")->click();
    const QString todos = rec->executed().join('\n');
    // The apostrophe in the name arrives doubled, as an SQL literal requires.
    EXPECT_TRUE(todos.contains("sp_Aux_Arquivos_Nao_Proc_inc  'D''Ávila Vendas', '', '01/03/2024 00:00:00'")) << todos.toStdString();
    // One transaction is opened and rolled back with no commit, so the rows stored for the report
    // do not outlive it.
    EXPECT_EQ(rec->texts(RecordedCall::Begin).size(), 1);
    EXPECT_EQ(rec->texts(RecordedCall::Rollback).size(), 1);
    EXPECT_EQ(rec->texts(RecordedCall::Commit).size(), 0);
    // Stops here on an empty log, because last() needs at least one element.
    ASSERT_FALSE(log->isEmpty());
    EXPECT_EQ(log->last().name, "run");
    EXPECT_EQ(s->texts(), QStringList());
    // The factory is global, so it is cleared to keep later tests from recording into this log.
    report::setEngineFactory(nullptr);
}
