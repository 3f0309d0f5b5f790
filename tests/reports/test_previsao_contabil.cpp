// The accounting forecast report (4633): its formulas and selection for its edge cases,
// and the report printed for real, its total the sum of the rows the same conditions select.
#include "reports/RelatorioParametros.h"
#include "reports/relatorios/PrevisaoContabil.h"
#include "support/RegraDeTeste.h"

namespace {

// Adds nothing to the base, whose panel helpers and recorded output the two printing tests share;
// the formula test runs without this fixture.
class Previsao : public RelatorioParametros {};

// The condition that closes the selection in every case. A payment date before the reference
// counts only with a Mov_Financ of two blanks; from the reference date on, that field is ignored.
// The texts are compared exactly, so the runs of spaces are part of the expectation.
const QString kRef = "     ({VW_REL_PREVISAO_CONTABIL.Data_Trans} <  DateTime (2024, 6, 30,0,0,0))"
                     " and (   (    {VW_REL_PREVISAO_CONTABIL.Data_Pag} < DateTime (2024, 6, 30,0,0,0)"
                     "          and {VW_REL_PREVISAO_CONTABIL.Mov_Financ} = '  ')"
                     "      or ( {VW_REL_PREVISAO_CONTABIL.Data_Pag} >= DateTime (2024, 6, 30,0,0,0)))";

}  // namespace

TEST(TextoPrevisaoContabil, FormulasESelecao) {
    const visibilidade::Regra admin = regra_de_teste::admin(), usuario = regra_de_teste::restrita("'01','02'", "101,102,105");
    // An empty code or date means nothing chosen: Admin then gets no condition, while the
    // restricted user gets the permitted codes as IN lists. Store 204 is outside 101, 102 and 105,
    // so it gives IN [], which matches no row.
    struct Caso {
        const char* nome;
        QString admin, loja, de, ate;
        const visibilidade::Regra& regra;
        QStringList formulas;   // 1 to 3
        QString selecao;
    } casos[] = {
        {"Admin, nada", "", "", "", "", admin,
         {"selAdministradora = '(SEM FILTRO)'", "selLoja = '(SEM FILTRO)'", "selPeriodo = '(SEM FILTRO)'"}, kRef},
        {"usuário sem escolha", "", "", "", "", usuario,
         {"selAdministradora = '(TODAS PERMITIDAS)'", "selLoja = '(TODAS PERMITIDAS)'", "selPeriodo = '(SEM FILTRO)'"},
         "{VW_REL_PREVISAO_CONTABIL.Adm_Codigo_Admin} IN ['01', '02'] and {VW_REL_PREVISAO_CONTABIL.Loj_Numero_loja} IN "
         "[101, 102, 105] and " + kRef},
        {"usuário escolhe loja de outro", "", "204", "", "", usuario,
         {"selAdministradora = '(TODAS PERMITIDAS)'", "selLoja = 'LOJA 105'", "selPeriodo = '(SEM FILTRO)'"},
         "{VW_REL_PREVISAO_CONTABIL.Loj_Numero_loja} IN [] and " + kRef},
        {"tudo com período", "01", "105", "05/01/2024", "31/03/2024", usuario,
         {"selAdministradora = 'ALFA'", "selLoja = 'LOJA 105'", "selPeriodo = 'De 05/01/2024 Até 31/03/2024'"},
         "{VW_REL_PREVISAO_CONTABIL.Adm_Codigo_Admin} = '01' and {VW_REL_PREVISAO_CONTABIL.Loj_Numero_loja} = 105 and "
         "     (   ({VW_REL_PREVISAO_CONTABIL.Data_Trans} in          DateTime (2024, 1, 5,0,0,0) to          "
         "DateTime (2024, 3, 31,23,59,59))) and " + kRef},
        {"só período", "", "", "05/01/2024", "31/03/2024", admin,
         {"selAdministradora = '(SEM FILTRO)'", "selLoja = '(SEM FILTRO)'", "selPeriodo = 'De 05/01/2024 Até 31/03/2024'"},
         "     (   ({VW_REL_PREVISAO_CONTABIL.Data_Trans} in          DateTime (2024, 1, 5,0,0,0) to          "
         "DateTime (2024, 3, 31,23,59,59))) and " + kRef},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        report::RecordingEngine e;
        // Both display names are passed in every case. They appear in a formula only when the
        // matching code is filled, and the label is not derived from the code: store 204 still
        // prints as LOJA 105.
        PrevisaoContabil::sbFormulasPrevisaoContabil(e, c.admin, "ALFA", c.loja, "LOJA 105", "30/06/2024", c.de, c.ate,
                                                     c.regra);
        QStringList formulas;
        QString selecao;
        // Formulas are collected in the order they were set, since the checks go by position; for
        // the selection the last one set wins.
        for (const auto& o : *e.log) {
            if (o.name == "formula") formulas << o.text;
            if (o.name == "selection") selecao = o.text;
        }
        // Must stop the test rather than just report, because formulas[4] below would read past
        // the end of a shorter list.
        ASSERT_EQ(formulas.size(), 5);
        EXPECT_EQ(formulas.mid(1, 3), c.formulas);
        EXPECT_EQ(formulas[4], "selDataRef = '30/06/2024'");
        EXPECT_EQ(selecao, c.selecao);
    }
}

// Printed from the window for Admin and for an ordinary user: no window title, the report's
// connect text, the total of the rows the conditions give, the log row.
TEST_F(Previsao, ImpressoParaAdminEUsuario) {
    for (const QString usuario : {"Admin", "OPERADOR"}) {
        SCOPED_TRACE(usuario.toStdString());
        abrirComo(usuario);
        escolherRelatorio(4633);
        lista("dcAdmin17", "01");
        marcar("chkPeriodo17");
        c<QDateEdit>("dtpDataInic13")->setDate(QDate(2024, 6, 1));
        c<QDateEdit>("dtpDataFim13")->setDate(QDate(2024, 6, 30));
        // The reference equals the last day of the period, so the strict "before" cuts that day
        // off: a transaction of 30 June at 10:00 passes the period but not the reference, leaving
        // 1 to 29 June.
        c<QDateEdit>("dtpDataRef")->setDate(QDate(2024, 6, 30));
        documentos.clear();
        ops->clear();
        click(*f, "cmdImprime");
        ASSERT_EQ(documentos.size(), 1) << s->texts().join('|').toStdString();
        EXPECT_FALSE(linhas().contains("windowTitle"));
        // Restates the selection in SQL, so the expected total does not come from the report's own
        // code.
        QString onde = "adm_codigo_admin = '01' AND data_trans BETWEEN '2024-06-01' AND '2024-06-30 23:59:59' AND "
                       "data_trans < '2024-06-30' AND ((data_pag < '2024-06-30' AND mov_financ = '  ') OR "
                       "data_pag >= '2024-06-30')";
        // The ordinary user chose no store, so the permitted ones apply as well.
        if (usuario != "Admin") onde += " AND loj_numero_loja = ANY (zel_lojas_do_usuario('OPERADOR'))";
        const QString soma = dinheiro("SELECT sum(prec_valor_bruto) FROM vw_rel_previsao_contabil WHERE " + onde);
        // Without matching rows the check below would prove little: "0,00" is also found inside a
        // total such as "150,00".
        ASSERT_NE(soma, "0,00");
        // Takes the rest of the line after the first "Total Geral"; if the label is missing the
        // result is empty and the check fails.
        const QString total = texto().section("Total Geral", 1).section('\n', 0, 0);
        EXPECT_TRUE(total.contains(soma)) << total.toStdString() << " / " << soma.toStdString();
    }
    // Counted after the loop: one row for each of the two users' printings.
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_log_atividade WHERE cod_opcao_menu = 602041"), "2");
}

// The ledgers' templates print with the panel's defaults: rows and their total.
TEST_F(Previsao, LivrosDiariosImprimemComOsPadroes) {
    for (const qint32 codigo : {4623, 4624}) {
        SCOPED_TRACE(codigo);
        escolherRelatorio(codigo);
        lista("dcAdmin11", "02");
        marcar("chkPeriodo11", false);
        documentos.clear();
        click(*f, "cmdImprime");
        ASSERT_EQ(documentos.size(), 1) << s->texts().join('|').toStdString();
        const QString total = texto().section("Total Geral", 1).section('\n', 0, 0);
        // Fails both when the label is missing and when no figure follows it.
        EXPECT_FALSE(total.trimmed().isEmpty());
        EXPECT_TRUE(texto().contains("BETA CARD")) << texto().left(600).toStdString();
        // ALFA CARD belongs to administrator 01, so its absence shows that the choice of 02
        // reached the rows.
        EXPECT_FALSE(texto().contains("ALFA CARD"));
    }
}
