// The proposal report: its SQL text and five labels as SQL Server, Oracle and the stand-in
// receive them, and the print from the inquiry on the stand-in, whose rows are the inquiry's.
#include "receivables/RelatorioPropostas.h"
#include "receivables/frm_Cad_Proposta_2.h"
#include "support/RelatorioNoBanco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

const QString kSql = "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=zel;User ID=u;Password=p";
const QString kOra = "Provider=OraOLEDB.Oracle;Data Source=zel;User ID=u;Password=p";
const QString kPg = "Provider=PostgreSQL;Data Source=127.0.0.1,5432;Initial Catalog=zel;User ID=u;Password=p";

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
           "LEFT OUTER JOIN CNC_Aux_Inst_Financeira ON CNC_Aux_Inst_Financeira.IF_Codigo = CNC_Recebiveis_Proposta.IF_Codigo ";
}
const QString kCollate = "collate SQL_Latin1_General_CP1_CI_AS ";

TEST(RelatorioPropostas, TextosEParametros) {
    using F = frm_Cad_Proposta_2::Filtros;
    propostas::PedidoRelatorio admin{"", "", "", true};
    admin.usuario = "Admin";
    // "Admin" without a filter: the SELECT and a blank; every label "(SEM FILTRO)".
    EXPECT_EQ(propostas::sqlRelatorio(F{}, admin, kSql), select(kCollate) + " ");
    EXPECT_EQ(propostas::sqlRelatorio(F{}, admin, kPg), select("") + " ");
    EXPECT_EQ(propostas::parametrosRelatorio(F{}, admin),
              QStringList({"@NOME_ADMIN;(SEM FILTRO);true", "@NOME_LOJA;(SEM FILTRO);true", "@PERIODO;(SEM FILTRO);true",
                           "@PROPOSTA;(SEM FILTRO);true", "@STATUS;(SEM FILTRO);true"}));

    // Another user with neither administrator nor store: the join, the IN list, "(PERMITIDAS)".
    propostas::PedidoRelatorio outro{"", "", "", false, "D'ÁVILA", "100,101"};
    const QString juncao = "INNER JOIN CNC_USUARIO_ADMIN ON CNC_USUARIO_ADMIN.Adm_Codigo_Admin = "
                           "CNC_Administradora.Adm_Codigo_Admin AND UPPER(CNC_USUARIO_ADMIN.USU_NOME_USUARIO) = UPPER('D''ÁVILA')";
    EXPECT_EQ(propostas::sqlRelatorio(F{}, outro, kSql),
              select(kCollate) + juncao + "  WHERE CNC_Loja.LOJ_NUMERO_LOJA IN (100,101)");
    EXPECT_EQ(propostas::parametrosRelatorio(F{}, outro).mid(0, 2),
              QStringList({"@NOME_ADMIN;(PERMITIDAS);true", "@NOME_LOJA;(PERMITIDAS);true"}));

    // Every filter, "Estornada SAP" as its text in the label and "X" in the clause.
    const F f{"12", true, QDate(2024, 6, 1), QDate(2024, 6, 30), "Estornada SAP", "100", "01"};
    propostas::PedidoRelatorio escolhas{"ALFA CARD", "MATRIZ SUL", "X", true, "Admin", ""};
    const QString selecao = " WHERE CNC_Administradora.Adm_Codigo_Admin = '01' AND CNC_Loja.LOJ_NUMERO_LOJA = '100'"
                            " AND CNC_Recebiveis_Proposta.Data_Proposta BETWEEN %1 AND %2"
                            " AND CNC_Recebiveis_Proposta.NSU_Proposta = 12"
                            " AND CNC_Recebiveis_Proposta.Status_Proposta = 'X'";
    EXPECT_EQ(propostas::sqlRelatorio(f, escolhas, kSql),
              select(kCollate) + " " + selecao.arg("'01/06/2024'", "'30/06/2024'"));
    EXPECT_EQ(propostas::sqlRelatorio(f, escolhas, kOra),
              select("") + " " + selecao.arg("TO_DATE('01/06/2024', 'DD/MM/YYYY')", "TO_DATE('30/06/2024', 'DD/MM/YYYY')"));
    EXPECT_EQ(propostas::parametrosRelatorio(f, escolhas),
              QStringList({"@NOME_ADMIN;ALFA CARD;true", "@NOME_LOJA;MATRIZ SUL;true",
                           "@PERIODO; DE 01/06/2024 ATÉ 30/06/2024;true", "@PROPOSTA;12;true",
                           "@STATUS;Estornada SAP;true"}));
    // A store alone opens the selection.
    const F loja{"", false, {}, {}, "", "200", ""};
    EXPECT_EQ(propostas::sqlRelatorio(loja, {"", "MATRIZ NORTE", "", true, "Admin", ""}, kPg),
              select("") + "  WHERE CNC_Loja.LOJ_NUMERO_LOJA = '200'");
}

class RelatorioPropostasNoBanco : public RelatorioNoBanco {};

// The print from the inquiry: its rows are the inquiry's list for the same filters, its labels
// name them, the log row follows the run; a reversed period is refused before anything runs.
TEST_F(RelatorioPropostasNoBanco, ImprimeAsLinhasDaConsulta) {
    frm_Cad_Proposta_2 w;
    w.show();
    control<QCheckBox>(w, "chkPeriodo")->setChecked(false);
    auto* loja = control<QComboBox>(w, "dcLoja");
    loja->setCurrentIndex(loja->findData("100"));
    click(w, "cmdLocalizar");
    QStringList lista;
    QAbstractItemModel* m = control<QTableView>(w, "dgCons")->model();
    for (int i = 0; i < m->rowCount(); ++i) lista << m->index(i, 0).data().toString();
    ASSERT_FALSE(lista.isEmpty());
    click(w, "cmdImprime");
    ASSERT_EQ(documentos.size(), 1) << s->texts().join('|').toStdString();
    const QString t = texto();
    for (const QString& nsu : lista) EXPECT_TRUE(t.contains(QRegularExpression("\\b" + nsu + "\\b"))) << nsu.toStdString();
    EXPECT_FALSE(t.contains("MATRIZ NORTE"));
    EXPECT_TRUE(t.contains("Loja: MATRIZ SUL")) << t.toStdString();
    EXPECT_EQ(operacao("parameter", 2), "@PERIODO;(SEM FILTRO);true");
    EXPECT_EQ(logTextos(602044).size(), 1);

    control<QCheckBox>(w, "chkPeriodo")->setChecked(true);
    control<QDateEdit>(w, "dtpInicio")->setDate(QDate(2024, 6, 2));
    control<QDateEdit>(w, "dtpFinal")->setDate(QDate(2024, 6, 1));
    click(w, "cmdImprime");
    EXPECT_EQ(s->texts(), QStringList({"Data inicial não pode ser maior do que a data final"}));
    EXPECT_EQ(documentos.size(), 1);
    EXPECT_EQ(logTextos(602044).size(), 1);
}

}  // namespace
