// The forecast reports as SQL Server and Oracle receive them: reports 0 to 3 with their nine
// formulas and SQL text, reports 4 and 5 with their 18 parameters (19 on Oracle), through the
// recording engine.
#include "receivables/RelatorioPrevRec.h"
#include "receivables/RelatorioPrevRecTrans.h"
#include "data_access/Database.h"
#include "data_access/FuncSQL.h"
#include "support/RelatorioTextos.h"
#include "support/UiScript.h"
#include <QListWidget>
#include <QTreeWidget>

using receivables::FiltrosPrevRec;

namespace {

// Checks the exact text sent to the report engine, with no database server involved: a
// RecordingEngine logs each operation, and the tests compare that log, turned into strings, with
// literal lists. The dialect follows the current connection, which base() replaces, so base() has
// to run before the builder whose output is compared. Tests that don't call it first expect SQL
// Server output and switch to Oracle partway, which makes the order of their blocks matter. The
// last test goes through the dialogs as well, answering them with handlers queued in advance.
class RelatorioPrevRec : public RelatorioTextos {
protected:
    // Uses a new engine for each call, so the log holds only this call's operations, and returns
    // the list by value because the engine dies here. The connection is read at the moment of the
    // call, so the caller sets the dialect with base() first.
    QList<report::Operation> formulas(const FiltrosPrevRec& f, const receivables::TextosPrevRec& t,
                                      const visibilidade::Regra& v, int relat) {
        report::RecordingEngine e;
        receivables::formulasPrevisao(e, f, t, v, relat, database::connection());
        return *e.log;
    }
};

}  // namespace

// Formulas in the order the filters are read, then the SQL text: "Admin" without filters, and
// another user with every filter of the report.
TEST_F(RelatorioPrevRec, FormulasESql) {
    // The three periods below differ (d1 to d2, d1 to d1, d2 to d2), so a period tied to the wrong
    // column or formula shows up in the comparison.
    const QDate d1(2024, 3, 1), d2(2024, 3, 31);
    FiltrosPrevRec tudo;
    tudo.admin = "01";
    tudo.loja = "101";
    // The quote must be doubled in the SQL and the trailing blank kept, giving LIKE '12''3 %'.
    // Only an RO made up wholly of blanks counts as no filter.
    tudo.ro = "12'3 ";
    // The product reaches the SQL as Prod_Codigo = 'CR' but has no formula among those expected,
    // so the heading doesn't show it.
    tudo.produto = "CR";
    // "CO" is not compared literally: the clause becomes IN ('CM', '00'), with a null column
    // replaced by an empty string on SQL Server. The heading takes its wording from the texts
    // passed alongside the filters.
    tudo.mb = "CO";
    tudo.mf = "CO";
    tudo.tipoRV = true;
    tudo.aVista = true;
    // Zero is a real choice, not "no filter": it selects rows whose adjusted and forecast values
    // differ by at least 0.01.
    tudo.ajustes = 0;
    // mov filters PRec_Data_RO, pag filters PRec_Data_Pag_Real and prev filters PRec_Data_Pag. On
    // SQL Server the upper bound ends at 23:59:59.997, the last instant a DATETIME can hold before
    // midnight, so the one-day period in pag still covers that whole day.
    tudo.mov = {true, d1, d2};
    tudo.pag = {true, d1, d1};
    tudo.prev = {true, d2, d2};
    struct Caso {
        const char* nome;
        QString conn;
        FiltrosPrevRec filtros;
        // admin() adds no restriction; usuario() adds IN lists of administrators and stores. A
        // chosen administrator replaces its list with an equality, while a chosen store still
        // gives an IN list, here (101).
        visibilidade::Regra visao;
        // In this SQL the number changes just the ORDER BY: 0 and 3 sort by administrator and real
        // payment date, 1 and 2 by store and administrator.
        int relat;
        // The log is compared in the order of the calls, not of the formula numbers: 5 comes
        // before 4, and 3 after 6. For a restricted user with no administrator chosen, formula 1
        // is written twice, and the later "(PERMITIDAS)" is the one meant to stand.
        QStringList esperado;
    } casos[] = {
        {"Admin sem filtros, relatório 1", kSql, FiltrosPrevRec{}, admin(), 1,
         {"formula[0]: sistema = 'ZEL CONCILIAÇÃO'", "formula[1]: administradora = '(SEM FILTRO)'",
          "formula[5]: MB = '(SEM FILTRO)'", "formula[4]: MF = '(SEM FILTRO)'", "formula[6]: frml_tiporv = '(SEM FILTRO)'",
          "formula[3]: dataRO = '(SEM FILTRO)'", "formula[7]: dataPag = '(SEM FILTRO)'", "formula[8]: dataPrev = '(SEM FILTRO)'",
          "sqlQuery: SELECT * FROM VW_PREVISAO_RECEBIMENTO_GRID ORDER BY LOJ_NUMERO_LOJA, ADM_CODIGO_ADMIN"}},
        {"outro usuário sem filtros, Oracle, relatório 3", kOra, FiltrosPrevRec{}, usuario(), 3,
         {"formula[0]: sistema = 'ZEL CONCILIAÇÃO'", "formula[1]: administradora = '(SEM FILTRO)'",
          "formula[1]: administradora = '(PERMITIDAS)'", "formula[5]: MB = '(SEM FILTRO)'", "formula[4]: MF = '(SEM FILTRO)'",
          "formula[6]: frml_tiporv = '(SEM FILTRO)'", "formula[3]: dataRO = '(SEM FILTRO)'",
          "formula[7]: dataPag = '(SEM FILTRO)'", "formula[8]: dataPrev = '(SEM FILTRO)'",
          "sqlQuery: SELECT * FROM VW_PREVISAO_RECEBIMENTO_GRID WHERE VW_PREVISAO_RECEBIMENTO_GRID.Adm_Codigo_Admin IN ('01','03') AND "
          "Loj_Numero_Loja IN (101,102) ORDER BY ADM_CODIGO_ADMIN, PREC_DATA_PAG_REAL"}},
        {"todos os filtros, SQL Server, relatório 0", kSql, tudo, usuario(), 0,
         {"formula[0]: sistema = 'ZEL CONCILIAÇÃO'", "formula[1]: administradora = 'D'ÁVILA CARD'",
          "formula[2]: ro = '12'3 '", "formula[5]: MB = 'CONCILIADO'", "formula[4]: MF = 'CONCILIADO MF'",
          "formula[6]: frml_tiporv = 'À VISTA'", "formula[3]: dataRO = 'de 01/03/2024 ate 31/03/2024'",
          "formula[7]: dataPag = 'de 01/03/2024 ate 01/03/2024'", "formula[8]: dataPrev = 'de 31/03/2024 ate 31/03/2024'",
          // The chosen store's hierarchy, of the stores he sees.
          "sqlQuery: SELECT * FROM VW_PREVISAO_RECEBIMENTO_GRID WHERE VW_PREVISAO_RECEBIMENTO_GRID.Adm_Codigo_Admin = '01' AND "
          "Loj_Numero_Loja IN (101) AND (PRec_Numero_RO LIKE '12''3 %' AND Prod_Codigo = 'CR' AND "
          "ISNULL(PRec_Concil_Bancaria,'') IN ('CM', '00') AND ISNULL(PRec_Conc_Admin_Mov_Financ,'') IN ('CM','00') AND "
          "PRec_Tipo_Plano IN ('01', '04') AND ABS(PRec_Valor_Ajustado - PRec_Valor_Previsto) >= 0.01 AND "
          "PRec_Data_RO BETWEEN CONVERT(DATETIME, '01/03/2024', 103)     AND CONVERT(DATETIME, '31/03/2024 23:59:59.997', 103) AND "
          "PRec_Data_Pag_Real BETWEEN CONVERT(DATETIME, '01/03/2024', 103)     AND CONVERT(DATETIME, '01/03/2024 23:59:59.997', 103) AND "
          "PRec_Data_Pag BETWEEN CONVERT(DATETIME, '31/03/2024', 103)     AND CONVERT(DATETIME, '31/03/2024 23:59:59.997', 103))"
          " ORDER BY ADM_CODIGO_ADMIN, PREC_DATA_PAG_REAL"}},
    };
    // The third text is the one for MF and the fourth the one for MB, so swapping them would
    // exchange formulas 4 and 5. The store name appears in none of the expected formulas.
    const receivables::TextosPrevRec textos{"D'ÁVILA CARD", "LOJA CENTRO", "CONCILIADO MF", "CONCILIADO"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        base(c.conn);
        EXPECT_EQ(linhas(formulas(c.filtros, textos, c.visao, c.relat)), c.esperado);
    }
}

// The clauses that differ by case: pending statuses compared with two blanks in the dialect's
// null replacement, instalments, retained summaries (something retained, as the inquiry finds
// them), an RO of blanks adding nothing, the order of report 2.
TEST_F(RelatorioPrevRec, ClausulasUmaAUma) {
    struct Caso {
        const char* nome;
        QString conn;
        // Each lambda starts from default filters and sets only the fields its case is about, so
        // any other clause in the result would come from a default.
        std::function<FiltrosPrevRec()> filtros;
        int relat;
        QString sql;
    } casos[] = {
        {"pendentes no Oracle", kOra, [] { FiltrosPrevRec f; f.mb = "  "; f.mf = "  "; return f; }, 2,
         "SELECT * FROM VW_PREVISAO_RECEBIMENTO_GRID WHERE NVL(PRec_Concil_Bancaria,'  ') = '  ' AND "
         "NVL(PRec_Conc_Admin_Mov_Financ,'  ') = '  ' ORDER BY LOJ_NUMERO_LOJA, ADM_CODIGO_ADMIN"},
        {"parcelado e retidos", kSql, [] { FiltrosPrevRec f; f.tipoRV = true; f.aVista = false; f.ajustes = 3; return f; }, 0,
         "SELECT * FROM VW_PREVISAO_RECEBIMENTO_GRID WHERE PRec_Tipo_Plano = '03' AND PRec_Valor_Retido <> 0 "
         "ORDER BY ADM_CODIGO_ADMIN, PREC_DATA_PAG_REAL"},
        {"RO só de brancos, sem ajuste, PBM", kSql, [] { FiltrosPrevRec f; f.ro = "   "; f.semAjuste = true; return f; }, 3,
         "SELECT * FROM VW_PREVISAO_RECEBIMENTO_GRID ORDER BY ADM_CODIGO_ADMIN, PREC_DATA_PAG_REAL"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The connection text is passed as an argument here, so this test needs no base() call.
        EXPECT_EQ(receivables::sqlPrevisao(c.filtros(), admin(), c.relat, c.conn), c.sql);
    }
}

// Reports 4 and 5: the eighteen texts in order, the defaults "-1" and "01/01/1900", the
// labels with their at sign on both databases, the cursor as the nineteenth on Oracle, and
// the administrators' names cut at 217 characters with "..." past 220.
TEST_F(RelatorioPrevRec, Parametros) {
    FiltrosPrevRec f;
    const receivables::TextosPrevRec t{"", "", "", ""};
    // The codes arrive already quoted and joined, and go into the parameter as they are; the names
    // travel separately for the heading.
    const receivables::EscolhaAdministradoras adm{"'01','02'", "ALFA CARD, BETA CARD"};
    // With no filters, the blank store name stays blank, while the MB, MF and plan type labels
    // fall back to "(SEM FILTRO)".
    const QStringList sql = {
        "parameter[0]: @LOJA;-1;true", "parameter[1]: @DATA_INI_MOV;01/01/1900;true",
        "parameter[2]: @DATA_FIN_MOV;01/01/1900;true", "parameter[3]: @ADMINISTRADORA;'01','02';true",
        "parameter[4]: @DATA_INI_PAG;01/01/1900;true", "parameter[5]: @DATA_FIN_PAG;01/01/1900;true",
        "parameter[6]: @CAMPO;VALOR_CREDITO;true", "parameter[7]: @MB;-1;true", "parameter[8]: @MF;-1;true",
        "parameter[9]: @TIPO_RV;-1;true", "parameter[10]: @NOME_ADMIN;ALFA CARD, BETA CARD;true",
        "parameter[11]: @NOME_LOJA;;true", "parameter[12]: @NOME_MB;(SEM FILTRO);true",
        "parameter[13]: @NOME_MF;(SEM FILTRO);true", "parameter[14]: @NOME_TIPO_RV;(SEM FILTRO);true",
        "parameter[15]: @CAMPO_DATA;MOV;true", "parameter[16]: @PRODUTO;-1;true", "parameter[17]: @USUARIO;Joana;true"};
    {
        // Has to run before base(kOra) below, since the expected names carry the SQL Server at
        // sign. The block also lets the Oracle engine start later with an empty log.
        report::RecordingEngine e;
        receivables::parametrosPrevisao(e, f, t, adm, receivables::colunaValor(5));
        EXPECT_EQ(linhas(*e.log), sql);
    }
    base(kOra);
    QStringList ora;
    // Derives the Oracle list from the SQL Server one by dropping the at sign after the first ":
    // ". In "parameter[0]: @LOJA;-1;true" that colon is at 12, so the character at 14 is removed.
    // The @NOME_ labels and @USUARIO keep theirs.
    for (QString l : sql) {
        const int i = l.indexOf(": ") + 2;
        if (!l.mid(i).startsWith("@NOME_") && !l.mid(i).startsWith("@USUARIO")) l.remove(i, 1);
        ora << l;
    }
    ora << "parameter[18]: CR_CURSOR;NULL;true";
    f.loja = "101";
    f.mb = "  ";
    f.mf = "CO";
    // aVista is left at its default, which the expected list reads as À VISTA, sent as 0.
    f.tipoRV = true;
    f.mov = {true, QDate(2024, 6, 1), QDate(2024, 6, 30)};
    f.pag = {true, QDate(2024, 7, 1), QDate(2024, 7, 2)};
    f.produto = "CR";
    // The RO, the forecast period, the adjustment option and the administrator are set but change
    // nothing expected below: these reports have no parameter for the first three, and the
    // administrators come from adm, so "03" must not appear.
    f.ro = "999";
    f.prev = {true, QDate(2024, 1, 1), QDate(2024, 1, 2)};
    f.ajustes = 0;
    f.admin = "03";
    // Only the entries the filters touch are replaced. Entries 3, 6, 10, 15, 17 and 18 keep their
    // derived values, which also proves that the filters leave them alone.
    ora[0] = "parameter[0]: LOJA;101;true";
    ora[1] = "parameter[1]: DATA_INI_MOV;01/06/2024;true";
    ora[2] = "parameter[2]: DATA_FIN_MOV;30/06/2024;true";
    ora[4] = "parameter[4]: DATA_INI_PAG;01/07/2024;true";
    ora[5] = "parameter[5]: DATA_FIN_PAG;02/07/2024;true";
    // Pending goes out as two blanks, distinct from the "-1" that means no filter, so the value
    // must not be trimmed.
    ora[7] = "parameter[7]: MB;  ;true";
    ora[8] = "parameter[8]: MF;CO;true";
    ora[9] = "parameter[9]: TIPO_RV;0;true";
    ora[11] = "parameter[11]: @NOME_LOJA;LOJA CENTRO;true";
    ora[12] = "parameter[12]: @NOME_MB;PENDENTE;true";
    ora[13] = "parameter[13]: @NOME_MF;CONCILIADO;true";
    ora[14] = "parameter[14]: @NOME_TIPO_RV;À VISTA;true";
    ora[16] = "parameter[16]: PRODUTO;CR;true";
    report::RecordingEngine e;
    receivables::parametrosPrevisao(e, f, {"ALFA", "LOJA CENTRO", "CONCILIADO", "PENDENTE"}, adm,
                                    receivables::colunaValor(5));
    EXPECT_EQ(linhas(*e.log), ora);

    const QString longos = QString(230, 'N');
    // The limit is inclusive: 220 characters pass whole, while 221 are cut to 217 plus the three
    // dots, which is 220 again.
    EXPECT_EQ(receivables::nomesParaRelatorio(QString(220, 'N')), QString(220, 'N'));
    EXPECT_EQ(receivables::nomesParaRelatorio(longos), QString(217, 'N') + "...");
    EXPECT_EQ(receivables::nomesParaRelatorio(QString(221, 'N')).size(), 220);
}

// The forecast by transaction: the whole list of operations for "Admin" without filters on
// SQL Server, the IN lists and "(PERMITADAS)" of another user on Oracle, and every filter once.
TEST_F(RelatorioPrevRec, PorTransacao) {
    using receivables::FiltrosPrevRecTrans;
    {
        report::RecordingEngine e;
        receivables::relatorioPrevRecTrans(e, FiltrosPrevRecTrans{}, {}, 0, admin());
        // Comparing the whole list makes a missing, extra or reordered operation fail, including
        // the connect text set before "run". Report 0 is the analytic one, hence "analitico =
        // true".
        EXPECT_EQ(linhas(*e.log),
                  (QStringList{"reset", "reportFileName: " + modelo("REL_CR_CONCILIACAO_REC_TRANS", "_SQL"),
                               "formula[0]: sistema = 'ZEL CONCILIAÇÃO'", "formula[1]: administradora = '(SEM FILTRO)'",
                               "formula[2]: loja = '(SEM FILTRO)'", "formula[3]: ro = '(SEM FILTRO)'",
                               "formula[4]: periodo = '(SEM FILTRO)'", "formula[5]: dtpag = '(SEM FILTRO)'",
                               "formula[6]: mf = '(SEM FILTRO)'", "formula[7]: produto = '(SEM FILTRO)'",
                               "formula[8]: mv = '(SEM FILTRO)'", "formula[9]: analitico = true",
                               "formula[10]: tiporv = '(SEM FILTRO)'",
                               "sqlQuery: SELECT * FROM VW_CONCIL_REC_TRANS ORDER BY LOJ_NUMERO_LOJA, ADM_CODIGO_ADMIN, DATA_PAG_RV",
                               "windowState: maximized", "connect: DSN=srv;UID=u;PWD=p;DSQ=zel;", "run"}));
    }
    // Stays in force for the rest of the test, so the case with every filter further down is also
    // Oracle.
    base(kOra);
    {
        report::RecordingEngine e;
        receivables::relatorioPrevRecTrans(e, FiltrosPrevRecTrans{}, {}, 1, usuario());
        const QStringList l = linhas(*e.log);
        // Skips "reset" and the template. Without a chosen administrator or store, a restricted
        // user gets formulas 1 and 2 written twice, the second text replacing "(SEM FILTRO)".
        EXPECT_EQ(l.mid(2, 5), (QStringList{"formula[0]: sistema = 'ZEL CONCILIAÇÃO'", "formula[1]: administradora = '(SEM FILTRO)'",
                                           "formula[1]: administradora = '(PERMITADAS)'", "formula[2]: loja = '(SEM FILTRO)'",
                                           "formula[2]: loja = '(PERMITIDAS)'"}));
        // Looked up by content, since the repeated formulas shift the positions that follow.
        EXPECT_TRUE(l.contains("formula[9]: analitico = false"));
        EXPECT_EQ(operacao(*e.log, "sqlQuery"),
                  "SELECT * FROM VW_CONCIL_REC_TRANS WHERE VW_CONCIL_REC_TRANS.Adm_Codigo_Admin IN ('01','03') AND Loj_Numero_Loja IN (101,102)"
                  " ORDER BY LOJ_NUMERO_LOJA, ADM_CODIGO_ADMIN, DATA_PAG_RV");
        EXPECT_EQ(operacao(*e.log, "connect"), "DSN=zel;UID=u;PWD=p;");
    }
    FiltrosPrevRecTrans f;
    f.admin = "01";
    f.loja = "101";
    // In this report the number filters CDet_Numero_RV, again as a prefix with the quote doubled:
    // LIKE '4''5%'.
    f.ro = "4'5";
    f.mov = {true, QDate(2024, 6, 30), QDate(2024, 6, 30)};
    f.pag = {true, QDate(2024, 7, 1), QDate(2024, 7, 31)};
    f.mf = "CO";
    f.mv = "CO";
    f.produto = "DB";
    f.tipoRV = true;
    f.aVista = false;
    report::RecordingEngine e;
    // The texts go in the order administrator, store, product, MF, MV, which is not the order of
    // the formulas: the product is formula 7, after MF at 6.
    receivables::relatorioPrevRecTrans(e, f, {"D'ÁVILA", "LOJA CENTRO", "DÉBITO", "CONCILIADO", "CONCILIADO MV"}, 0,
                                       usuario());
    // With an administrator and a store chosen, each of the eleven formulas is written once, even
    // for a restricted user.
    EXPECT_EQ(linhas(*e.log).mid(2, 11),
              (QStringList{"formula[0]: sistema = 'ZEL CONCILIAÇÃO'", "formula[1]: administradora = 'D'ÁVILA'",
                           "formula[2]: loja = 'LOJA CENTRO'", "formula[3]: ro = '4'5'",
                           "formula[4]: periodo = 'de 30/06/2024 ate 30/06/2024'",
                           "formula[5]: dtpag = 'de 01/07/2024 ate 31/07/2024'", "formula[6]: mf = 'CONCILIADO'",
                           "formula[7]: produto = 'DÉBITO'", "formula[8]: mv = 'CONCILIADO MV'",
                           "formula[9]: analitico = true", "formula[10]: tiporv = 'PARCELADO'"}));
    // The period clauses come from fnSQLPeriodo itself, so this checks the column, the dates and
    // the time flag given to it rather than the date syntax. The flag is true for the sale date
    // and false for the payment date.
    EXPECT_EQ(operacao(*e.log, "sqlQuery"),
              "SELECT * FROM VW_CONCIL_REC_TRANS WHERE VW_CONCIL_REC_TRANS.Adm_Codigo_Admin = '01' AND Loj_Numero_Loja IN (101) AND ("
              "CDet_Numero_RV LIKE '4''5%' AND " +
                  // With its time: the last day's sales after midnight stay in, as in the search.
                  FuncSQL::fnSQLPeriodo(kOra, "Conc_Data_Transacao", f.mov.de, f.mov.ate, true) + " AND " +
                  FuncSQL::fnSQLPeriodo(kOra, "Data_Pag_RV", f.pag.de, f.pag.ate, false) +
                  " AND NVL(Conc_Admin_Mov_Financ,'  ') IN ('CM','00') AND Prod_Codigo = 'DB' AND "
              "NVL(Conc_Admin_Mov_Vendas,'  ') IN ('CM','00') AND CSint_Tipo_Plano = '03')"
              " ORDER BY LOJ_NUMERO_LOJA, ADM_CODIGO_ADMIN, DATA_PAG_RV");
}

// The whole print through its dialogs: report 0 on SQL Server from reset to run, and report 4
// on Oracle with the template set before the value and administrator dialogs, the nineteen
// parameters, the administrators' names cut for "@NOME_ADMIN", the twin connect text.
TEST_F(RelatorioPrevRec, SequenciaCompletaPelosDialogos) {
    UiScript s;
    // Queues the answer to a later dialog, so n is captured by value. It serves both the report
    // list and the value list, which share the widget name "lstRelat".
    const auto linha = [&s](int n) {
        s.onModal([n](QWidget& d) {
            control<QListWidget>(d, "lstRelat")->setCurrentRow(n);
            click(d, "cmdOK");
        });
    };
    FiltrosPrevRec f;
    f.ro = "77";
    // The answer must be queued before the print, because a modal dialog blocks the call until it
    // is closed. Report 0 asks nothing else, hence a single handler.
    linha(0);
    {
        report::RecordingEngine e;
        ASSERT_TRUE(receivables::imprimirPrevisao(e, f, {}, admin(), {}, nullptr));
        EXPECT_EQ(linhas(*e.log),
                  (QStringList{"reset", "reportFileName: " + modelo("REL_CR_PREVISAO_RECEB", "_SQL"),
                               "formula[0]: sistema = 'ZEL CONCILIAÇÃO'", "formula[1]: administradora = '(SEM FILTRO)'",
                               "formula[2]: ro = '77'", "formula[5]: MB = '(SEM FILTRO)'", "formula[4]: MF = '(SEM FILTRO)'",
                               "formula[6]: frml_tiporv = '(SEM FILTRO)'", "formula[3]: dataRO = '(SEM FILTRO)'",
                               "formula[7]: dataPag = '(SEM FILTRO)'", "formula[8]: dataPrev = '(SEM FILTRO)'",
                               "sqlQuery: SELECT * FROM VW_PREVISAO_RECEBIMENTO_GRID WHERE PRec_Numero_RO LIKE '77%' "
                               "ORDER BY ADM_CODIGO_ADMIN, PREC_DATA_PAG_REAL",
                               "windowState: maximized", "connect: DSN=srv;UID=u;PWD=p;DSQ=zel;", "run"}));
    }
    base(kOra);
    // Two names of 110 plus the separators and "C" make 110 + 2 + 110 + 3 = 225 characters, past
    // the limit of 220, so the joined text gets cut.
    const QString nome = QString(110, 'A');
    // Answers are queued in the order the dialogs open: report 4, then row 2 of the values
    // (VALOR_LIQUIDO), then the administrators.
    linha(4);
    linha(2);
    s.onModal([](QWidget& d) {
        auto* l = control<QTreeWidget>(d, "lstOpcoes");
        for (int i = 0; i < l->topLevelItemCount(); ++i) l->topLevelItem(i)->setCheckState(0, Qt::Checked);
        click(d, "cmdOK");
    });
    report::RecordingEngine e;
    // Blanks around the first name and the last code check that both are trimmed before being
    // joined: the code list must read '01','02','03'.
    ASSERT_TRUE(receivables::imprimirPrevisao(e, f, {}, admin(),
                                              {{" " + nome + " ", "01"}, {nome, "02"}, {"C", " 03 "}}, nullptr));
    const QStringList l = linhas(*e.log);
    // Two opening operations, nineteen parameters and three closing ones make 24. Parameter n
    // therefore sits at 2 + n, and the closing part starts at 21; stopping here on a wrong size
    // keeps the indexing below within the list.
    ASSERT_EQ(l.size(), 2 + 19 + 3);
    EXPECT_EQ(l.mid(0, 2), (QStringList{"reset", "reportFileName: " + modelo("REL_CR_PREV_SINT_LOJA_ADMIN", "_ORA")}));
    EXPECT_EQ(l[2 + 3], "parameter[3]: ADMINISTRADORA;'01','02','03';true");
    EXPECT_EQ(l[2 + 6], "parameter[6]: CAMPO;VALOR_LIQUIDO;true");
    EXPECT_EQ(l[2 + 10], "parameter[10]: @NOME_ADMIN;" + (nome + ", " + nome + ", C").left(217) + "...;true");
    EXPECT_EQ(l[2 + 18], "parameter[18]: CR_CURSOR;NULL;true");
    EXPECT_EQ(l.mid(21), (QStringList{"windowState: maximized", "connect: DSN=zel;UID=u;PWD=p", "run"}));
    // Zero shows that every queued answer was used, so no expected dialog was skipped.
    EXPECT_EQ(s.pendingModals(), 0);
}
