// The forecast inquiry's statement and the forecast detail's calls as SQL Server and Oracle
// receive them: each clause once, the user's visibility in its three forms, the simulation,
// the rate as a number, and the detail's read, adjustments and related transactions.
#include "data_access/globals.h"
#include "platform/core/AppError.h"
#include "receivables/ConsultaPrevRec.h"
#include "receivables/frmPrevRec_Det.h"
#include "support/RegraDeTeste.h"
#include <gtest/gtest.h>

using receivables::FiltrosPrevRec;

namespace {

// The tests hand this text over to pick the dialect: with the SQLOLEDB provider the expected
// statements use ISNULL, CONVERT with style 103 and the dbo. prefix on functions.
const QString kSql = "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=zel;User ID=u;Password=p";
// Picks the other dialect: the same filters are then expected with NVL, TO_DATE and TO_CHAR,
// without dbo. and without the NOLOCK hint.
const QString kOra = "Provider=OraOLEDB.Oracle;Data Source=zel;User ID=u;Password=p";

// The blanks are part of the expectation, since whole statements are compared as text. An
// instalment number of 0 is turned into Null, so a row without instalments shows no number. The
// simulation adds its columns straight after this piece, which is why it ends without a blank.
const QString kSelect = "               SELECT DISTINCT grid.*, PRec_Conc_Admin_Mov_Financ AS MF, case when "
                        "PRec_Numero_Parcela = 0 then Null else PRec_Numero_Parcela end as Numero_Parcela";
// Ends right after the alias because the adjustment cases append ", CNC_AJUSTES aj" here, before
// any WHERE.
const QString kFrom = "     FROM VW_Previsao_Recebimento_GRID grid";
// The name inside must match the one SetUp puts in globals::gsUsuario. EXISTS keeps a grid row
// from being repeated when several rows of the user table match it, and UPPER on both sides makes
// the name match whatever its case.
const QString kJuncao = "    WHERE   EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = "
                        "grid.Adm_Codigo_Admin AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('Joana'))";
// Ties each adjustment to its forecast row by administrator, RO, both dates and store. CNC_AJUSTES
// enters the FROM after a bare comma, so without these five conditions each grid row would be
// paired with every adjustment left by the filter.
const QString kJ9 = "     grid.Adm_Codigo_Admin = aj.Adm_Codigo_Admin"
                    "                                            and grid.PRec_Numero_RO = aj.Aj_Numero_RV"
                    "                                            and grid.PRec_Data_RO = aj.Aj_Data_Ajuste"
                    "                                            and grid.Loj_Numero_Loja = aj.Loj_Numero_Loja"
                    "                                            and grid.PRec_Data_Pag = aj.PRec_Data_Pag";

// A user other than "Admin" with these lists; on one base his administrators joined by name.
visibilidade::Regra usuario(bool baseUnica, QString admins = "'01','03'", QString lojas = "101,102") {
    // A user name in the third argument asks for the join by name; an empty one asks for the two
    // lists. The name is read from the global at the moment of the call, so the rule has to be
    // built after SetUp has run, as it is inside the test bodies.
    return regra_de_teste::restrita(admins, lojas, baseUnica ? globals::gsUsuario : QString());
}
using regra_de_teste::admin;

// Used by the tests whose visibility rule may carry the user's name; the rate and detail tests
// below need no user and are plain TESTs.
class Textos : public ::testing::Test {
protected:
    void SetUp() override { globals::gsUsuario = "Joana"; }
};

}  // namespace

// Each case is one combination of filters, visibility and dialect, checked against the full
// statement. A change in the order of the clauses or in a single blank fails here even if the
// database would read both texts alike.
TEST_F(Textos, Consultas) {
    const QDate d1(2024, 3, 1), d2(2024, 3, 31), ant(2024, 3, 10);
    // In the cases, ajustes picks one clause: 0 compares adjusted with forecast value, 1 and 2
    // join CNC_AJUSTES for analysed and pending, 3 asks for a retained value, and -1 adds nothing.
    // With tipoRV set, the instalment must be 0, or above 0 once aVista is false.
    struct Caso {
        const char* nome;
        // A function rather than a value, so a case can fill its filter in place; it runs in the
        // loop below. The cases that use the dates capture them by copy.
        std::function<FiltrosPrevRec()> filtros;
        // The visibility also narrows a chosen store. Store 101 expands to 101, 1011 and 999 for
        // Admin, but for a user whose list is "101,999" only those two remain in the IN.
        visibilidade::Regra visao;
        QString conn;
        // Serves two checks: the exact text, and through the presence of "1 = 0" whether the query
        // must report itself empty.
        QString esperado;
    } casos[] = {
        {"Admin sem nada escolhido", [] { return FiltrosPrevRec{}; }, admin(), kSql, kSelect + kFrom},
        {"base única sem filtro: as administradoras pelo nome do usuário e as suas lojas", [] { return FiltrosPrevRec{}; },
         usuario(true), kSql, kSelect + kFrom + kJuncao + " AND  grid.Loj_Numero_Loja IN (101,102)"},
        {"base única, Admin: nada", [] { return FiltrosPrevRec{}; }, admin(), kSql, kSelect + kFrom},
        {"base única com administradora sua: A1",
         [] { FiltrosPrevRec f; f.admin = "01"; return f; }, usuario(true), kSql,
         kSelect + kFrom + "    WHERE   grid.Adm_Codigo_Admin = '01' AND  grid.Loj_Numero_Loja IN (101,102)"},
        {"administradora que não é do usuário: nenhuma linha",
         [] { FiltrosPrevRec f; f.admin = "02"; return f; }, usuario(false), kSql,
         kSelect + kFrom + "    WHERE   1 = 0 AND  grid.Loj_Numero_Loja IN (101,102)"},
        {"loja escolhida por um usuário: a hierarquia, só as lojas que ele vê",
         [] { FiltrosPrevRec f; f.loja = "101"; return f; }, usuario(false, "'01'", "101,999"), kSql,
         kSelect + kFrom + "    WHERE   grid.Adm_Codigo_Admin IN ('01') AND  grid.Loj_Numero_Loja IN (101,999)"},
        {"base separada: A2 e L2", [] { return FiltrosPrevRec{}; }, usuario(false), kOra,
         kSelect + kFrom + "    WHERE   grid.Adm_Codigo_Admin IN ('01','03') AND  grid.Loj_Numero_Loja IN (101,102)"},
        {"loja escolhida: L1 com as lojas abaixo dela; produto e RO",
         [] { FiltrosPrevRec f; f.loja = "101"; f.produto = "C'C"; f.ro = "12%"; return f; }, admin(), kSql,
         kSelect + kFrom + "    WHERE   grid.Loj_Numero_Loja IN (101,1011,999) AND grid.Prod_Codigo = 'C''C' AND "
                           "grid.PRec_Numero_RO LIKE '12%%'"},
        {"MB CO sem branco após a vírgula, MF CO com",
         [] { FiltrosPrevRec f; f.mb = "CO"; f.mf = "CO"; return f; }, admin(), kSql,
         kSelect + kFrom + "    WHERE  ISNULL(PRec_Concil_Bancaria,'') IN ('CM','00') AND "
                           "ISNULL(PRec_Conc_Admin_Mov_Financ,'  ') IN ('CM', '00')"},
        {"MB e MF pendentes no Oracle",
         [] { FiltrosPrevRec f; f.mb = "  "; f.mf = "  "; return f; }, admin(), kOra,
         kSelect + kFrom + "    WHERE  NVL(PRec_Concil_Bancaria,'  ') = '  ' AND NVL(PRec_Conc_Admin_Mov_Financ,'  ') = '  '"},
        {"períodos", [=] {
             // Both periods include their last day whole: the upper bound gets 23:59:59.997, the
             // last instant a SQL Server DATETIME can hold in a day. With prev set from d1 to d1,
             // the range still covers all of 1 March rather than just its midnight.
             FiltrosPrevRec f;
             f.mov = {true, d1, d2};
             f.prev = {true, d1, d1};
             return f;
         }, admin(), kSql,
         kSelect + kFrom + "    WHERE   PRec_Data_RO BETWEEN CONVERT(DATETIME, '01/03/2024', 103)     AND "
                           "CONVERT(DATETIME, '31/03/2024 23:59:59.997', 103) AND  grid.PRec_Data_Pag BETWEEN "
                           "CONVERT(DATETIME, '01/03/2024', 103)     AND CONVERT(DATETIME, '01/03/2024 23:59:59.997', 103)"},
        {"Resumos Pendentes: CNC_AJUSTES com NOLOCK e J9",
         [] { FiltrosPrevRec f; f.ajustes = 2; return f; }, admin(), kSql,
         kSelect + kFrom + ", CNC_AJUSTES aj WITH (NOLOCK)     WHERE  ISNULL(Aj_Conc_Admin_Mov_Financ,'  ') = '  '  AND " + kJ9},
        {"Resumos Analisados no Oracle", [] { FiltrosPrevRec f; f.ajustes = 1; return f; }, admin(), kOra,
         kSelect + kFrom + ", CNC_AJUSTES aj    WHERE  NVL(Aj_Conc_Admin_Mov_Financ,'  ') <> '  '  AND " + kJ9},
        {"ajustados, retidos, sem A e B, T1",
         [] { FiltrosPrevRec f; f.ajustes = 0; f.semAjuste = true; f.tipoRV = true; return f; }, admin(), kSql,
         kSelect + kFrom + "    WHERE  ABS(PRec_Valor_Ajustado - PRec_Valor_Previsto) >= 0.01  AND  RIGHT(PRec_Numero_RO, 1) "
                           "NOT IN ('A', 'B')  AND (grid.PRec_Numero_Parcela = 0) "},
        {"sem A e B no Oracle, que não tem RIGHT",
         [] { FiltrosPrevRec f; f.ajustes = -1; f.semAjuste = true; return f; }, admin(), kOra,
         kSelect + kFrom + "    WHERE   SUBSTR(PRec_Numero_RO, -1) NOT IN ('A', 'B') "},
        {"retidos e T2", [] { FiltrosPrevRec f; f.ajustes = 3; f.tipoRV = true; f.aVista = false; return f; }, admin(), kSql,
         kSelect + kFrom + "    WHERE   PRec_Valor_Retido <> 0  AND (grid.PRec_Numero_Parcela > 0) "},
        {"simulação no SQL Server: dbo., Q1 depois de J9",
         [=] {
             // The simulation touches two places of the statement. The select gains the rate, the
             // date and two computed values; the filter keeps rows whose RO date is before
             // 10/03/2024 and whose payment date is after it. With ajustes = 2 as well, the case
             // fixes the order: the join to the adjustments first, the date limits last.
             FiltrosPrevRec f;
             f.simular = true;
             // Typed with a comma, it must arrive as 2.750000: a comma left in place would split
             // the function's argument in two.
             f.taxa = "2,75";
             f.dataAntecipacao = ant;
             f.ajustes = 2;
             return f;
         },
         admin(), kSql,
         kSelect + "        , 2.750000 as TaxaAntecipacao        , '10/03/2024' as StrDataAntecipacao"
                   "        , dbo.fn_ValorTarifaAntecipacao( grid.Adm_Codigo_Admin, grid.PRec_Valor_Ajustado, 2.750000,  "
                   "CONVERT(CHAR(10), grid.PRec_Data_Pag, 103) , '10/03/2024') as ValorPrevistoEncargos"
                   "        , grid.PRec_Valor_Ajustado - dbo.fn_ValorTarifaAntecipacao( grid.Adm_Codigo_Admin, "
                   "grid.PRec_Valor_Ajustado, 2.750000,  CONVERT(CHAR(10), grid.PRec_Data_Pag, 103) , '10/03/2024') as "
                   "ValorPrevistoAntecipado" +
             kFrom + ", CNC_AJUSTES aj WITH (NOLOCK)     WHERE  ISNULL(Aj_Conc_Admin_Mov_Financ,'  ') = '  '  AND " + kJ9 +
             " AND PRec_Data_RO < CONVERT(DATETIME, '10/03/2024', 103)                                  and "
             "grid.PRec_Data_Pag > CONVERT(DATETIME, '10/03/2024', 103)"},
        {"simulação no Oracle, caixa vazia como zero",
         [=] { FiltrosPrevRec f; f.simular = true; f.dataAntecipacao = ant; return f; }, admin(), kOra,
         kSelect + "        , 0.000000 as TaxaAntecipacao        , '10/03/2024' as StrDataAntecipacao"
                   "        , fn_ValorTarifaAntecipacao( grid.Adm_Codigo_Admin, grid.PRec_Valor_Ajustado, 0.000000,  "
                   "TO_CHAR(grid.PRec_Data_Pag, 'DD/MM/YYYY') , '10/03/2024') as ValorPrevistoEncargos"
                   "        , grid.PRec_Valor_Ajustado - fn_ValorTarifaAntecipacao( grid.Adm_Codigo_Admin, "
                   "grid.PRec_Valor_Ajustado, 0.000000,  TO_CHAR(grid.PRec_Data_Pag, 'DD/MM/YYYY') , '10/03/2024') as "
                   "ValorPrevistoAntecipado" +
             kFrom + "    WHERE  PRec_Data_RO < TO_DATE('10/03/2024', 'DD/MM/YYYY')                                  and "
                     "grid.PRec_Data_Pag > TO_DATE('10/03/2024', 'DD/MM/YYYY')"},
    };
    for (const Caso& c : casos) {
        // The filter function runs here, and the same connection text goes to both the build and
        // montar, so the clauses and the assembled statement share one dialect.
        const auto q = receivables::consultaPrevRec(c.filtros(), c.visao, c.conn);
        // An empty query is one whose condition can match nothing, such as administrator "02" for
        // a user who has only '01' and '03'. The flag must agree with the "1 = 0" in the text in
        // both directions.
        EXPECT_EQ(q.vazia(), c.esperado.contains("1 = 0")) << c.nome;
        EXPECT_EQ(q.montar(c.conn), c.esperado) << c.nome;
    }
}

// A user whose administrator or store list is empty gets a condition that keeps no row: no "IN ()",
// no "IN (NULL)"; so does a store typed that is not a number.
TEST_F(Textos, ListasVaziasNaoGuardamLinha) {
    // Paired below with Admin, who has no lists to restrict him, so the "1 = 0" can come only from
    // the typed store.
    FiltrosPrevRec lojaDigitada;
    lojaDigitada.loja = "1 OR 1=1";
    for (const auto& [f, v] : {std::pair{FiltrosPrevRec{}, usuario(false, "")}, {FiltrosPrevRec{}, usuario(false, "'01'", "")},
                               {FiltrosPrevRec{}, usuario(true, "", "")}, {lojaDigitada, admin()}}) {
        const QString t = receivables::consultaPrevRec(f, v, kSql).filtro(kSql);
        EXPECT_TRUE(t.contains("1 = 0")) << t.toStdString();
        // The search for "OR" is case-sensitive and shows that the typed store did not reach the
        // text. A new clause written with a capital OR would also trip it.
        EXPECT_FALSE(t.contains("NULL") || t.contains("()") || t.contains("OR")) << t.toStdString();
    }
    // The counter-check: with both lists filled the condition must be absent, so a builder that
    // always wrote "1 = 0" would not pass.
    EXPECT_FALSE(receivables::consultaPrevRec({}, usuario(false), kSql).filtro(kSql).contains("1 = 0"));
}

// The rate reaches the statement only as a number with a dot and six decimals.
TEST(TaxaAntecipacao, ComoNumero) {
    // The value is rounded to four decimals and then written with six: "1,2345678" becomes 1.2346
    // and so "1.234600". A dot is the decimal mark when there is no comma ("1.5") and a thousands
    // mark when a comma follows ("1.234,5"). An empty box or a lone comma counts as zero.
    const std::pair<QString, QString> casos[] = {
        {"2,75", "2.750000"}, {"", "0.000000"}, {"0,000", "0.000000"}, {"150,00", "150.000000"},
        {",5", "0.500000"},   {"007", "7.000000"}, {" 1,5 ", "1.500000"}, {"1,2345678", "1.234600"}, {",", "0.000000"},
        // What the rate box holds before it is left reads as the box reads it.
        {"1.5", "1.500000"},  {"1.234,5", "1234.500000"},
    };
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(receivables::taxaAntecipacao(texto), esperado) << texto.toStdString();
    // Text that is not a rate must raise an error instead of falling back to zero as the empty box
    // does; a negative rate and a second comma are refused too.
    for (const QString ruim : {"abc", "1,2,3", "-1", "1)--"})
        EXPECT_THROW(receivables::taxaAntecipacao(ruim), AppError) << ruim.toStdString();
}

// The detail's calls: the read with its 8-blank separators, the adjustments with the RO in 12
// characters (the real payment date first when there is one), the instalment window.
TEST(PrevRecDetTextos, Chamadas) {
    // The list gives the store last, but the call writes it second, after the administrator. A
    // numeric store goes without quotes.
    EXPECT_EQ(frmPrevRec_Det::comandoLeitura({"01", "000000123", "02/01/2024", "01/02/2024", "101"}),
              "CNC_CONS_PREC_GRID '01'        , 101        , '000000123'        , '02/01/2024'        , '01/02/2024'");
    // Values of unexpected form: the apostrophe is doubled, the time is cut from the first date,
    // "x" passes unchanged as text, and a store that is not a number becomes one quoted literal.
    EXPECT_EQ(frmPrevRec_Det::comandoLeitura({"0'1", "R", "02/01/2024 00:00:00", "x", "1; y"}),
              "CNC_CONS_PREC_GRID '0''1'        , '1; y'        , 'R'        , '02/01/2024'        , 'x'");
    // The order is RO, administrator, store, product. The RO is padded here to 12 characters, and
    // the calls below must keep those blanks.
    const frmPrevRec_Det::Mantidos m{QString("123").leftJustified(12, ' '), "01", "101", "CC"};
    // An empty first date selects the procedure without a fixed payment date, whose argument list
    // then starts at the administrator.
    EXPECT_EQ(frmPrevRec_Det::comandoAjustes(m, "", "02/01/2024", "01/02/2024"),
              "CNC_CONS_AJ_GRID            '01'         , '123         '         , '02/01/2024'         , '01/02/2024'"
              "         , 101         , NULL");
    // With a real payment date the procedure changes and that date goes in front; the arguments
    // after it are the same as in the call above.
    EXPECT_EQ(frmPrevRec_Det::comandoAjustes(m, "03/02/2024", "02/01/2024", "01/02/2024"),
              "CNC_CONS_AJ_GRID_PAG_FIXA '03/02/2024',            '01'         , '123         '         , '02/01/2024'"
              "         , '01/02/2024'         , 101         , NULL");
    // Takes the highest instalment count for the administrator, product and store. In SQL, max
    // over no rows still returns one row holding null, a value janelaDias has to accept.
    EXPECT_EQ(frmPrevRec_Det::comandoParcelas(m),
              "select max(dcparc_parcelas) as qtdParcelas\r\nfrom cnc_dados_contabeis_parc\r\n"
              "where adm_codigo_admin = '01'\r\nand prod_codigo = 'CC'\r\nand Loj_numero_loja = 101");
}

TEST(PrevRecDetTextos, JanelaDasTransacoes) {
    const frmPrevRec_Det::Mantidos m{"000000123   ", "01", "101", "CC"};
    // Stops before the RO condition, because from there on the two dialects differ.
    const QString comum = "          SELECT distinct vw.*  FROM VW_CONCIL_GRID_PREC vw WHERE vw.adm_codigo_admin = '01'   AND ";
    // The window is 31 days per instalment on each side of the first date: 12 gives 372 days, so
    // 10/01/2024 reaches from 03/01/2023 to 16/01/2025. The RO comes with blanks around it and is
    // compared trimmed.
    EXPECT_EQ(frmPrevRec_Det::comandoTransacoes(m, " 000000123 ", "10/01/2024", "10/02/2024", frmPrevRec_Det::janelaDias(12), kSql),
              comum + "ISNULL(vw.cparc_numero_rv,vw.cdet_numero_rv) = '000000123'   AND vw.loj_numero_loja = 101   AND "
                      "vw.cdet_data_rv = CONVERT(DATETIME, '10/01/2024', 103)   AND vw.cdet_data_pag_rv = "
                      "CONVERT(DATETIME, '10/02/2024', 103)   AND vw.Conc_Data_Transacao BETWEEN CONVERT(DATETIME, "
                      "'03/01/2023 00:00:00', 103)     AND CONVERT(DATETIME, '16/01/2025 23:59:59.997', 103) ORDER BY "
                      "vw.conc_data_transacao");
    // Without a count the window is 1000 days each way, from 15/04/2021 to 06/10/2026. The upper
    // bound ends at 23:59:59 because an Oracle DATE holds no fractions of a second.
    EXPECT_EQ(frmPrevRec_Det::comandoTransacoes(m, "000000123", "10/01/2024", "10/02/2024", frmPrevRec_Det::janelaDias({}), kOra),
              comum + "NVL(vw.cparc_numero_rv,vw.cdet_numero_rv) = '000000123'   AND vw.loj_numero_loja = 101   AND "
                      "vw.cdet_data_rv = TO_DATE('10/01/2024', 'DD/MM/YYYY')   AND vw.cdet_data_pag_rv = "
                      "TO_DATE('10/02/2024', 'DD/MM/YYYY')   AND vw.Conc_Data_Transacao BETWEEN TO_DATE('15/04/2021 "
                      "00:00:00', 'DD/MM/YYYY HH24:MI:SS')     AND TO_DATE('06/10/2026 23:59:59', 'DD/MM/YYYY HH24:MI:SS') "
                      "ORDER BY vw.conc_data_transacao");
    // No data, or a maximum of 0, gives 1000 days; past 1,057 instalments the window still counts.
    for (const auto& [qtd, dias] : std::initializer_list<std::pair<QVariant, qint64>>{
             {QVariant(), 1000}, {0, 1000}, {12, 372}, {1058, 32798}, {30000, 930000}})
        EXPECT_EQ(frmPrevRec_Det::janelaDias(qtd), dias);
    // 2000 instalments make 62000 days, which takes the lower bound back to the 1850s; the call
    // must still be able to write both dates.
    EXPECT_NO_THROW(frmPrevRec_Det::comandoTransacoes(m, "1", "10/01/2024", "10/02/2024", frmPrevRec_Det::janelaDias(2000), kSql));
    // The number decides and the text is only shown: a null or 0 instalment gives an empty text
    // even when "1/3" is there, otherwise the text is returned trimmed.
    for (const auto& [parcela, deA, texto] : std::initializer_list<std::tuple<QVariant, QVariant, QString>>{
             {QVariant(), "1/3", ""}, {0, "0/0", ""}, {2, " 2/3 ", "2/3"}})
        EXPECT_EQ(frmPrevRec_Det::textoParcela(parcela, deA), texto);
}
