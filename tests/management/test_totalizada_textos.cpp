// The totalised services view as SQL Server and Oracle receive it: both statements for Admin
// without filters, with an administrator and a store, without adjustments and for an ordinary
// user; the print's parameters on each kind.
#include "TextosGerenciais.h"
#include "management/frmVisaoTotalizada.h"

using namespace textos_gerenciais;

namespace {

// The runs of spaces here are part of the expected text: the tests compare whole strings, so
// tidying them makes every SQL Server case fail. This one sums the net values of all the time
// before the base year.
const QString kAberturaSql = "            SELECT SUM(RExp.Res_Valor_Liquido) SOMA_TARIFA FROM VW_RESUMO_EXP RExp"
                             "                 , CNC_Produto Prod";
// The picker is set to 17/05/2024, yet the limit is 01/01/2024: the opening value runs up to the
// first day of the chosen year, that day left out.
const QString kAberturaOnde = "RExp.Res_Data_Mov < CONVERT(DATETIME, '01/01/2024', 103) AND Prod.Prod_Tipo_Receita = 'T' AND "
                              "RExp.Prod_Codigo = Prod.Prod_Codigo";
const QString kMesesSql = "              SELECT SUM(RExp.Res_Valor_Bruto) Tot_Bruto       , SUM(RExp.Res_Valor_Liquido) "
                          "Tot_Tarifa       , MONTH(RExp.Res_Data_Mov)  Res_Mes    FROM VW_RESUMO_EXP RExp, CNC_Produto Prod";
// Kept apart from the select and the grouping because the user's restriction and the adjustments'
// condition go in between. The double spaces before some equal signs are compared too.
const QString kMesesOnde = "YEAR(RExp.Res_Data_Mov)  = 2024 AND Prod.Prod_Tipo_Receita  = 'T' AND RExp.Prod_Codigo = Prod.Prod_Codigo";
const QString kMesesFim = " GROUP BY MONTH(RExp.Res_Data_Mov) ORDER BY MONTH(RExp.Res_Data_Mov)";

class TextosTotalizada : public Textos {
protected:
    // Sets the kind of database before the window is built, then fills the choices, sets the year
    // and returns the statements the search click produced. Each call has a window of its own, so
    // no case inherits another's filters.
    QStringList buscar(const QString& conn, const Escolha& e) {
        base(conn);
        management::frmVisaoTotalizada w;
        preparar(w, e);
        w.findChild<QDateEdit*>("dtpAnoBase")->setDate(QDate(2024, 5, 17));
        return consultas(w, "cmdLocalizar");
    }
};

}  // namespace

TEST_F(TextosTotalizada, Consultas) {
    struct Caso {
        const char* nome;
        Escolha escolha;
        // restricao is what the filters or the user add in front of the fixed conditions; ajustes
        // is appended to the end of those conditions, and is empty when adjustments are included.
        QString restricao, ajustes;
    } casos[] = {
        {"Admin sem filtro", {}, "", ""},
        {"administradora e loja", {.admin = true, .loja = true}, "RExp.Adm_Codigo_Admin = '01' AND RExp.Loj_Numero_Loja = 10", ""},
        {"sem ajustes", {.ajustes = false}, "", " AND RExp.Res_Tipo = 0"},
        {"usuário comum: as suas administradoras e lojas", {.usuario = "Joana"},
         "EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = RExp.Adm_Codigo_Admin AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('Joana')) AND RExp.Loj_Numero_Loja IN (10,11,20,21)", ""},
    };
    for (const Caso& c : casos) {
        const QStringList t = buscar(kSql, c.escolha);
        ASSERT_EQ(t.size(), 2) << c.nome << t.join("\n").toStdString();
        EXPECT_EQ(t[0], kAberturaSql + onde(c.restricao, kAberturaOnde + c.ajustes)) << c.nome;
        EXPECT_EQ(t[1], kMesesSql + onde(c.restricao, kMesesOnde + c.ajustes) + kMesesFim) << c.nome;
    }
}

TEST_F(TextosTotalizada, ConsultasOracle) {
    // Written out in full, without the constants or onde, so the shape itself is pinned:
    // restriction first, fixed conditions in parentheses, and TO_DATE or TO_NUMBER(TO_CHAR(...))
    // in place of CONVERT, YEAR and MONTH.
    const QStringList t = buscar(kOra, {.admin = true});
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0], "            SELECT SUM(RExp.Res_Valor_Liquido) SOMA_TARIFA FROM VW_RESUMO_EXP RExp                 , "
                    "CNC_Produto Prod WHERE RExp.Adm_Codigo_Admin = '01' AND (RExp.Res_Data_Mov < TO_DATE('01/01/2024', "
                    "'DD/MM/YYYY') AND Prod.Prod_Tipo_Receita = 'T' AND RExp.Prod_Codigo = Prod.Prod_Codigo)");
    EXPECT_EQ(t[1], "              SELECT SUM(RExp.Res_Valor_Bruto) Tot_Bruto       , SUM(RExp.Res_Valor_Liquido) Tot_Tarifa"
                    "       , TO_NUMBER(TO_CHAR(RExp.Res_Data_Mov, 'MM'))  Res_Mes    FROM VW_RESUMO_EXP RExp, CNC_Produto "
                    "Prod WHERE RExp.Adm_Codigo_Admin = '01' AND (TO_NUMBER(TO_CHAR(RExp.Res_Data_Mov, 'YYYY'))  = 2024 AND "
                    "Prod.Prod_Tipo_Receita  = 'T' AND RExp.Prod_Codigo = Prod.Prod_Codigo) GROUP BY "
                    "TO_NUMBER(TO_CHAR(RExp.Res_Data_Mov, 'MM')) ORDER BY TO_NUMBER(TO_CHAR(RExp.Res_Data_Mov, 'MM'))");
}

// The print: the eight parameters (the kept opening value with a point), the cursor on Oracle
// alone, the template of the kind.
TEST_F(TextosTotalizada, Impressao) {
    for (const QString& conn : {kSql, kOra}) {
        base(conn);
        management::frmVisaoTotalizada w;
        preparar(w, {.ajustes = false});
        w.findChild<QDateEdit*>("dtpAnoBase")->setDate(QDate(2024, 5, 17));
        // Drops what opening and filling the window recorded, so the checks below read the print
        // alone.
        ops->clear();
        click(w, "cmdImprime");
        const bool ora = conn == kOra;
        // On Oracle the first four parameters lose the "@"; those at 4 to 7 keep it on both kinds.
        const QString p = ora ? "" : "@";
        // Position to name, value and flag. With no administrator or store chosen the codes are -1
        // and the names empty; ajustes = false gives 0.
        QMap<int, QString> esperado{{0, p + "LOJA;-1;true"},         {1, p + "ANO_BASE;2024;true"},
                                    {2, p + "ADMINISTRADORA;-1;true"}, {3, p + "INCLUI_AJUSTES;0;true"},
                                    {4, "@NOME_ADMIN;;true"},          {5, "@NOME_LOJA;;true"},
                                    {6, "@TARIFA_ACUMULADA;0.00;true"}, {7, "@USUARIO;Admin;true"}};
        if (ora) esperado[8] = "CR_CURSOR;NULL;true";
        EXPECT_EQ(parametros(), esperado);
        EXPECT_TRUE(operacao("reportFileName").endsWith(ora ? "\\Relatorios\\REL_CR_TOTALIZACAO_SERVICOS_ORA.rpt"
                                                            : "\\Relatorios\\REL_CR_TOTALIZACAO_SERVICOS_SQL.rpt"))
            << operacao("reportFileName").toStdString();
        EXPECT_EQ(operacao("windowTitle"), "Relatório de Totalização dos Serviços");
    }
}
