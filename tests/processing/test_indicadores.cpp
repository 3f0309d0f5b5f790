// The reconciliation indicators: the two views as the charts receive them, on result sets built
// here (runs of one day, a day of 40,000 transactions, a day whose total is 0); then the window
// offscreen against the stand-in through its named controls: the default period, the day views,
// Localizar with its refusals and its message, the chart types, Limpar, and the window opened
// from the menu.
#include "forms/DataCombo.h"
#include "platform/chart/Chart.h"
#include "processing/Indicadores.h"
#include "processing/MenuWindows.h"
#include "processing/frmIndicadores.h"
#include "JanelaDeProcessamento.h"
#include "session/globals.h"
#include "support/RecordingDriver.h"
#include "support/UiScript.h"
#include "support/JanelaPrincipal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

namespace {

odbc::Recordset linhas(const QList<QVariantList>& rows) {
    return makeRecordset({"data_evento", "Adm_Codigo_Admin", "Qtd_Total", "Valor_Total", "Qtd_Parcial", "Valor_Parcial"},
                         rows);
}

double soma(const chart::ChartModel& m, int linha) { return m.number(linha, 0) + m.number(linha, 1); }

// Yesterday (29/06/2024, the default last day with entries 616 = 1 and 617 = 30): indicator 1
// of two administrators, indicator 2 with a total of 0; the 28th with two administrators, the
// 27th with 40,000 transactions.
const char* const kFixture = R"SQL(
DELETE FROM cnc_indicador_diario;
INSERT INTO cnc_indicador_diario (data_evento, ind_codigo, Adm_Codigo_Admin, Loj_Numero_Loja, Qtd_Total, Valor_Total,
       Qtd_Parcial, Valor_Parcial) VALUES
  ('2024-06-29', 1, '01', 101, 10, 1400.00, 4, 400.00), ('2024-06-29', 1, '02', 101, 9, 244.50, 3, 10.00),
  ('2024-06-29', 2, '01', 101, 0, 0, 0, 0),
  ('2024-06-28', 1, '01', 101, 3, 30.00, 1, 10.00), ('2024-06-28', 1, '02', 101, 1, 5.00, 1, 5.00),
  ('2024-06-27', 1, '03', 201, 40000, 4000000.00, 30000, 3000000.00);
UPDATE cnc_configuracao SET Valor_Config = '1' WHERE Tipo_Config = 616;
UPDATE cnc_configuracao SET Valor_Config = '30' WHERE Tipo_Config = 617;
)SQL";

class Indicadores : public JanelaDeProcessamento<frmIndicadores> {
protected:
    void SetUp() override {
        JanelaDeProcessamento::SetUp();
        db->exec(kFixture);
    }
    const chart::ChartModel& mv() { return control<chart::ChartView>(*w, "MSChartMV")->model(); }
    const chart::ChartModel& mf() { return control<chart::ChartView>(*w, "MSChartMF")->model(); }
    int aba() { return control<QTabWidget>(*w, "SSTabGrafico")->currentIndex(); }
    void escolher(const char* nome, const QString& valor) {
        auto* c = control<QComboBox>(*w, nome);
        c->setCurrentIndex(c->findData(valor));
        ASSERT_GE(c->currentIndex(), 0) << valor.toStdString();
    }
    void periodo(QDate de, QDate ate) {
        control<QDateEdit>(*w, "dtpInicio")->setDate(de);
        control<QDateEdit>(*w, "dtpFinal")->setDate(ate);
    }
    static bool zerado(const chart::ChartModel& m) {
        return m.rows() == 1 && m.rowLabels == QStringList({""}) &&
               m.columnLabels == QStringList({"0 Não Conciliadas", "0 Conciliadas"}) && m.cells[0] == QStringList({"0", "0"});
    }
};

}  // namespace

// The day view: every row summed into one chart row, its title, row label, column labels
// (counts plain, amounts with the regional separators) and shares.
TEST(IndicadoresVisoes, DayView) {
    chart::ChartModel m;
    m.type = chart::Pie;
    const QDate dia(2024, 6, 29);
    EXPECT_FALSE(indicadores::visaoDia(m, linhas({}), dia));
    EXPECT_TRUE(indicadores::visaoDia(
        m, linhas({{dia, "01", 10, "1400.00", 4, "400.00"}, {dia, "02", 9, "244.50", 3, QVariant()}}), dia));
    EXPECT_EQ(m.type, chart::Pie);
    EXPECT_EQ(m.title, "TRANSAÇÕES DO DIA: 29/06/2024");
    EXPECT_EQ(m.rowLabels, QStringList({"Transações Não Conciliadas X Conciliadas"}));
    EXPECT_EQ(m.columnLabels, QStringList({"12 Não Conciliadas: R$ 1.244,50", "7 Conciliadas: R$ 400,00"}));
    EXPECT_DOUBLE_EQ(m.number(0, 0), 12.0 / 19 * 100);
    EXPECT_DOUBLE_EQ(m.number(0, 1), 7.0 / 19 * 100);
}

// The period view on rows built here: two rows of one day give one chart row whose shares add up
// to 100; rows of one day that are not adjacent give a chart row each; the labels carry the
// whole period's sums.
TEST(IndicadoresVisoes, PeriodViewGroupsRunsOfOneDay) {
    const QDate d1(2024, 6, 1), d2(2024, 6, 2);
    chart::ChartModel m;
    m.title = "TRANSAÇÕES DO DIA: 01/06/2024";
    ASSERT_TRUE(indicadores::visaoPeriodo(m, linhas({{d1, "01", 3, "30.00", 1, "10.00"}, {d1, "02", 1, "5.00", 1, "5.00"}})));
    EXPECT_EQ(m.title, "");
    EXPECT_EQ(m.rowLabels, QStringList({"01.06.2024"}));
    EXPECT_EQ(m.cells[0], QStringList({"50", "50"}));
    EXPECT_DOUBLE_EQ(soma(m, 0), 100);
    EXPECT_EQ(m.columnLabels, QStringList({"2 Não Conciliadas: R$ 20,00", "2 Conciliadas: R$ 15,00"}));

    ASSERT_TRUE(indicadores::visaoPeriodo(m, linhas({{d1, "01", 3, "30.00", 1, "10.00"},
                                                     {d2, "01", 6, "60.00", 2, "20.00"},
                                                     {d1, "02", 4, "5.00", 4, "5.00"}})));
    EXPECT_EQ(m.rowLabels, QStringList({"01.06.2024", "02.06.2024", "01.06.2024"}));
    EXPECT_EQ(m.cells[2], QStringList({"0", "100"}));
    for (int r = 0; r < m.rows(); ++r) EXPECT_NEAR(soma(m, r), 100, 1e-9) << r;
    EXPECT_EQ(m.columnLabels, QStringList({"6 Não Conciliadas: R$ 60,00", "7 Conciliadas: R$ 35,00"}));
}

// Counts beyond 16 bits draw (a day of 40,000 transactions, a period of several); a day whose
// total is 0, alone or as a row of the period, draws shares of 0.
TEST(IndicadoresVisoes, LargeCountsAndZeroTotals) {
    const QDate d1(2024, 6, 1), d2(2024, 6, 2);
    chart::ChartModel m;
    ASSERT_TRUE(indicadores::visaoDia(m, linhas({{d1, "01", 40000, "4000000.00", 30000, "3000000.00"}}), d1));
    EXPECT_EQ(m.columnLabels, QStringList({"10000 Não Conciliadas: R$ 1.000.000,00", "30000 Conciliadas: R$ 3.000.000,00"}));
    EXPECT_EQ(m.cells[0], QStringList({"25", "75"}));
    ASSERT_TRUE(indicadores::visaoPeriodo(m, linhas({{d1, "01", 30000, "1.00", 30000, "1.00"},
                                                     {d1, "02", 30000, "1.00", 0, "0"},
                                                     {d2, "01", 0, "0", 0, "0"}})));
    EXPECT_EQ(m.cells, QVector<QStringList>({{"50", "50"}, {"0", "0"}}));
    EXPECT_EQ(m.columnLabels, QStringList({"30000 Não Conciliadas: R$ 1,00", "30000 Conciliadas: R$ 1,00"}));
    ASSERT_TRUE(indicadores::visaoDia(m, linhas({{d2, "01", 0, "0", 0, "0"}}), d2));
    EXPECT_EQ(m.cells[0], QStringList({"0", "0"}));
    EXPECT_EQ(m.columnLabels, QStringList({"0 Não Conciliadas: R$ 0,00", "0 Conciliadas: R$ 0,00"}));
}

// Entries 616 and 617: blank counts as 0 (today alone); 1 and 30; a value that is no number raises.
TEST(IndicadoresVisoes, DefaultPeriod) {
    const QDate hoje(2024, 6, 30);
    auto p = indicadores::periodoPadrao(hoje, "", " ");
    EXPECT_EQ(p.inicio, hoje);
    EXPECT_EQ(p.fim, hoje);
    p = indicadores::periodoPadrao(hoje, "1", "30");
    EXPECT_EQ(p.fim, QDate(2024, 6, 29));
    EXPECT_EQ(p.inicio, QDate(2024, 5, 30));
    EXPECT_THROW(indicadores::periodoPadrao(hoje, "x", "30"), AppError);
    EXPECT_EQ(indicadores::chamada(1, "", QDate(2024, 6, 1), QDate(2024, 6, 2)),
              "CNC_INDICADORES 1, NULL, '01/06/2024', '02/06/2024'");
    EXPECT_EQ(indicadores::chamada(2, "0'1", QDate(2024, 6, 1), QDate(2024, 6, 2)),
              "CNC_INDICADORES 2, '0''1', '01/06/2024', '02/06/2024'");
}

// Opened with entries 616 = 1 and 617 = 30: the pickers hold the default period, tab 0 in front,
// flat bars, the day views of yesterday on both charts (the financial one with a total of 0).
TEST_F(Indicadores, OpensOnTheDayViews) {
    globals::glOpcaoMenuAtual = 4242;
    abrir();
    EXPECT_EQ(globals::glOpcaoMenuAtual, 4242);
    EXPECT_EQ(globals::giFormsAbertos, 0);
    EXPECT_EQ(w->windowTitle(), "Indicadores da Conciliação");
    EXPECT_EQ(control<QDateEdit>(*w, "dtpInicio")->date(), QDate(2024, 5, 30));
    EXPECT_EQ(control<QDateEdit>(*w, "dtpFinal")->date(), QDate(2024, 6, 29));
    EXPECT_EQ(aba(), 0);
    QStringList tipos;
    auto* lista = control<QComboBox>(*w, "cboTipoGraficoMF");
    for (int i = 0; i < lista->count(); ++i) tipos << lista->itemText(i) + "=" + lista->itemData(i).toString();
    EXPECT_EQ(tipos, QStringList({"Barra em 2D=1", "Barra em 3D=0", "Linha em 2D=3", "Linha em 3D=2", "Área  em 3D=4",
                                  "Pizza em 2D=14"}));
    EXPECT_EQ(mv().type, chart::Bars);
    EXPECT_EQ(mv().title, "TRANSAÇÕES DO DIA: 29/06/2024");
    EXPECT_EQ(mv().rowLabels, QStringList({"Transações Não Conciliadas X Conciliadas"}));
    EXPECT_EQ(mv().columnLabels, QStringList({"12 Não Conciliadas: R$ 1.234,50", "7 Conciliadas: R$ 410,00"}));
    EXPECT_DOUBLE_EQ(mv().number(0, 0), 12.0 / 19 * 100);
    EXPECT_EQ(mf().title, "TRANSAÇÕES DO DIA: 29/06/2024");
    EXPECT_EQ(mf().cells[0], QStringList({"0", "0"}));
    EXPECT_EQ(mv().xTitle, "Transações Não Conciliadas X Conciliadas");
    EXPECT_EQ(mv().yTitle, "% DE TRANSAÇÕES");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    QStringList indicadores;
    auto* ind = control<QComboBox>(*w, "cboIndicador");
    for (int i = 0; i < ind->count(); ++i) indicadores << ind->itemData(i).toString();
    EXPECT_EQ(indicadores, QStringList({"1", "2", "3"}));
}

// The administrators' read fails: the window's own box with the general sentence, and the rest
// of the load is skipped (no indicator listed).
TEST_F(Indicadores, AdministradorasQueFalhamNaCarga) {
    db->exec("ALTER FUNCTION CNC_CONS_ADMIN(text, text) RENAME TO zel_admin_fora");
    abrir();
    ASSERT_EQ(s->messages().size(), 1) << s->texts().join("|").toStdString();
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada.\r\r"))
        << s->last().text.toStdString();
    EXPECT_EQ(s->last().title, "Erro");
    EXPECT_EQ(control<QComboBox>(*w, "cboIndicador")->count(), 0);
}

// Entries 616 and 617 blank: today alone, whose day views have no rows (both charts at zero).
TEST_F(Indicadores, BlankEntriesGiveToday) {
    db->exec("UPDATE cnc_configuracao SET Valor_Config = '' WHERE Tipo_Config IN (616, 617)");
    abrir();
    EXPECT_EQ(control<QDateEdit>(*w, "dtpInicio")->date(), QDate(2024, 6, 30));
    EXPECT_EQ(control<QDateEdit>(*w, "dtpFinal")->date(), QDate(2024, 6, 30));
    EXPECT_TRUE(zerado(mv()));
    EXPECT_TRUE(zerado(mf()));
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
}

// Localizar: indicator 1 over the period on the sales chart (the financial one at zero), a day of
// 40,000 transactions among them; one administrator; indicator 2 on the financial tab; another
// indicator draws both day views and leaves the tab; a period without rows gives the message.
TEST_F(Indicadores, Localizar) {
    abrir();
    escolher("cboIndicador", "1");
    periodo(QDate(2024, 6, 27), QDate(2024, 6, 29));
    control<QTabWidget>(*w, "SSTabGrafico")->setCurrentIndex(1);
    click(*w, "cmdLocalizar");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    EXPECT_EQ(aba(), 0);
    EXPECT_EQ(mv().title, "");
    EXPECT_EQ(mv().rowLabels, QStringList({"27.06.2024", "28.06.2024", "29.06.2024"}));
    EXPECT_EQ(mv().cells[0], QStringList({"25", "75"}));
    EXPECT_EQ(mv().cells[1], QStringList({"50", "50"}));
    EXPECT_EQ(mv().columnLabels,
              QStringList({"10014 Não Conciliadas: R$ 1.001.254,50", "30009 Conciliadas: R$ 3.000.425,00"}));
    EXPECT_TRUE(zerado(mf()));

    escolher("cboAdmin", "02");
    click(*w, "cmdLocalizar");
    EXPECT_EQ(mv().rowLabels, QStringList({"28.06.2024", "29.06.2024"}));
    EXPECT_EQ(mv().cells[0], QStringList({"0", "100"}));

    DataCombo::limpar(*control<QComboBox>(*w, "cboAdmin"));
    escolher("cboIndicador", "2");
    click(*w, "cmdLocalizar");
    EXPECT_EQ(aba(), 1);
    EXPECT_TRUE(zerado(mv()));
    EXPECT_EQ(mf().rowLabels, QStringList({"29.06.2024"}));
    EXPECT_EQ(mf().cells[0], QStringList({"0", "0"}));

    // Another indicator: the day views of the default last day, whatever the pickers hold.
    escolher("cboIndicador", "3");
    periodo(QDate(2024, 1, 1), QDate(2024, 1, 2));
    click(*w, "cmdLocalizar");
    EXPECT_EQ(aba(), 1);
    EXPECT_EQ(mv().title, "TRANSAÇÕES DO DIA: 29/06/2024");
    EXPECT_EQ(mv().columnLabels[1], "7 Conciliadas: R$ 410,00");
    EXPECT_EQ(mf().title, "TRANSAÇÕES DO DIA: 29/06/2024");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();

    escolher("cboIndicador", "1");
    periodo(QDate(2024, 3, 1), QDate(2024, 3, 2));
    click(*w, "cmdLocalizar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Nenhum registro encontrado para o filtro informado.");
    EXPECT_EQ(s->last().title, "Conciliação");
    EXPECT_EQ(s->last().icon, ui::vbInformation);
    EXPECT_TRUE(zerado(mv()));
    EXPECT_TRUE(zerado(mf()));
}

// A user other than "Admin" sees the figures of his administrators at his stores only, on the day
// views and on the period view with no administrator chosen: CONSULTA sees '03' at store 201 (the
// 27th) and not at store 101, OPERADOR '01' and '02' at store 101 and not '01' at store 201; a
// user linked to no administrator, or to an administrator and no store, sees nothing.
TEST_F(Indicadores, EmptyAdministratorIsEveryAdministratorOfTheUser) {
    db->exec("INSERT INTO cnc_usuario (Usu_Nome_Usuario, Usu_Habilitado, Perf_Codigo_Interno_Perfil) VALUES ('SEMADM', 'S', 3);"
             "INSERT INTO cnc_usuario (Usu_Nome_Usuario, Usu_Habilitado, Perf_Codigo_Interno_Perfil) VALUES ('SEMLOJA', 'S', 3);"
             "INSERT INTO cnc_usuario_admin (Usu_Nome_Usuario, Adm_Codigo_Admin) VALUES ('SEMLOJA', '01');"
             "INSERT INTO cnc_indicador_diario (data_evento, ind_codigo, Adm_Codigo_Admin, Loj_Numero_Loja, Qtd_Total, "
             "Valor_Total, Qtd_Parcial, Valor_Parcial) VALUES ('2024-06-27', 1, '03', 101, 5, 50.00, 2, 20.00), "
             "('2024-06-28', 1, '01', 201, 7, 70.00, 7, 70.00), ('2024-06-29', 1, '01', 201, 7, 70.00, 7, 70.00);");
    struct Caso {
        const char* usuario;
        int administradoras;
        QStringList dias;
        QString conciliadas;
        bool diaZerado;
    } casos[] = {
        {"CONSULTA", 1, {"27.06.2024"}, "30000 Conciliadas: R$ 3.000.000,00", true},
        {"OPERADOR", 2, {"28.06.2024", "29.06.2024"}, "9 Conciliadas: R$ 425,00", false},
        {"SEMADM", 0, {}, {}, true},
        {"SEMLOJA", 1, {}, {}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario);
        globals::gsUsuario = c.usuario;
        s->clear();
        abrir();
        EXPECT_EQ(control<QComboBox>(*w, "cboAdmin")->count(), c.administradoras);
        EXPECT_EQ(zerado(mv()), c.diaZerado);
        escolher("cboIndicador", "1");
        periodo(QDate(2024, 6, 27), QDate(2024, 6, 29));
        click(*w, "cmdLocalizar");
        if (c.dias.isEmpty()) {
            EXPECT_EQ(s->last().text, "Nenhum registro encontrado para o filtro informado.");
        } else {
            EXPECT_EQ(mv().rowLabels, c.dias);
            EXPECT_EQ(mv().columnLabels.value(1), c.conciliadas);
        }
        w->close();
        w.reset();
    }
}

// The two refusals (critical, "Conciliação"); equal days pass.
TEST_F(Indicadores, Refusals) {
    abrir();
    click(*w, "cmdLocalizar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Informe um indicador para o filtro.");
    EXPECT_EQ(s->last().title, "Conciliação");
    EXPECT_EQ(s->last().icon, ui::vbCritical);
    escolher("cboIndicador", "1");
    periodo(QDate(2024, 6, 29), QDate(2024, 6, 28));
    click(*w, "cmdLocalizar");
    ASSERT_EQ(s->messages().size(), 2);
    EXPECT_EQ(s->last().text, "Data inicial não pode ser maior do que a data final.");
    EXPECT_EQ(s->last().icon, ui::vbCritical);
    EXPECT_EQ(mv().title, "TRANSAÇÕES DO DIA: 29/06/2024");
    periodo(QDate(2024, 6, 28), QDate(2024, 6, 28));
    click(*w, "cmdLocalizar");
    EXPECT_EQ(s->messages().size(), 2);
    EXPECT_EQ(mv().rowLabels, QStringList({"28.06.2024"}));
}

// A chart type chosen keeps the data; Limpar brings back the day views, their title, flat bars,
// tab 0 and the default period, and empties the two lists' texts.
TEST_F(Indicadores, ChartTypeAndLimpar) {
    abrir();
    escolher("cboIndicador", "1");
    escolher("cboAdmin", "01");
    periodo(QDate(2024, 6, 28), QDate(2024, 6, 29));
    click(*w, "cmdLocalizar");
    const chart::ChartModel antes = mv();
    auto* tipo = control<QComboBox>(*w, "cboTipoGraficoMV");
    tipo->setCurrentIndex(tipo->findText("Pizza em 2D"));
    EXPECT_EQ(mv().type, chart::Pie);
    EXPECT_EQ(mv().cells, antes.cells);
    EXPECT_EQ(mv().rowLabels, antes.rowLabels);
    EXPECT_EQ(mv().columnLabels, antes.columnLabels);
    EXPECT_EQ(mf().type, chart::Bars);

    control<QTabWidget>(*w, "SSTabGrafico")->setCurrentIndex(1);
    click(*w, "cmdLimpar");
    EXPECT_EQ(aba(), 0);
    EXPECT_EQ(mv().type, chart::Bars);
    EXPECT_EQ(tipo->currentText(), "Barra em 2D");
    EXPECT_EQ(mv().title, "TRANSAÇÕES DO DIA: 29/06/2024");
    EXPECT_EQ(mv().rowLabels, QStringList({"Transações Não Conciliadas X Conciliadas"}));
    EXPECT_EQ(control<QComboBox>(*w, "cboIndicador")->currentText(), "");
    EXPECT_EQ(control<QComboBox>(*w, "cboAdmin")->currentText(), "");
    EXPECT_EQ(control<QDateEdit>(*w, "dtpInicio")->date(), QDate(2024, 5, 30));
    EXPECT_EQ(control<QComboBox>(*w, "cboIndicador")->count(), 3);
}

// From the menu: a child of the main window, not counted.
TEST_F(Indicadores, FromTheMenu) {
    QWidget* j = doMenu("MnuIndicadores", "frmIndicadores");
    ASSERT_TRUE(j);
    EXPECT_EQ(globals::giFormsAbertos, 0);
    EXPECT_TRUE(janela_principal::propria().podeMudarSistema());
    EXPECT_EQ(janela_principal::propria().mdiArea()->activeSubWindow()->widget(), j);
}
