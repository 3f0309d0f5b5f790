// The proposal report: its SQL text and five labels as SQL Server, Oracle and the stand-in
// receive them, and the print from the inquiry on the stand-in, whose rows are the inquiry's.
#include "receivables/RelatorioPropostas.h"
#include "receivables/frm_Cad_Proposta_2.h"
#include "support/RegraDeTeste.h"
#include "support/RelatorioNoBanco.h"
#include "support/UsuariosRestritos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Checks what the proposal report asks of the database and what it prints. The first test calls
// the two text builders directly with filters, a request and a connection string, and compares
// whole strings, so one blank more or less fails it. The other tests drive the inquiry window,
// then read back the captured statement, labels, printed text and log rows. They compare these
// with the window's own list or with queries made beside it.
const QString kSql = "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=zel;User ID=u;Password=p";
const QString kOra = "Provider=OraOLEDB.Oracle;Data Source=zel;User ID=u;Password=p";
const QString kPg = "Provider=PostgreSQL;Data Source=127.0.0.1,5432;Initial Catalog=zel;User ID=u;Password=p";

// Builds the part of the statement that the expectations share. The argument lands straight
// between the second join and the third, so a text that is not empty must end in a blank. The
// double blanks are part of the expected text.
QString select(const QString& collate) {
    return "SELECT CNC_Recebiveis_Proposta.NSU_Proposta, CNC_Recebiveis_Proposta.Data_Proposta, "
           "CNC_Recebiveis_Proposta.Taxa_Mensal, CNC_Recebiveis_Proposta.Taxa_CDI, "
           "CNC_Recebiveis_Proposta.Valor_Bruto, CNC_Recebiveis_Proposta.Custo_Total, "
           "CNC_Recebiveis_Proposta.Prazo_Medio_Dias, CNC_Recebiveis_Proposta.Taxa_Media, "
           "CNC_Recebiveis_Proposta.Status_Proposta, CNC_Recebiveis_Proposta.Data_Status, "
           "CNC_Loja.Loj_Nome_Loja, CNC_Administradora.Adm_Nome_Administradora, CNC_Aux_Inst_Financeira.IF_Nome  "
           "FROM CNC_Recebiveis_Proposta "
           "INNER JOIN CNC_Loja ON CNC_Recebiveis_Proposta.Loj_Numero_Loja = CNC_Loja.Loj_Numero_Loja "
           "INNER JOIN CNC_Administradora ON CNC_Recebiveis_Proposta.Adm_Cod_Admin = CNC_Administradora.Adm_Codigo_Admin  " +
           collate +
           "LEFT OUTER JOIN CNC_Aux_Inst_Financeira ON CNC_Aux_Inst_Financeira.IF_Codigo = CNC_Recebiveis_Proposta.IF_Codigo";
}
// The clause closes the ON comparison of the administrator join. Only the expectations for kSql
// carry it; those for kOra and kPg pass an empty text.
const QString kCollate = "collate SQL_Latin1_General_CP1_CI_AS ";

TEST(RelatorioPropostas, TextosEParametros) {
    using F = frm_Cad_Proposta_2::Filtros;
    // The request holds, in order, the administrator's name, the store's name, the status code and
    // the user's visibility rule. The names feed the labels, the code and the rule feed the WHERE.
    const propostas::PedidoRelatorio admin{"", "", "", regra_de_teste::admin()};
    // "Admin" without a filter: the SELECT alone; every label "(SEM FILTRO)".
    EXPECT_EQ(propostas::sqlRelatorio(F{}, admin, kSql), select(kCollate));
    EXPECT_EQ(propostas::sqlRelatorio(F{}, admin, kPg), select(""));
    EXPECT_EQ(propostas::parametrosRelatorio(F{}, admin),
              QStringList({"@NOME_ADMIN;(SEM FILTRO);true", "@NOME_LOJA;(SEM FILTRO);true", "@PERIODO;(SEM FILTRO);true",
                           "@PROPOSTA;(SEM FILTRO);true", "@STATUS;(SEM FILTRO);true"}));

    // Another user with neither administrator nor store: his administrators (by name on one base)
    // and his stores, "(PERMITIDAS)".
    const propostas::PedidoRelatorio outro{"", "", "", regra_de_teste::restrita("'01'", "100,101", "D'ÁVILA")};
    // The apostrophe in the name is doubled, D'ÁVILA becoming 'D''ÁVILA', and UPPER on both sides
    // makes letter case irrelevant. The rule's own list '01' does not appear here, because the
    // EXISTS takes its place.
    EXPECT_EQ(propostas::sqlRelatorio(F{}, outro, kSql),
              select(kCollate) + " WHERE EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = "
                                 "CNC_Administradora.Adm_Codigo_Admin AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('D''ÁVILA')) "
                                 "AND CNC_Loja.LOJ_NUMERO_LOJA IN (100,101)");
    // This rule carries no user name, and its administrators arrive as the IN list: '01' already
    // quoted, the store numbers bare.
    EXPECT_EQ(propostas::sqlRelatorio(F{}, {"", "", "", regra_de_teste::restrita("'01'", "100,101")}, kOra),
              select("") + " WHERE CNC_Administradora.Adm_Codigo_Admin IN ('01') AND CNC_Loja.LOJ_NUMERO_LOJA IN (100,101)");
    // His choice narrows what he sees; a user without stores sees nothing.
    const F outraLoja{"", false, {}, {}, "", "200", "01"};
    // Store 200 is not among 100 and 101, so the whole selection becomes 1 = 0, although
    // administrator 01 is his.
    EXPECT_EQ(propostas::sqlRelatorio(outraLoja, {"ALFA CARD", "MATRIZ NORTE", "", regra_de_teste::restrita("'01'", "100,101")}, kPg),
              select("") + " WHERE 1 = 0");
    // An empty store list cannot be written as IN (), which is not valid SQL, so the condition
    // that is never true stands in for it.
    EXPECT_EQ(propostas::sqlRelatorio(F{}, {"", "", "", regra_de_teste::restrita("'01'", "")}, kPg), select("") + " WHERE 1 = 0");
    EXPECT_EQ(propostas::parametrosRelatorio(F{}, outro).mid(0, 2),
              QStringList({"@NOME_ADMIN;(PERMITIDAS);true", "@NOME_LOJA;(PERMITIDAS);true"}));

    // Every filter, "Estornada SAP" as its text in the label and "X" in the clause.
    const F f{"12", true, QDate(2024, 6, 1), QDate(2024, 6, 30), "Estornada SAP", "100", "01"};
    const propostas::PedidoRelatorio escolhas{"ALFA CARD", "MATRIZ SUL", "X", regra_de_teste::admin()};
    // The two markers take the date literals, the only piece of this selection that differs
    // between providers. The administrator code is quoted as text, while store 100 and proposal 12
    // stay bare numbers.
    const QString selecao = " WHERE CNC_Administradora.Adm_Codigo_Admin = '01' AND CNC_Loja.LOJ_NUMERO_LOJA = 100"
                            " AND (CNC_Recebiveis_Proposta.Data_Proposta BETWEEN %1 AND %2"
                            " AND CNC_Recebiveis_Proposta.NSU_Proposta = 12"
                            " AND CNC_Recebiveis_Proposta.Status_Proposta = 'X')";
    EXPECT_EQ(propostas::sqlRelatorio(f, escolhas, kSql),
              select(kCollate) + selecao.arg("'01/06/2024'", "'30/06/2024'"));
    // TO_DATE names the format, so the reading of the dates does not depend on the Oracle
    // session's date setting.
    EXPECT_EQ(propostas::sqlRelatorio(f, escolhas, kOra),
              select("") + selecao.arg("TO_DATE('01/06/2024', 'DD/MM/YYYY')", "TO_DATE('30/06/2024', 'DD/MM/YYYY')"));
    // The period label begins with a blank before DE, and the comparison includes it.
    EXPECT_EQ(propostas::parametrosRelatorio(f, escolhas),
              QStringList({"@NOME_ADMIN;ALFA CARD;true", "@NOME_LOJA;MATRIZ SUL;true",
                           "@PERIODO; DE 01/06/2024 ATÉ 30/06/2024;true", "@PROPOSTA;12;true",
                           "@STATUS;Estornada SAP;true"}));
    // A store alone opens the selection.
    const F loja{"", false, {}, {}, "", "200", ""};
    EXPECT_EQ(propostas::sqlRelatorio(loja, {"", "MATRIZ NORTE", "", regra_de_teste::admin()}, kPg),
              select("") + " WHERE CNC_Loja.LOJ_NUMERO_LOJA = 200");
}

class RelatorioPropostasNoBanco : public RelatorioNoBanco {};

// The print from the inquiry: its rows are the inquiry's list for the same filters, its labels
// name them, the log row follows the run; a reversed period is refused before anything runs.
TEST_F(RelatorioPropostasNoBanco, ImprimeAsLinhasDaConsulta) {
    frm_Cad_Proposta_2 w;
    w.show();
    control<QCheckBox>(w, "chkPeriodo")->setChecked(false);
    auto* loja = control<QComboBox>(w, "dcLoja");
    // The store is looked up by its code, not by the name displayed; the label expected further
    // down is the name of store 100.
    loja->setCurrentIndex(loja->findData("100"));
    click(w, "cmdLocalizar");
    QStringList lista;
    QAbstractItemModel* m = control<QTableView>(w, "dgCons")->model();
    for (int i = 0; i < m->rowCount(); ++i) lista << m->index(i, 0).data().toString();
    // With an empty list the loop over the proposal numbers would pass without checking anything.
    ASSERT_FALSE(lista.isEmpty());
    click(w, "cmdImprime");
    ASSERT_EQ(documentos.size(), 1) << s->texts().join('|').toStdString();
    const QString t = texto();
    // The word boundaries keep a number such as 12 from being found inside 112.
    for (const QString& nsu : lista) EXPECT_TRUE(t.contains(QRegularExpression("\\b" + nsu + "\\b"))) << nsu.toStdString();
    EXPECT_FALSE(t.contains("MATRIZ NORTE"));
    EXPECT_TRUE(t.contains("Loja: MATRIZ SUL")) << t.toStdString();
    // The index counts from zero, so 2 is the third label, in the order parametrosRelatorio gives
    // them.
    EXPECT_EQ(operacao("parameter", 2), "@PERIODO;(SEM FILTRO);true");
    EXPECT_EQ(logTextos(602044).size(), 1);

    control<QCheckBox>(w, "chkPeriodo")->setChecked(true);
    control<QDateEdit>(w, "dtpInicio")->setDate(QDate(2024, 6, 2));
    control<QDateEdit>(w, "dtpFinal")->setDate(QDate(2024, 6, 1));
    click(w, "cmdImprime");
    // The messages were not cleared since the window opened, so this exact list also shows that
    // the search and the first print gave none.
    EXPECT_EQ(s->texts(), QStringList({"Data inicial não pode ser maior do que a data final"}));
    EXPECT_EQ(documentos.size(), 1);
    EXPECT_EQ(logTextos(602044).size(), 1);
}

// RESTRITO's print holds his proposals only (store 105, administrator 02) and SEMLOJA's none,
// each without an error.
TEST_F(RelatorioPropostasNoBanco, UsuariosRestritos) {
    db->exec(usuarios_restritos::kSql);
    // One proposal matches the user's pair and the other two share only its administrator or only
    // its store, so a restriction on just one of them would let a wrong row through.
    for (const auto& [adm, loja] : {std::pair{"02", 105}, {"02", 101}, {"01", 105}})
        db->exec(QString("INSERT INTO cnc_recebiveis_proposta (Data_Proposta, Loj_Numero_Loja, Adm_Cod_Admin, Status_Proposta, "
                         "Usuario_Altr, Data_Hora_Altr) VALUES ('2024-06-01', %1, '%2', 'P', 'Admin', '2024-06-01 10:00')")
                     .arg(loja).arg(adm));
    // Counted after the inserts, so it includes any matching proposals the base already had.
    const QString dele = valor("SELECT count(*) FROM cnc_recebiveis_proposta WHERE loj_numero_loja = 105 AND adm_cod_admin = '02'");
    const QString loja105 = valor("SELECT trim(loj_nome_loja) FROM cnc_loja WHERE loj_numero_loja = 105");
    const QString adm02 = valor("SELECT trim(adm_nome_administradora) FROM cnc_administradora WHERE adm_codigo_admin = '02'");
    QStringList outras;
    odbc::Recordset nomes = consulta("SELECT DISTINCT trim(l.loj_nome_loja) FROM cnc_recebiveis_proposta p JOIN cnc_loja l "
                                     "USING (loj_numero_loja) WHERE p.loj_numero_loja <> 105");
    for (nomes.moveFirst(); !nomes.isEOF(); nomes.moveNext()) outras << nomes.value(0).toString();
    ASSERT_FALSE(outras.isEmpty());
    for (const char* usuario : {"RESTRITO", "SEMLOJA"}) {
        SCOPED_TRACE(usuario);
        globals::gsUsuario = usuario;
        // Emptied for each user; otherwise the second pass would count the first user's document
        // too.
        documentos.clear();
        frm_Cad_Proposta_2 w;
        w.show();
        control<QCheckBox>(w, "chkPeriodo")->setChecked(false);
        // Drops whatever opening the window said, leaving only the print's messages to be checked.
        s->clear();
        click(w, "cmdImprime");
        // A document is expected even for SEMLOJA, whose statement returns no rows.
        ASSERT_EQ(documentos.size(), 1) << s->texts().join('|').toStdString();
        EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join('|').toStdString();
        // The rows of the statement the print ran, and its text.
        QStringList pares;
        odbc::Recordset rs = consulta(operacao("sqlQuery"));
        for (rs.moveFirst(); rs.isOpen() && !rs.isEOF(); rs.moveNext())
            pares << rs.text("Adm_Nome_Administradora").trimmed() + "/" + rs.text("Loj_Nome_Loja").trimmed();
        const bool restrito = QString(usuario) == "RESTRITO";
        // The rows are counted before duplicates are removed, since several proposals can share
        // one pair; afterwards a single pair must remain.
        EXPECT_EQ(QString::number(pares.size()), restrito ? dele : "0");
        pares.removeDuplicates();
        EXPECT_EQ(pares, restrito ? QStringList{adm02 + "/" + loja105} : QStringList{});
        const QString t = texto();
        for (const QString& nome : outras) EXPECT_FALSE(t.contains(nome)) << nome.toStdString();
        EXPECT_EQ(t.contains(loja105), restrito) << t.toStdString();
    }
}

}  // namespace
