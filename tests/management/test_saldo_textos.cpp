// The receivables balance of sales as SQL Server and Oracle receive it: the previous-year and
// monthly statements for Admin without filters, with an administrator and a store (its
// hierarchy for the credits), without adjustments and for an ordinary user; a typed
// administrator quoted; the print's twelve parameters with the previous year's amounts.
#include "TextosGerenciais.h"
#include "management/frmVisaoSaldoRecVendas.h"

using namespace textos_gerenciais;

namespace {

// Each derived table's WHERE: its restriction first, the period (and the sales' type) after it.
QString anterior(const QString& vendas, const QString& creditos, const QString& tipo = {}) {
    // The year is fixed at 2023 because buscar sets 2024. The outer join starts from the sales, so
    // a year with sales and no credits keeps its row, with ISNULL turning the missing sum into 0.
    // The type condition goes into the sales' WHERE only.
    return "            SELECT RES.ANO_REF AS ANO_ANT, RES.VALOR_AJUSTE, RES.VALOR_BRUTO, RES.VALOR_TARIFA, "
           "ISNULL(VL_CRED.VL_CRED,0) VALOR_LIQ  FROM (        SELECT  YEAR(DATA_MOV)  AS ANO_REF, SUM(RES.RES_VALOR_AJUSTE) "
           "AS VALOR_AJUSTE, SUM(RES.RES_VALOR_BRUTO) AS VALOR_BRUTO, SUM(RES.RES_VALOR_BRUTO) - SUM(RES.RES_VALOR_LIQUIDO) "
           "AS VALOR_TARIFA          FROM VW_CR_GERENCIAL1 RES" +
           onde(vendas, "DATA_MOV BETWEEN CONVERT(DATETIME, '01/01/2023 00:00:00', 103)     AND CONVERT(DATETIME, "
                        "'31/12/2023 23:59:59.997', 103)" + tipo) +
           " GROUP BY YEAR(DATA_MOV)       ) RES       LEFT OUTER JOIN       (        SELECT  "
           "YEAR(PREC.PREC_DATA_RO)  ANO, SUM(PREC.PREC_VALOR_CREDITO) VL_CRED          FROM CNC_PREVISAO_RECEBIMENTO PREC" +
           onde(creditos, "PREC.PREC_DATA_RO BETWEEN CONVERT(DATETIME, '01/01/2023 00:00:00', 103)     AND "
                          "CONVERT(DATETIME, '31/12/2023 23:59:59.997', 103)") +
           " GROUP BY YEAR(PREC.PREC_DATA_RO)       ) VL_CRED    ON     RES.ANO_REF = VL_CRED.ANO";
}

// The same join by year and month over 2024: a month with credits but no sales yields no row, as
// the sales are on the left side. The columns that carry no RES or PREC prefix here are expected
// so, because the comparison is literal.
QString meses(const QString& vendas, const QString& creditos, const QString& tipo = {}) {
    return "            SELECT RES.ANO_REF, RES.MES_REF, RES.VALOR_AJUSTE, RES.VALOR_BRUTO, RES.VALOR_TARIFA, "
           "ISNULL(VL_CRED.VL_CRED,0) VALOR_LIQ, RES.VALOR_AJUSTE  FROM (        SELECT  MONTH(DATA_MOV)  AS MES_REF,  "
           "YEAR(DATA_MOV)  AS ANO_REF, SUM(RES_VALOR_AJUSTE) AS VALOR_AJUSTE, SUM(RES_VALOR_BRUTO) AS VALOR_BRUTO, "
           "SUM(RES_VALOR_BRUTO) - SUM(RES_VALOR_LIQUIDO) AS VALOR_TARIFA          FROM VW_CR_GERENCIAL1 RES" +
           onde(vendas, "DATA_MOV BETWEEN CONVERT(DATETIME, '01/01/2024 00:00:00', 103)     AND CONVERT(DATETIME, '31/12/2024 "
                        "23:59:59.997', 103)" + tipo) +
           " GROUP BY MONTH(DATA_MOV), YEAR(DATA_MOV)       ) RES       LEFT OUTER JOIN       (        SELECT  "
           "MONTH(PREC_DATA_RO)  MES,  YEAR(PREC_DATA_RO)  ANO, SUM(PREC_VALOR_CREDITO) VL_CRED          FROM "
           "CNC_PREVISAO_RECEBIMENTO PREC" +
           onde(creditos, "PREC_DATA_RO BETWEEN CONVERT(DATETIME, '01/01/2024 00:00:00', 103)"
                          "     AND CONVERT(DATETIME, '31/12/2024 23:59:59.997', 103)") +
           " GROUP BY MONTH(PREC_DATA_RO), YEAR(PREC_DATA_RO)       ) VL_CRED    ON     RES.ANO_REF = "
           "VL_CRED.ANO       AND RES.MES_REF = VL_CRED.MES ORDER BY RES.MES_REF";
}

// The spaces belong to it: the conditions it joins have none at their ends.
const QString E = " AND ";

// Joana's administrators through her links (one base: over a qualified column) and her stores.
QString dele(const QString& tabela, const QString& tabelaDaLoja) {
    // The prefixes bring their own point, and the two may differ: dele("RES.", "") qualifies the
    // administrator and leaves the store bare. The administrator's prefix matters inside the
    // EXISTS, where a bare ADM_CODIGO_ADMIN would be taken as zel_ua's own column and compared
    // with itself.
    return "EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = " + tabela +
           "ADM_CODIGO_ADMIN AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('Joana')) AND " + tabelaDaLoja +
           "LOJ_NUMERO_LOJA IN (10,11,20,21)";
}
// For the statements that qualify both columns alike, as dele("PREC.") does.
QString dele(const QString& tabela) { return dele(tabela, tabela); }

class TextosSaldo : public Textos {
protected:
    // Runs one search and returns its statements, the previous year's first and the months'
    // second. An empty adminDigitado leaves the administrator as preparar set it.
    QStringList buscar(const QString& conn, const Escolha& e, const QString& adminDigitado = {}) {
        base(conn);
        management::frmVisaoSaldoRecVendas w;
        preparar(w, e);
        if (!adminDigitado.isEmpty()) {
            auto* c = w.findChild<QComboBox*>("dcAdmin");
            // Text and data both change, so the typed code arrives whichever of them is read. The
            // list must already hold an item, since these calls rewrite entry 0 and add none.
            c->setItemText(0, adminDigitado);
            c->setItemData(0, adminDigitado);
            c->setCurrentIndex(0);
        }
        // Only the year should count: a day in August still has to give periods from January to
        // December.
        w.findChild<QDateEdit*>("dtpAnoBase")->setDate(QDate(2024, 8, 1));
        return consultas(w, "cmdLocalizar");
    }
};

}  // namespace

TEST_F(TextosSaldo, Consultas) {
    // The four strings are the restrictions of the four derived tables, in the order the
    // statements use them. With store 10 chosen, only vendas stays at IN (10); the other three
    // expect IN (10,11).
    struct Caso {
        const char* nome;
        Escolha escolha;
        QString vendasAnt, creditosAnt, vendas, creditos;
    } casos[] = {
        {"Admin sem filtro", {}, "", "", "", ""},
        {"administradora e loja: a loja só nas vendas do mês, a hierarquia no resto",
         {.admin = true, .loja = true},
         "RES.ADM_CODIGO_ADMIN = '01'" + E + "RES.LOJ_NUMERO_LOJA IN (10,11)",
         "PREC.ADM_CODIGO_ADMIN = '01'" + E + "PREC.LOJ_NUMERO_LOJA IN (10,11)",
         "RES.ADM_CODIGO_ADMIN = '01'" + E + "LOJ_NUMERO_LOJA IN (10)",
         "PREC.ADM_CODIGO_ADMIN = '01'" + E + "PREC.LOJ_NUMERO_LOJA IN (10,11)"},
        {"usuário comum: as suas administradoras e lojas", {.usuario = "Joana"},
         dele("RES."),
         dele("PREC."),
         dele("RES.", ""),
         dele("PREC.")},
        {"usuário comum com administradora e loja: a escolha dentro das suas", {.admin = true, .loja = true, .usuario = "Joana"},
         dele("RES.") + E + "RES.ADM_CODIGO_ADMIN = '01'" + E + "RES.LOJ_NUMERO_LOJA IN (10,11)",
         dele("PREC.") + E + "PREC.ADM_CODIGO_ADMIN = '01'" + E + "PREC.LOJ_NUMERO_LOJA IN (10,11)",
         dele("RES.", "") + E + "RES.ADM_CODIGO_ADMIN = '01'" + E + "LOJ_NUMERO_LOJA IN (10)",
         dele("PREC.") + E + "PREC.ADM_CODIGO_ADMIN = '01'" + E + "PREC.LOJ_NUMERO_LOJA IN (10,11)"},
    };
    // Both statements are compared at once, so their number and order are checked along with their
    // text.
    for (const Caso& c : casos)
        EXPECT_EQ(buscar(kSql, c.escolha), (QStringList{anterior(c.vendasAnt, c.creditosAnt), meses(c.vendas, c.creditos)}))
            << c.nome;
    // Without the adjustments: the sales alone, in each statement's sales.
    EXPECT_EQ(buscar(kSql, {.ajustes = false}),
              (QStringList{anterior("", "", " AND RES.RES_TIPO = 0"), meses("", "", " AND RES_TIPO = 0")}));
}

// A code with an apostrophe reaches the statement doubled, never as SQL.
TEST_F(TextosSaldo, CodigoComAspas) {
    const QStringList t = buscar(kSql, {}, "0'1");
    // Stops the test here when a statement is missing, because t[1] would then be read beyond the
    // list.
    ASSERT_EQ(t.size(), 2);
    // The open parenthesis shows that the period follows the restriction as one group.
    EXPECT_TRUE(t[1].contains("WHERE RES.ADM_CODIGO_ADMIN = '0''1' AND (")) << t[1].toStdString();
}

// On Oracle the null replacement is NVL, the year and period its own.
TEST_F(TextosSaldo, Oracle) {
    const QStringList t = buscar(kOra, {});
    ASSERT_EQ(t.size(), 2);
    // Only the opening is compared, enough to hold the null replacement and the year, which Oracle
    // takes from TO_CHAR as a number.
    EXPECT_TRUE(t[0].startsWith("            SELECT RES.ANO_REF AS ANO_ANT, RES.VALOR_AJUSTE, RES.VALOR_BRUTO, "
                                "RES.VALOR_TARIFA, NVL(VL_CRED.VL_CRED,0) VALOR_LIQ  FROM (        SELECT  "
                                "TO_NUMBER(TO_CHAR(DATA_MOV, 'YYYY'))  AS ANO_REF")) << t[0].toStdString();
    // With no restriction the period comes straight after WHERE, without parentheses.
    EXPECT_TRUE(t[1].contains("WHERE DATA_MOV BETWEEN TO_DATE('01/01/2024 00:00:00', 'DD/MM/YYYY HH24:MI:SS')     AND "
                              "TO_DATE('31/12/2024 23:59:59', 'DD/MM/YYYY HH24:MI:SS')")) << t[1].toStdString();
    // Joined into one text so that a single check covers both statements.
    EXPECT_FALSE(t.join(" ").contains("ISNULL"));
}

// The print re-reads the previous year with the current filters and carries its five amounts
// with a point; the cursor on Oracle alone.
TEST_F(TextosSaldo, Impressao) {
    auto resposta = rec->answer;
    // Only the previous year's statement, known by its ANO_ANT column, is answered here; the
    // others go to the answer kept above.
    rec->answer = [resposta](const QString& t, const QList<QVariant>& v) {
        if (!t.contains("ANO_ANT")) return resposta(t, v);
        odbc::ExecResult r;
        // The null adjustment has to count as zero: 1000 - 30 + 0 - 990 gives the accumulated
        // balance of -20.00 expected below, and the adjustments go out as 0.00.
        r.recordset = makeRecordset({"ANO_ANT", "VALOR_AJUSTE", "VALOR_BRUTO", "VALOR_TARIFA", "VALOR_LIQ"},
                                    {{2023, QVariant(), 1000, 30, 990}});
        return r;
    };
    // A new window for each connection, created after base, so nothing read on SQL Server is
    // carried to Oracle.
    for (const QString& conn : {kSql, kOra}) {
        base(conn);
        management::frmVisaoSaldoRecVendas w;
        preparar(w, {.loja = true});
        w.findChild<QDateEdit*>("dtpAnoBase")->setDate(QDate(2024, 8, 1));
        ops->clear();
        // No search comes before the click, so the previous year's amounts can only come from what
        // the print reads itself.
        click(w, "cmdImprime");
        const bool ora = conn == kOra;
        // Just the first four names lose the @ on Oracle; the others keep it on both databases.
        const QString p = ora ? "" : "@";
        // With no administrator chosen the code goes as -1 and the name empty. The store goes as
        // 10 alone, without its hierarchy.
        QMap<int, QString> esperado{{0, p + "LOJA;10;true"},
                                    {1, p + "ANO_BASE;2024;true"},
                                    {2, p + "ADMINISTRADORA;-1;true"},
                                    {3, p + "INCLUI_AJUSTES;1;true"},
                                    {4, "@NOME_ADMIN;;true"},
                                    {5, "@NOME_LOJA;LOJA DEZ;true"},
                                    {6, "@SALDO_ACUMULADO;-20.00;true"},
                                    {7, "@VENDAS_ACUMULADAS;1000.00;true"},
                                    {8, "@TARIFA_ACUMULADA;30.00;true"},
                                    {9, "@AJUSTES_ACUMULADOS;0.00;true"},
                                    {10, "@PAGAMENTOS_ACUMULADOS;990.00;true"},
                                    {11, "@USUARIO;Admin;true"}};
        // The extra entry is expected after the common ones, and the full comparison below would
        // also fail if SQL Server received it.
        if (ora) esperado[12] = "CR_CURSOR;NULL;true";
        EXPECT_EQ(parametros(), esperado);
        EXPECT_TRUE(operacao("reportFileName").endsWith(ora ? "REL_CR_VISAO_SALDO_REC_VENDAS_ORA.rpt"
                                                            : "REL_CR_VISAO_SALDO_REC_VENDAS_SQL.rpt"));
    }
}
