// The two daily auxiliary ledgers: their selection formula from the panel's filters and the
// user's stores, and their run from the report window.
#include "shell/SessaoShell.h"
#include "support/ImpressaoGravada.h"
#include "support/RegraDeTeste.h"
#include "forms/DataCombo.h"
#include "platform/report/Engine.h"
#include "reports/frmRelat.h"
#include "reports/relatorios/DiarioAuxiliar.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>

namespace {

// Checks the record selection that two report codes, 4623 and 4624, hand to the print engine,
// first by calling the formula routine directly and then by pressing the window's print button.
// Both paths record engine operations in a list instead of printing, and this helper picks the
// first "selection" out of it. The direct test compares whole formula strings case by case, while
// the window test also checks the operations around the formula and the log row. A missing
// selection comes back as "<nenhuma>", so it cannot pass for a selection recorded with empty text,
// which one case expects.
QString selecao(const QList<report::Operation>& ops) {
    for (const auto& o : ops)
        if (o.name == "selection") return o.text;
    return "<nenhuma>";
}

// Conditions joined by " and ", the period with its own leading blank and a trailing one, the
// store unquoted; a user other than "Admin" restricted to his administrators and stores, a
// choice he does not hold and a user without stores selecting nothing.
TEST(DiarioAuxiliar, SelectionFromTheFilters) {
    // Named locals because each case keeps only a reference to its rule; the rules must outlive
    // the table.
    const visibilidade::Regra admin = regra_de_teste::admin(), usuario = regra_de_teste::restrita("'01','02'", "101,102"),
                              semLojas = regra_de_teste::restrita("'01'", "");
    struct Caso {
        qint32 codigo;
        QString admin, loja;
        const visibilidade::Regra& regra;
        QString de, ate;
        QString esperado;
    };
    // The leading blank shows up as two blanks after "and" when another condition comes first.
    // Dates arrive day first, so "05/01/2024" becomes DateTime (2024, 1, 5,0,0,0), and the end
    // runs to 23:59:59 so that its last day counts.
    const QString periodo = " {VW_REL_DIARIO_AUX_LIQ_ADM.DataPrevPrimLiq} in  DateTime (2024, 1, 5,0,0,0) to  "
                            "DateTime (2024, 1, 31,23,59,59) ";
    // A blank administrator (" ") counts as no choice, so the user's own list applies. An empty
    // list stands alone before the period: with "03", not held, the store condition disappears,
    // and without stores the administrator condition does. Empty dates with no filter give an
    // empty selection.
    const Caso casos[] = {
        {4623, "", "", admin, "05/01/2024", "31/01/2024", periodo},
        {4623, "01", "", admin, "05/01/2024", "31/01/2024", "{VW_REL_DIARIO_AUX_LIQ_ADM.Adm_Codigo_Admin} = '01' and " + periodo},
        {4623, "", "", usuario, "05/01/2024", "31/01/2024",
         "{VW_REL_DIARIO_AUX_LIQ_ADM.Adm_Codigo_Admin} IN ['01', '02'] and {VW_REL_DIARIO_AUX_LIQ_ADM.Loj_Numero_loja} IN "
         "[101, 102] and " + periodo},
        {4623, " ", "101", usuario, "05/01/2024", "31/01/2024",
         "{VW_REL_DIARIO_AUX_LIQ_ADM.Adm_Codigo_Admin} IN ['01', '02'] and {VW_REL_DIARIO_AUX_LIQ_ADM.Loj_Numero_loja} = 101 and " +
             periodo},
        {4623, "03", "", usuario, "05/01/2024", "31/01/2024", "{VW_REL_DIARIO_AUX_LIQ_ADM.Adm_Codigo_Admin} IN [] and " + periodo},
        {4623, "", "", semLojas, "05/01/2024", "31/01/2024", "{VW_REL_DIARIO_AUX_LIQ_ADM.Loj_Numero_loja} IN [] and " + periodo},
        {4624, "01", "101", admin, "01/01/1900", "30/06/2034",
         "{VW_REL_DIARIO_AUX_RECB_TEF.Adm_Codigo_Admin} = '01' and {VW_REL_DIARIO_AUX_RECB_TEF.Loj_Numero_loja} = 101 and "
         " {VW_REL_DIARIO_AUX_RECB_TEF.Conc_Data_Transacao} in  DateTime (1900, 1, 1,0,0,0) to  "
         "DateTime (2034, 6, 30,23,59,59) "},
        {4624, "", "", admin, "", "", ""},
    };
    for (const Caso& c : casos) {
        // A fresh list for each case, so that first() below is this case's own first operation.
        auto ops = std::make_shared<QList<report::Operation>>();
        report::RecordingEngine e(ops);
        DiarioAuxiliar::sbFormulasDiarioAuxiliar(e, c.admin, c.loja, c.de, c.ate, c.codigo, c.regra);
        EXPECT_EQ(selecao(*ops), c.esperado) << c.codigo << " " << c.admin.toStdString() << c.loja.toStdString();
        ASSERT_FALSE(ops->isEmpty());
        EXPECT_EQ(ops->first(), (report::Operation{"formula", 0, "sistema = '" + ui::appTitle().toUpper() + "'"}));
    }
}

class Diario : public SessaoShell, protected ImpressaoGravada {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        // As "Admin" no user lists enter the formula, so the window test expects just the chosen
        // administrator and the period.
        globals::gsUsuario = "Admin";
    }
};

// Printed from the window: its template, the period's defaults when the box is unticked (the
// first day the ledgers know, ten years from today), maximised, the report connect text, and
// the activity-log row of each ledger.
TEST_F(Diario, PrintsFromTheReportWindow) {
    globals::gbLogAtivo = true;
    frmRelat f;
    f.show();
    auto* lista = control<QListWidget>(f, "lstRelat");
    struct Caso { const char* texto; const char* modelo; const char* campo; const char* visao; int log; };
    for (const Caso& c : {Caso{"Diário Auxiliar de Liquidações das Administradoras", "REL_CR_DIARIO_AUXILIAR_LIQD_ADM",
                               "DataPrevPrimLiq", "VW_REL_DIARIO_AUX_LIQ_ADM", 602034},
                          Caso{"Diário Auxiliar de Recebimentos TEF", "REL_CR_DIARIO_AUXILIAR_RECB_TEF", "Conc_Data_Transacao",
                               "VW_REL_DIARIO_AUX_RECB_TEF", 602035}}) {
        SCOPED_TRACE(c.texto);
        const auto itens = lista->findItems(QString::fromUtf8(c.texto), Qt::MatchExactly);
        ASSERT_EQ(itens.size(), 1);
        lista->setCurrentItem(itens.first());
        control<QCheckBox>(f, "chkPeriodo11")->setChecked(false);
        auto* admin = control<QComboBox>(f, "dcAdmin11");
        ASSERT_GT(admin->count(), 0);
        admin->setCurrentIndex(0);
        // Drops what was recorded before the press, including the previous report's run, so the
        // count and the indexes below cover one print.
        ops->clear();
        click(f, "cmdImprime");
        // Must stop the test on failure, since the fixed indexes up to 6 rely on it.
        ASSERT_EQ(ops->size(), 7) << s->texts().join('|').toStdString();
        EXPECT_EQ((*ops)[0].name, "reset");
        EXPECT_EQ((*ops)[1].name, "reportFileName");
        EXPECT_TRUE((*ops)[1].text.endsWith(QString("\\Relatorios\\") + c.modelo + "_PG.rpt")) << (*ops)[1].text.toStdString();
        const QDate fim = Clock::today().addYears(10);
        // The three-argument arg() fills %1 to %3 in one pass; each later call then takes the
        // lowest marker left, so year, month and day must stay in this order. They are written
        // without padding, as in (2034, 6, 30,23,59,59).
        EXPECT_EQ(selecao(*ops), QString("{%1.Adm_Codigo_Admin} = '%2' and  {%1.%3} in  DateTime (1900, 1, 1,0,0,0) to  "
                                         "DateTime (%4, %5, %6,23,59,59) ")
                                     .arg(c.visao, DataCombo::valor(*admin), c.campo)
                                     .arg(fim.year())
                                     .arg(fim.month())
                                     .arg(fim.day()));
        EXPECT_EQ((*ops)[4], (report::Operation{"windowState", -1, "maximized"}));
        EXPECT_EQ((*ops)[5], (report::Operation{"connect", -1, funcs::FC_Conexao_Relatorio()}));
        EXPECT_EQ((*ops)[6].name, "run");
        // Each report has its own code, so the count is exactly 1 on both passes.
        EXPECT_EQ(valor(QString("SELECT count(*) FROM cnc_log_atividade WHERE cod_opcao_menu = %1").arg(c.log)), "1");
    }
}

}  // namespace
