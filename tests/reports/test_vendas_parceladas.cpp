// The instalment sales report (4625): the total's SELECT per case and database kind, the date
// and zero-total refusals, a failing total ending the print with its own message, the engine's
// parameters, and the report printed for real, the total the sum of the printed rows.
#include "reports/RelatorioParametros.h"
#include "reports/relatorios/VendasParceladas.h"
#include "support/RegraDeTeste.h"
#include "data_access/FuncSQL.h"
#include "platform/ui/MsgBox.h"
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

const QString kSql = "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=zel;User ID=u;Password=p;";
const QString kOra = "Provider=OraOLEDB.Oracle;Data Source=orcl;User ID=u;Password=p;";

class Parceladas : public RelatorioParametros {
protected:
    void SetUp() override {
        RelatorioParametros::SetUp();
        escolherRelatorio(4625);
        marcar("chkPeriodo12", false);
    }
    // A month typed as a user types it: a click into the box, the digits, Tab to leave.
    void digitarMes(const QString& nome, const QString& mes) {
        QApplication::setActiveWindow(f.get());
        auto* texto = c<QDateEdit>(nome)->findChild<QLineEdit*>();
        ASSERT_NE(texto, nullptr);
        QTest::mouseClick(texto, Qt::LeftButton, {}, texto->rect().center());
        QTest::keyClicks(QApplication::focusWidget(), mes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
};

QString cabeca(const QString& conn) {
    return "       SELECT SUM(" + FuncSQL::fnSQLEsquema(conn, "fn_ValorValido") +
           "(CSint_Valor_Tef, CSint_Valor_Admin, CSint_Valor_Loja)) Tot_Valor  FROM CNC_CONCIL_TRANSACAO";
}

// The rule's restriction first in the WHERE; the period, the status and the window's own
// conditions after it.
QString texto(const QString& conn, const QString& restricao, const QString& proprias, bool porTransacao = true) {
    const QString c = FuncSQL::fnSQLPeriodo(conn, porTransacao ? "Conc_Data_Transacao" : "CSint_Data_Contabil", QDate(1900, 1, 1),
                                            QDate(2080, 12, 12), true) +
                      " AND (CSint_Status_TEF = 'C' OR CSint_Status_Adm = 'C') AND " + proprias;
    return cabeca(conn) + " WHERE " + (restricao.isEmpty() ? c : restricao + " AND (" + c + ")");
}

}  // namespace

TEST(TextoVendasParceladas, TotalPorCaso) {
    using F = VendasParceladas::FiltrosTotal;
    F nada;
    nada.primeiroDia = QDate(1900, 1, 1);
    nada.ultimoDia = QDate(2080, 12, 12);
    F loja = nada;
    loja.loja = "105";
    loja.admin = "0'1";
    loja.parcelas = 3;
    F exportador = nada;
    exportador.exportacao = true;
    exportador.exportador = "2";
    exportador.tipoPlano = "02";
    F exportados = nada;
    exportados.exportacao = true;
    exportados.statusExportacao = "1";
    F status = nada;
    status.mv = "00";
    status.mf = "";
    status.mb = "DV";
    const QString eSql = FuncSQL::fnSQLNulo(kSql, "CSint_Flag_Exportado", "0");
    const visibilidade::Regra admin = regra_de_teste::admin();
    const struct {
        const char* nome;
        QString conn;
        F f;
        visibilidade::Regra regra;
        QString esperado;
    } casos[] = {
        {"Admin, nada", kSql, nada, admin, texto(kSql, "", "CSint_Tipo_Plano = '03'")},
        // The total is of his administrators too, as the report's rows are.
        {"usuário", kSql, nada, regra_de_teste::restrita("'02'", "101,102"),
         texto(kSql, "CNC_CONCIL_TRANSACAO.Adm_Codigo_Admin IN ('02') AND Loj_Numero_Loja IN (101,102)", "CSint_Tipo_Plano = '03'")},
        {"usuário sem lojas", kSql, nada, regra_de_teste::restrita("'02'", ""), texto(kSql, "1 = 0", "CSint_Tipo_Plano = '03'")},
        {"loja, administradora, parcelas", kSql, loja, admin,
         texto(kSql, "CNC_CONCIL_TRANSACAO.Adm_Codigo_Admin = '0''1' AND Loj_Numero_Loja IN (105,1051,999)", "CSint_Numero_Parcelas = 3")},
        {"exportador 2, não exportados, plano", kSql, exportador, admin,
         texto(kSql, "", FuncSQL::fnSQLBitAnd(kSql, eSql, "4", false) + " AND Csint_Tipo_Plano = '02'")},
        {"exportados", kSql, exportados, admin, texto(kSql, "", "CSint_Tipo_Plano = '03' AND " + eSql + " > '0'")},
        {"status, SQL Server", kSql, status, admin,
         texto(kSql, "", "CSint_Tipo_Plano = '03' AND CSint_Conc_Admin_Mov_Vendas IN ('00', 'CM') AND " +
                             FuncSQL::fnSQLNulo(kSql, "CSint_Conc_Admin_Mov_Financ", "'  '") + " = '' AND " +
                             FuncSQL::fnSQLNulo(kSql, "CSint_Conc_Admin_Mov_Banco ", "'  '") + " = 'DV'")},
        {"pendente no Oracle", kOra, status, admin,
         texto(kOra, "", "CSint_Tipo_Plano = '03' AND CSint_Conc_Admin_Mov_Vendas IN ('00', 'CM') AND " +
                             FuncSQL::fnSQLNulo(kOra, "CSint_Conc_Admin_Mov_Financ", "'  '") + " = '  ' AND " +
                             FuncSQL::fnSQLNulo(kOra, "CSint_Conc_Admin_Mov_Banco ", "'  '") + " = 'DV'")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(VendasParceladas::sqlTotal(c.conn, c.f, VendasParceladas::restricaoTotal(c.f, c.regra)).texto(), c.esperado) << c.nome;
    EXPECT_EQ(FuncSQL::fnSQLEsquema(kSql, "fn_ValorValido"), "dbo.fn_ValorValido");
}

// The refusals: the date order, the zero total with a beep; nothing reaches the engine or the log.
TEST_F(Parceladas, RecusasEErroDoTotal) {
    marcar("chkPeriodo12");
    c<QDateEdit>("dtDataIni")->setDate(QDate(2024, 6, 1));
    c<QDateEdit>("dtDataFin")->setDate(QDate(2024, 5, 1));
    ops->clear();
    click(*f, "cmdImprime");
    EXPECT_EQ(s->texts(), QStringList{"Data Final Inválida."});
    EXPECT_EQ(s->last().title, "Atenção!");
    marcar("chkPeriodo12", false);
    c<QLineEdit>("txtParcelas")->setText("99");
    const int beeps = ui::beepCount();
    s->clear();
    click(*f, "cmdImprime");
    EXPECT_EQ(s->texts(), QStringList{"Não há registros de acordo com a seleção!"});
    EXPECT_EQ(ui::beepCount() - beeps, 1);
    // A failing total tells its own error and ends the print: no zero-total message after it.
    c<QLineEdit>("txtParcelas")->setText("07");
    db->exec("DROP FUNCTION fn_ValorValido(numeric, numeric, numeric) CASCADE");
    s->clear();
    click(*f, "cmdImprime");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith("Erro na consulta do Total de Vendas Parceladas.\r\n")) << s->last().text.toStdString();
    EXPECT_EQ(s->last().icon, ui::vbCritical);
    EXPECT_EQ(c<QLineEdit>("txtParcelas")->text(), "7");
    EXPECT_TRUE(ops->isEmpty());
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_log_atividade WHERE cod_opcao_menu = 602036"), "0");
}

// Printed for real with the defaults: its 25 positions (6 unset, the cursor on Oracle only),
// the total the sum of the printed rows, the log row.
TEST_F(Parceladas, ImpressoComOTotal) {
    documentos.clear();
    click(*f, "cmdImprime");
    ASSERT_EQ(documentos.size(), 1) << s->texts().join('|').toStdString();
    const QString soma =
        dinheiro("SELECT sum(fn_ValorValido(csint_valor_tef, csint_valor_admin, csint_valor_loja)) FROM "
                 "cnc_concil_transacao WHERE csint_tipo_plano = '03' AND (csint_status_tef = 'C' OR csint_status_adm = 'C')");
    ASSERT_NE(soma, "0,00");
    EXPECT_TRUE(texto().section("Total Geral", 1).section('\n', 0, 0).contains(soma)) << soma.toStdString();
    EXPECT_EQ(operacao("parameter", 2), "DATA_FINAL;12/12/2080 ;true");
    EXPECT_EQ(operacao("parameter", 20), "TIPO_PLANO;-1;true");
    EXPECT_EQ(operacao("parameter", 6), "<nenhuma>");
    EXPECT_TRUE(operacao("parameter", 22).startsWith("VALOR_TOTAL;"));
    EXPECT_FALSE(operacao("parameter", 22).contains(','));
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_log_atividade WHERE cod_opcao_menu = 602036"), "1");
    const QStringList oracle = textos(4625, 1);
    EXPECT_TRUE(oracle.contains("25 CR_CURSOR;NULL;true")) << oracle.join('|').toStdString();
    EXPECT_TRUE(oracle.contains("2 DATA_FINAL;12/12/2080 ;true"));
    EXPECT_TRUE(textos(4625, 0).contains("0 @LOJA;-1;true"));
    // Grouped by store: the cross-tab with the box ticked, one line per store without it.
    marcar("OptRelVendasParcLoja");
    marcar("chkVenParcLojaEmLinha");
    EXPECT_EQ(textos(4625, 2).value(2), "file REL_CR_VENDAS_PARCELADAS_LOJA_PG.rpt");
    marcar("chkVenParcLojaEmLinha", false);
    EXPECT_EQ(textos(4625, 2).value(2), "file REL_CR_VENDAS_PARCELADAS_LOJA_LINHA_PG.rpt");
}

// The total handed to the print is the base's sum to the cent: ten sales of 9.999.999.999.999,99
// and a thousand of one cent sum to 100.000.000.000.009,90, which a double holds as ...,90625
// and would hand over as ...,91.
TEST_F(Parceladas, TotalExatoAoCentavo) {
    const QString vendas = "FROM cnc_concil_transacao WHERE csint_tipo_plano = '03' AND (csint_status_tef = 'C' OR "
                           "csint_status_adm = 'C')";
    db->exec("UPDATE cnc_concil_transacao SET csint_valor_admin = NULL, csint_valor_tef = NULL, csint_valor_loja = NULL "
             "WHERE csint_tipo_plano = '03' AND (csint_status_tef = 'C' OR csint_status_adm = 'C')");
    db->exec("UPDATE cnc_concil_transacao t SET csint_valor_admin = CASE WHEN v.n <= 10 THEN 9999999999999.99 ELSE 0.01 END "
             "FROM (SELECT conc_nsu_admin, adm_codigo_admin, conc_data_transacao, row_number() OVER (ORDER BY "
             "conc_nsu_admin, adm_codigo_admin, conc_data_transacao) n " + vendas + ") v WHERE (t.conc_nsu_admin, t.adm_codigo_admin, t.conc_data_transacao) = "
             "(v.conc_nsu_admin, v.adm_codigo_admin, v.conc_data_transacao) AND v.n <= 1010");
    ASSERT_EQ(valor("SELECT sum(fn_ValorValido(csint_valor_tef, csint_valor_admin, csint_valor_loja))::text " + vendas),
              "100000000000009.90");
    documentos.clear();
    click(*f, "cmdImprime");
    ASSERT_EQ(documentos.size(), 1) << s->texts().join('|').toStdString();
    EXPECT_EQ(operacao("parameter", 22), "VALOR_TOTAL;100000000000009.90;true");
}

// A period of months covers them whole, whatever day today is (the stand-in's today is the
// 30th): the header, the parameters and the total run from the first day of the first month
// to the last day of the last.
TEST_F(Parceladas, PeriodoDeMesesInteiros) {
    const struct {
        const char *de, *ate;
        QString primeiro, ultimo;
    } casos[] = {
        {"012024", "062024", "01/01/2024", "30/06/2024"},
        {"022024", "022024", "01/02/2024", "29/02/2024"},
        {"012024", "042024", "01/01/2024", "30/04/2024"},
    };
    marcar("chkPeriodo12");
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.primeiro.toStdString() + " a " + caso.ultimo.toStdString());
        digitarMes("dtDataIni", caso.de);
        digitarMes("dtDataFin", caso.ate);
        documentos.clear();
        ops->clear();
        click(*f, "cmdImprime");
        ASSERT_EQ(documentos.size(), 1) << s->texts().join('|').toStdString();
        EXPECT_EQ(operacao("parameter", 1), "DATA_INICIAL;" + caso.primeiro + ";true");
        EXPECT_EQ(operacao("parameter", 2), "DATA_FINAL;" + caso.ultimo + " ;true");
        EXPECT_TRUE(texto().contains("Período: " + caso.primeiro + " a " + caso.ultimo)) << texto().left(400).toStdString();
        const QString soma = dinheiro(
            "SELECT sum(fn_ValorValido(csint_valor_tef, csint_valor_admin, csint_valor_loja)) FROM cnc_concil_transacao "
            "WHERE csint_tipo_plano = '03' AND (csint_status_tef = 'C' OR csint_status_adm = 'C') "
            "AND conc_data_transacao >= to_date('" + caso.primeiro + "', 'DD/MM/YYYY') "
            "AND conc_data_transacao < to_date('" + caso.ultimo + "', 'DD/MM/YYYY') + 1");
        ASSERT_NE(soma, "0,00");
        EXPECT_TRUE(texto().section("Total Geral", 1).section('\n', 0, 0).contains(soma)) << soma.toStdString();
        EXPECT_TRUE(texto().contains("Valor total selecionado: " + soma)) << soma.toStdString();
    }
}
