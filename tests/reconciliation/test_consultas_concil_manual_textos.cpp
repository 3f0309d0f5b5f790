// The statements of the manual-reconciliation inquiries and reports as SQL Server and Oracle
// servers receive them: the analytic search of each kind, the statistics and their report, and
// the four reports of the reconciliation inquiry, with typed texts and chosen names that cannot
// change a statement's shape.
#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "forms/DataCombo.h"
#include "platform/report/Engine.h"
#include "platform/ui/MsgBox.h"
#include "reconciliation/ConcilManual.h"
#include "reconciliation/EstatisticaConcilManual.h"
#include "reconciliation/RelatorioConciliacao.h"
#include "session/globals.h"
#include "support/RecordingDriver.h"
#include "support/SessaoDeTeste.h"
#include "support/UiScript.h"
#include <QApplication>
#include <QComboBox>
#include <QRegularExpression>
#include <gtest/gtest.h>

// Both sides pass through QString, so a literal or a concatenation can stand on either side, and
// they compare as std::string, so a mismatch prints the two statements as readable text. Nothing
// trims or folds blanks: a doubled space in an expected text counts.
#define EXPECT_TEXTO(a, b) EXPECT_EQ(QString(a).toStdString(), QString(b).toStdString())

using conciliacao::FiltrosConcil;
using conciliacao::FiltrosManual;
using conciliacao::Recusa;

namespace {

// The Provider part is what tells the two kinds apart. The tests hand these strings to the
// builders as the conn argument, and the same filters can then give another text or another report
// template.
const QString kSql = "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=zel;User ID=u;Password=p;";
const QString kOra = "Provider=OraOLEDB.Oracle;Data Source=orcl;User ID=u;Password=p;";

const QString kSelectTrans =
    "SELECT cman_id_conciliacao, adm_nome_administradora, loj_nome_loja, data_hora_incl, nsu_admin, "
    "conc_data_transacao, numero_parcelas, valor_valido, tcon_tipo_conciliacao, cman_status_conciliacao, "
    "cman_status_dv, usuario_incl, just_desc, grid.adm_codigo_admin, csint_numero_parcelas, conc_nsu_admin, "
    "loj_numero_loja  FROM VW_CONS_CONCIL_MANUAL_TRANS grid  ";
// The leading space belongs to the order clause, so it can follow a condition that ends without
// one, as in prod_codigo = 'CC' below. After text that already ends in blanks the spaces add up.
const QString kOrdem = " ORDER BY grid.data_movimento ";

// Each test starts as the user "Admin" on one SQL Server base, with two filled combos and a driver
// that answers from the text of the statement. A test that needs a restricted user changes
// globals::gsUsuario itself, before it builds the statement.
class ConsultaConcilManualTextos : public SessaoDeTeste {
protected:
    RecordingDriver::Install rec;
    QComboBox dcAdmin, dcLoja;
    // Held by pointer so that it is created after the base SetUp and released before the base
    // TearDown.
    std::unique_ptr<UiScript> s;

    void SetUp() override {
        SessaoDeTeste::SetUp();
        s = std::make_unique<UiScript>();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        base(kSql);
        DataCombo::definirColunas(dcAdmin, "Adm_Nome_Administradora", "Adm_Codigo_Admin");
        DataCombo::definirColunas(dcLoja, "Loj_Nome_Loja", "Loj_Numero_Loja");
        // Row 0 has an apostrophe in both the name and the code, so choosing it shows whether each
        // is doubled where it enters SQL. Administrator codes are text, with leading zeros to
        // keep, while store numbers are integers and appear unquoted.
        DataCombo::definirOrigem(dcAdmin, makeRecordset({"Adm_Nome_Administradora", "Adm_Codigo_Admin"},
                                                        {{"D'ÁVILA CARD", "0'1"}, {"BETA", "02"}}));
        DataCombo::definirOrigem(dcLoja, makeRecordset({"Loj_Nome_Loja", "Loj_Numero_Loja"}, {{"LOJA CENTRO", 101}}));
        // Answers are chosen by a piece of the statement's text, tested in this order; a statement
        // that matches none gets a default result. New lookups made by the builders need a branch
        // here if a test depends on their rows.
        rec->answer = [](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            if (t.contains("CRM_TEMPLATES")) return r;
            if (t.contains("CNC_CONS_HIERARQUIA")) {
                // Takes the first number after HIERARQUIA and answers with that store and the same
                // digits followed by 1: store 101 gives "101,1011", the list the one-store report
                // case expects.
                const QString loja = QRegularExpression("HIERARQUIA\\D*(\\d+)").match(t).captured(1);
                r.recordset = makeRecordset({"HIERARQUIA"}, {{loja + "," + loja + "1"}});
            } else if (t.contains("CNC_CONS_LOJA_SUPERIOR")) {
                // Store 10 put through the hierarchy answer above becomes "10,101", which is the
                // IN (10,101) expected for the users other than "Admin".
                r.recordset = makeRecordset({"Loj_Numero_Loja"}, {{10}});
            } else if (t.contains("CNC_CONS_ADMIN_POR_USUARIO")) {
                // The administrators a restricted user holds. "02" is among them and can be chosen
                // in the statistics report; "0'1" is not, and so gives the condition 1 = 0.
                r.recordset = makeRecordset({"Adm_Codigo_Admin"}, {{"01"}, {"02"}});
            }
            return r;
        };
    }
    // No test of this fixture may raise a message box. The check comes before the script is
    // released, and a failure prints the box texts together with the statements executed, which
    // usually tells which lookup went wrong.
    void TearDown() override {
        EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join('|').toStdString() << "\n"
                                             << rec->executed().join("\n").toStdString();
        s.reset();
        SessaoDeTeste::TearDown();
    }
    // One base for data and access control (the join), or a separate one.
    void base(const QString& dados, bool separada = false) {
        // The cache is emptied along with the change of buffer, so a connection kept for the
        // previous base is not taken for the new one. RelatorioNoMotor relies on this when it
        // switches between SQL Server and Oracle inside one test.
        modDralo::gtCacheConexao = {};
        // The buffer is a list of fields ended by '#': the system's name, then its connection
        // string. The name must be the one SetUp puts in gsSistema.
        modDralo::gsBufferConfig = "Zel#" + dados + "#" +
                                   (separada ? modDralo::kAcesso + "#" + dados.left(dados.size() - 1) + "x;#" : "");
    }
    QString busca(const FiltrosManual& f, const QString& conn) {
        // The visibility rule is read from the session at this point, so gsUsuario has to be set
        // before busca is called; a later change does not reach this statement.
        inquiry::InquiryStatement q(conciliacao::molduraManual(f.tipo), visibilidade::Regra::atual());
        EXPECT_TRUE(conciliacao::montarBuscaManual(f, dcAdmin, dcLoja, q, conn));
        return q.montar(conn);
    }
};

}  // namespace

// A whole search, every kind's view and every filter's fragment in its order.
TEST_F(ConsultaConcilManualTextos, BuscaAnalitica) {
    // The kind is left at its default, whose text is that of the TRANS view. One choice in mv
    // yields two conditions, the type 'MV' and the status 'CM'.
    FiltrosManual f;
    f.mv = "CM";
    EXPECT_TEXTO(busca(f, kSql), kSelectTrans + " WHERE " +
                                  " RTRIM(grid.tcon_tipo_conciliacao) = 'MV' AND grid.cman_status_conciliacao = 'CM' " +
                                  kOrdem);
    const char* const visoes[] = {"TRANS grid", "PARC grid", "AJ grid", "REC grid", "PR grid"};
    // With no filter there is no WHERE at all, so the view's name runs straight into the order
    // clause. The loop index is both the kind and the position in visoes, so the two must keep the
    // same order.
    for (int tipo = 0; tipo < 5; ++tipo) {
        FiltrosManual g;
        g.tipo = tipo;
        const QString t = busca(g, kSql);
        EXPECT_TRUE(t.contains(QString("FROM VW_CONS_CONCIL_MANUAL_") + visoes[tipo] + "  " + kOrdem)) << t.toStdString();
        EXPECT_EQ(t.contains("cparc_numero_parcela"), tipo == 1);
        // Every kind reads the item's store, under which its detail reads.
        EXPECT_TRUE(t.contains(", loj_numero_loja")) << t.toStdString();
    }

    // All these filters are set together to fix the order of the fragments: the administrator
    // comes first in the SQL although it is chosen last here.
    FiltrosManual todos;
    todos.mv = "DV";
    // The number is a choice, not a stored value: with 'DV' it becomes cman_status_dv = 'VE' here,
    // while the same 2 in the reports further down becomes CSint_Status_DV_Pag = 'X'.
    todos.tipoDivergencia = 2;
    // Two blanks are a status to search for, not an absent filter, so they must reach the SQL
    // untrimmed as '  '.
    todos.mf = "  ";
    todos.justificativa = "5";
    todos.usuario = "D'AVILA";
    todos.periodo = true;
    todos.de = QDate(2024, 6, 1);
    todos.ate = QDate(2024, 6, 30);
    todos.nsuAdmin = "12'3";
    todos.produto = "CC";
    dcAdmin.setCurrentIndex(0);
    // The period fragment is taken from FuncSQL::fnSQLPeriodo, so this test fixes its place and
    // arguments but not its own text. It brings its own trailing space, hence the AND joined
    // directly after it.
    const QString esperado =
        kSelectTrans + " WHERE " + " grid.adm_codigo_admin = '0''1' " +
        "AND RTRIM(grid.tcon_tipo_conciliacao) = 'MV' AND grid.cman_status_conciliacao = 'DV' " +
        "AND grid.cman_status_dv = 'VE' " +
        "AND RTRIM(grid.tcon_tipo_conciliacao) = 'MF' AND grid.cman_status_conciliacao = '  ' " +
        "AND grid.just_codigo = 5" + "AND UPPER(grid.usuario_incl) = UPPER('D''AVILA') " + "AND " +
        FuncSQL::fnSQLPeriodo(kOra, "grid.data_movimento", todos.de, todos.ate, true) +
        "AND grid.conc_nsu_admin LIKE '12''3%' " + "AND grid.prod_codigo = 'CC'" + kOrdem;
    EXPECT_TEXTO(busca(todos, kOra), esperado);
}

// A justification code that is not a whole number matches nothing rather than reaching the SQL;
// a user other than "Admin" on one base sees his administrators through their links, his name
// doubled.
TEST_F(ConsultaConcilManualTextos, JustificativaEJuncao) {
    FiltrosManual f;
    f.justificativa = "5 OR 1=1";
    // In SQL an equality with NULL is never true, so the statement stays valid and returns no
    // rows.
    EXPECT_TEXTO(busca(f, kSql), kSelectTrans + " WHERE " + " grid.just_codigo = NULL" + kOrdem);

    globals::gsUsuario = "D'Avila";
    const QString t = busca(FiltrosManual{}, kSql);
    // No filter was chosen, so both conditions come from the visibility rule: the administrators
    // through EXISTS, the stores through the list the driver's answers produce.
    EXPECT_TEXTO(t, kSelectTrans + " WHERE " +
                     " EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = grid.adm_codigo_admin"
                     " AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('D''Avila'))" +
                     " AND grid.loj_numero_loja IN (10,101) " + kOrdem)
        << t.toStdString();
}

// The statistics: the counts and the groups as "Admin" without filters, then a restricted user
// on one base; the report's own conditions and formulas, a name with an apostrophe doubled in
// the SQL and whole in the formula, the percentage a number with a point.
TEST_F(ConsultaConcilManualTextos, Estatistica) {
    conciliacao::FiltrosEstatistica f;
    dcAdmin.setEditText(QString());
    dcLoja.setEditText(QString());
    inquiry::InquiryStatement filtro({}, visibilidade::Regra::atual());
    ASSERT_TRUE(conciliacao::filtroEstatistica(f, dcAdmin, dcLoja, kSql, filtro));
    // Without filters the consulted rows are the whole table, so a second count would repeat the
    // first. The next step accordingly passes 300 for both totals.
    EXPECT_FALSE(conciliacao::contaConsulta(filtro, kSql));
    EXPECT_TEXTO(conciliacao::contagemTabela(filtro).texto(),
              "         SELECT COUNT(*) TotalTabela  FROM VW_CONCIL_AGRUPADA VW");
    // The two totals are written into the SQL as the divisors of the two percentages, so they must
    // have been counted before this statement is composed.
    EXPECT_TEXTO(conciliacao::estatistica(filtro, 300, 300).montar(kSql),
              "         SELECT just_desc AS Descricao, COUNT(just_codigo) AS Ocorrencias, ((COUNT(just_codigo) * 100) / "
              "300) AS PorcentagemTotal, ((COUNT(just_codigo) * 100) / 300) AS PorcentagemConsulta  FROM "
              "VW_CONCIL_AGRUPADA VW GROUP BY just_desc");

    globals::gsUsuario = "Ana";
    // This is a filter on who recorded the reconciliation, unrelated to the session's user:
    // 'D''AVILA' lands in VW.Usuario_Incl, while 'Ana' lands in the EXISTS over her
    // administrators.
    f.usuario = "D'AVILA";
    f.justificativa = "3";
    f.status = "CM";
    // A new statement is needed because filtro was built with the rule of "Admin"; changing
    // gsUsuario afterwards does not restrict it.
    inquiry::InquiryStatement g({}, visibilidade::Regra::atual());
    ASSERT_TRUE(conciliacao::filtroEstatistica(f, dcAdmin, dcLoja, kSql, g));
    const QString nolock = FuncSQL::fnSQLNoLock(kSql);
    const QString filtroTexto = "  VW.Loj_Numero_Loja IN (10,101)  AND  UPPER(VW.Usuario_Incl) = UPPER('D''AVILA') AND  "
                                "VW.Just_Codigo = 3 AND  VW.CMan_Status_Conciliacao = 'CM'";
    // The total counts every row he may see, of his administrators and his stores.
    const QString juncao = "EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = %1.Adm_Codigo_Admin "
                           "AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('Ana'))";
    EXPECT_TEXTO(conciliacao::contagemTabela(g).texto(),
              "         SELECT COUNT(*) TotalTabela  FROM VW_CONCIL_AGRUPADA VW WHERE " + juncao.arg("VW") +
                  " AND VW.Loj_Numero_Loja IN (10,101)");
    // This count adds the chosen user, justification and status to the same visibility conditions,
    // whereas the table's count above leaves those three out. Their ratio is the share of the
    // visible rows that the filters select.
    EXPECT_TEXTO(conciliacao::contagemConsulta(g).montar(kSql),
              "         SELECT COUNT(*) TotalConsulta  FROM VW_CONCIL_AGRUPADA VW  WHERE   " + juncao.arg("VW") + "  AND" +
                  filtroTexto);

    // Both choices lie within what Ana sees, so plain equalities take the place of the EXISTS and
    // of the store list. The administrator's code is quoted as text, the store is a bare number.
    conciliacao::RelatorioJustificativas r = conciliacao::montarJustificativas(f, "02", "101", kSql);
    EXPECT_TEXTO(r.condicao, "  CORREC.Adm_Codigo_Admin = '02' AND CORREC.Loj_Numero_Loja = 101 AND  "
                          "UPPER(CORREC.Usuario_Incl) = UPPER('D''AVILA') AND  CORREC.just_codigo = 3 AND  "
                          "CORREC.Status_Conciliacao = 'CM'");
    // The count reuses the report's own condition, so the quantity shown and the rows listed come
    // from the same selection.
    EXPECT_TEXTO(r.sqlContagem, "SELECT COUNT(*) AS TotalConsulta FROM VW_CONCIL_AGRUPADA CORREC  WHERE " + r.condicao);
    EXPECT_TEXTO(r.sqlTotal, "         SELECT COUNT(*) TotalTabela  FROM VW_CONCIL_AGRUPADA CORREC WHERE " + juncao.arg("CORREC") +
                                 " AND CORREC.Loj_Numero_Loja IN (10,101)");
    // An administrator he does not hold selects nothing.
    EXPECT_TEXTO(conciliacao::montarJustificativas({}, "0'1", "", kSql).condicao, "  1 = 0");
    EXPECT_TEXTO(r.sql, "SELECT CORREC.Usuario_Incl, CORREC.just_codigo, CORREC.just_desc, ADMIN.Adm_Nome_Administradora"
                     " , CORREC.TCon_Tipo_Conciliacao, CORREC.ValorValido  FROM VW_CONCIL_AGRUPADA CORREC, "
                     "CNC_Administradora ADMIN" + nolock + " WHERE CORREC.Adm_Codigo_Admin = ADMIN.Adm_Codigo_Admin  AND " +
                         r.condicao + " ORDER BY CORREC.Usuario_Incl, ADMIN.Adm_Nome_Administradora, CORREC.just_desc");
    // Set after the SQL was composed, so the period reaches only the formulas in this test.
    f.periodo = true;
    f.de = QDate(2024, 6, 1);
    f.ate = QDate(2024, 6, 30);
    conciliacao::formulasJustificativas(r, f, {"D'ÁVILA CARD", "D'AVILA", "LOJA CENTRO", "Acordo", "Conciliado Manual"},
                                        300, 100);
    // The total is 300 and the consulted count 100, so 100 * 100 / 300 is written with 15
    // significant digits and a point, whatever the regional format.
    EXPECT_EQ(r.formulas.value(1), "porcentagemConsulta = 33.3333333333333");
    EXPECT_EQ(r.formulas.value(2), "qtdConsulta = 100");
    EXPECT_EQ(r.formulas.value(3), "FiltroAdmin = 'D'ÁVILA CARD'");
    EXPECT_EQ(r.formulas.value(4), "FiltroUsuario = 'D'AVILA'");
    EXPECT_EQ(r.formulas.value(8), "FiltroPeriodo = 'DE 01/06/2024, ATÉ 30/06/2024'");

    // A user other than "Admin" with nothing chosen: restricted to what he sees.
    const auto semEscolha = conciliacao::montarJustificativas({}, "", "", kSql);
    EXPECT_TEXTO(semEscolha.condicao, "  " + juncao.arg("CORREC") + " AND CORREC.Loj_Numero_Loja IN (10,101)");
}

namespace {

// One row of the table test below: preparar fills the filters and may also change the session's
// user, and the rest is what the composed report must hold.
struct CasoRelatorio {
    const char* why;
    std::function<void(FiltrosConcil&)> preparar;
    QString conn;
    QString where;                  // the SQL between the view and the order
    QMap<int, QString> formulas;    // beyond slots 0 and 1
};

}  // namespace

// The reports of the reconciliation inquiry: their edge cases, each SQL text whole.
TEST_F(ConsultaConcilManualTextos, RelatoriosDaConciliacao) {
    const QDate hoje(2024, 6, 30);
    // The leading space is part of the comparison: a where text that itself ends in a space leaves
    // two before ORDER BY.
    const QString ordem = " ORDER BY Loj_Numero_Loja ASC, Adm_Codigo_Admin ASC, CSint_Status_Tef ASC";
    const CasoRelatorio casos[] = {
        {"Admin without filters", [](FiltrosConcil&) {}, kSql, "", {}},
        {"the window as loaded, a user other than Admin",
         [&](FiltrosConcil& f) {
             globals::gsUsuario = "Ana";
             f.transacao = {true, hoje, hoje};
             f.contabil = {true, hoje, hoje};
             f.pagamento = {true, hoje, hoje};
         },
         kOra,
         " WHERE EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = VW_Concil_Sintetica_DET.Adm_Codigo_Admin AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('Ana')) AND Loj_Numero_Loja IN (10,101) AND " +
             FuncSQL::fnSQLPeriodo(kOra, "Conc_Data_Transacao", hoje, hoje, true) + "AND " +
             FuncSQL::fnSQLPeriodo(kOra, "CSint_Data_Contabil", hoje, hoje, false),
         {{8, "periodo = 'de 30/06/2024 ate 30/06/2024'"}}},
        {"CO on MF; DV with Vencimento",
         [](FiltrosConcil& f) {
             // The choice "CO" has no status of its own and widens to IN ('CM', '00'). The sales
             // condition still comes first, although mf is set first here.
             f.mf = "CO";
             f.mv = "DV";
             f.tipoDivergencia = 2;
         },
         kSql,
         " WHERE RTRIM(CSint_Conc_Admin_Mov_Vendas) = 'DV' AND CSint_Status_DV_Pag = 'X' AND "
         "RTRIM(CSint_Conc_Admin_Mov_Financ) IN ('CM', '00')",
         {}},
        {"pending on Oracle, where RTRIM of blanks is Null",
         [](FiltrosConcil& f) {
             // Oracle treats an empty string as Null, so comparing RTRIM of two blanks with ''
             // would never match. The bank condition therefore asks IS NULL of the trimmed column,
             // and the sales one compares the untrimmed blanks.
             f.mv = "  ";
             f.mb = "  ";
         },
         kOra,
         " WHERE (CSint_Conc_Admin_Mov_Vendas = '  ' OR CSint_Conc_Admin_Mov_Vendas IS NULL)AND "
         "(RTRIM(CSint_Conc_Admin_Mov_Banco) IS NULL OR CSint_Conc_Admin_Mov_Banco IS NULL)",
         {}},
        {"a multiple store choice and a single administrator whose name holds an apostrophe",
         [](FiltrosConcil& f) {
             // For a multiple choice codigo holds only the caption; the stores come from lista,
             // where "101,102,7" becomes three equalities joined by OR inside parentheses.
             f.loja.codigo = "3 Lojas Selecionadas";
             f.loja.lista = "101,102,7";
             f.loja.quantos = 3;
             f.admin.codigo = "0'1";
             f.nsuAdmin = "12'3";
         },
         kSql,
         " WHERE VW_Concil_Sintetica_DET.Adm_Codigo_Admin = '0''1' AND (Loj_Numero_Loja = 101 OR Loj_Numero_Loja = 102 OR Loj_Numero_Loja = 7) AND "
         "Conc_NSU_Admin LIKE '12''3%' ",
         {{2, "administradora = 'D'ÁVILA CARD'"}, {3, "loja = '3 Lojas Selecionadas'"}, {5, "nsuADM = '12'3'"}}},
        {"one store of the combo: it and the stores under it",
         [](FiltrosConcil& f) { f.loja.codigo = "101"; }, kSql, " WHERE Loj_Numero_Loja IN (101,1011) ",
         {{3, "loja = '3 Lojas Selecionadas'"}}},
    };
    for (const CasoRelatorio& c : casos) {
        SCOPED_TRACE(c.why);
        // Reset before preparar runs, because the second case switches the user to Ana and the
        // following cases expect "Admin".
        globals::gsUsuario = "Admin";
        FiltrosConcil f;
        c.preparar(f);
        conciliacao::RelatorioConcil r;
        // The same names go to every case. A name becomes a formula only when its filter is set,
        // so the unfiltered case expects none, and the one-store case shows the caption passed
        // here rather than its code.
        ASSERT_EQ(conciliacao::montarRelatorioConcil(f, {"D'ÁVILA CARD", "3 Lojas Selecionadas", ""}, 2, c.conn, r),
                  Recusa::Nenhuma);
        EXPECT_TEXTO(r.sql, "SELECT * FROM VW_Concil_Sintetica_DET" + c.where + ordem);
        // Worked on a copy, so that taking out slots 0 and 1 leaves the filter formulas to compare
        // as a whole; an extra formula fails the test as much as a missing one.
        QMap<int, QString> formulas = r.formulas;
        EXPECT_EQ(formulas.take(0), "sistema = '" + ui::appTitle().toUpper() + "'");
        EXPECT_EQ(formulas.take(1), "analitico = True");
        EXPECT_EQ(formulas, c.formulas);
    }
}

// The engine receives the operations in their order, with the template of the database
// kind; the syntheses say False; a refused value range composes nothing.
TEST_F(ConsultaConcilManualTextos, RelatorioNoMotor) {
    // The log is shared with each engine the factory makes, so it can still be read after
    // printing, whatever the life of the engine.
    auto log = std::make_shared<QList<report::Operation>>();
    report::setEngineFactory([log] { return std::make_unique<report::RecordingEngine>(log); });
    // The index picks the layout and the connection picks the suffix: 0 and 2 are analytic, 1 and
    // 3 synthetic, and 2 and 3 use the DATA templates.
    const struct {
        QString conn;
        int indice;
        const char* arquivo;
        const char* analitico;
    } casos[] = {{kSql, 0, "REL_CR_CONCILIACAO_SQL.rpt", "True"},
                 {kOra, 1, "REL_CR_CONCILIACAO_ORA.rpt", "False"},
                 {kOra, 2, "REL_CR_CONCILIACAO_DATA_ORA.rpt", "True"},
                 {kSql, 3, "REL_CR_CONCILIACAO_DATA_SINT_SQL.rpt", "False"}};
    for (const auto& c : casos) {
        // The checks below read fixed positions, so entries left from the previous case would be
        // read in place of the new ones.
        log->clear();
        base(c.conn);
        conciliacao::RelatorioConcil r;
        ASSERT_EQ(conciliacao::montarRelatorioConcil({}, {}, c.indice, c.conn, r), Recusa::Nenhuma);
        conciliacao::imprimirRelatorioConcil(r, c.conn);
        QStringList nomes;
        for (const auto& o : *log) nomes << o.name;
        // With no filters only formula slots 0 and 1 are sent. Formulas and query are set before
        // the connection, and run comes last.
        EXPECT_EQ(nomes, QStringList({"reset", "windowTitle", "reportFileName", "formula", "formula", "sqlQuery",
                                      "windowState", "connect", "run"}));
        EXPECT_EQ(log->at(1).text, "Relatório Analítico de Conciliação (Visualização)");
        EXPECT_TRUE(log->at(2).text.endsWith(QString("\\Relatorios\\") + c.arquivo)) << log->at(2).text.toStdString();
        EXPECT_EQ(log->at(4).text, QString("analitico = ") + c.analitico);
    }
    // The factory is global, so it is cleared here to keep later tests from writing to this log.
    report::setEngineFactory(nullptr);

    FiltrosConcil f;
    f.valores = true;
    // 20 and 3 are refused only if compared as numbers; as text "20" sorts before "3" and the
    // range would pass.
    f.valorMin = "20";
    f.valorMax = "3";
    conciliacao::RelatorioConcil r;
    EXPECT_EQ(conciliacao::montarRelatorioConcil(f, {}, 0, kSql, r), Recusa::MinimoMaior);
    f.valorMax = "abc";
    EXPECT_EQ(conciliacao::montarRelatorioConcil(f, {}, 0, kSql, r), Recusa::ValoresInvalidos);
    // Regional input, with a point for thousands and a comma for decimals: "1.000,50" enters the
    // SQL as 1000.5, while the formula shows both limits again in regional form with two decimals.
    f.valorMin = "1.000,50";
    f.valorMax = "2000";
    ASSERT_EQ(conciliacao::montarRelatorioConcil(f, {}, 0, kSql, r), Recusa::Nenhuma);
    EXPECT_TRUE(r.sql.contains(" WHERE Valor_Valido BETWEEN 1000.5 AND 2000 ORDER BY")) << r.sql.toStdString();
    EXPECT_EQ(r.formulas.value(9), "valor = 'de 1.000,50 ate 2.000,00'");
}
