// The value-range report (4610) and the synthetic transactions by period (4639): their SELECT
// texts per case and database kind, 4610's refusals (none touching the engine or the log), and
// both printed for real, their totals the sums of the rows the same conditions select.
#include "reports/RelatorioParametros.h"
#include "reports/relatorios/TransacoesSql.h"
#include "support/RegraDeTeste.h"
#include "data_access/FuncSQL.h"
#include <QLineEdit>

namespace {

const QString kSql = "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=zel;User ID=u;Password=p;";
const QString kPg = "Provider=PostgreSQL;Data Source=h,1;Initial Catalog=zel;User ID=u;Password=p;";
const QString kBase = "SELECT VW_Concil_Sintetica_GRID.* FROM VW_Concil_Sintetica_GRID";
const QString kConcil =
    "(VW_Concil_Sintetica_GRID.CSint_Conc_Loja_Tef IN ('00', 'CM') OR Conc_Admin_Mov_Vendas IN ('00', 'CM'))";
const QString kJuncao = "EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = "
                        "VW_Concil_Sintetica_GRID.Adm_Codigo_Admin AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('Ana'))";

class Transacoes : public RelatorioParametros {};

}  // namespace

TEST(TextoFaixaValores, SelectPorCaso) {
    using F = TransacoesSql::FiltrosValores;
    F admin;
    admin.visao = regra_de_teste::admin();
    F usuario;
    usuario.visao = regra_de_teste::restrita("'01'", "101,102");
    F umaBase;
    umaBase.visao = regra_de_teste::restrita("'01'", "101,102", "Ana");
    F semLojas = usuario;
    semLojas.visao = regra_de_teste::restrita("'01'", "");
    F completo = admin;
    completo.admin = "D'A";
    completo.loja = "105";
    completo.valores = true;
    completo.valorInicial = "1000.50";
    completo.valorFinal = "2000";
    completo.tipoPlano = 3;
    F intervalo = admin;
    intervalo.periodo = true;
    intervalo.inicio = QDate(2024, 5, 1);
    intervalo.fim = QDate(2024, 5, 31);
    const struct {
        const char* nome;
        QString conn;
        F f;
        QString esperado;
    } casos[] = {
        {"Admin, nada", kSql, admin, kBase + " WHERE " + kConcil},
        {"usuário sem administradora", kSql, usuario,
         kBase + " WHERE VW_Concil_Sintetica_GRID.Adm_Codigo_Admin IN ('01') AND VW_Concil_Sintetica_GRID.Loj_Numero_Loja IN "
                 "(101,102) AND (" + kConcil + ")"},
        {"usuário numa base só", kSql, umaBase,
         kBase + " WHERE " + kJuncao + " AND VW_Concil_Sintetica_GRID.Loj_Numero_Loja IN (101,102) AND (" + kConcil + ")"},
        {"usuário sem loja alguma", kSql, semLojas, kBase + " WHERE 1 = 0 AND (" + kConcil + ")"},
        {"tudo, SQL Server", kSql, completo,
         kBase + " WHERE VW_Concil_Sintetica_GRID.Adm_Codigo_Admin = 'D''A' AND VW_Concil_Sintetica_GRID.Loj_Numero_Loja "
                 "IN (105,1051,999) AND (VW_Concil_Sintetica_GRID.Valor_Valido BETWEEN 1000.50 AND 2000 AND " + kConcil +
                 " AND VW_Concil_Sintetica_GRID.CSint_Tipo_Plano = 3)"},
        {"plano no stand-in", kPg, completo,
         kBase + " WHERE VW_Concil_Sintetica_GRID.Adm_Codigo_Admin = 'D''A' AND VW_Concil_Sintetica_GRID.Loj_Numero_Loja "
                 "IN (105,1051,999) AND (VW_Concil_Sintetica_GRID.Valor_Valido BETWEEN 1000.50 AND 2000 AND " + kConcil +
                 " AND CAST(VW_Concil_Sintetica_GRID.CSint_Tipo_Plano AS integer) = 3)"},
        {"período", kSql, intervalo,
         kBase + " WHERE " +
             FuncSQL::fnSQLPeriodo(kSql, "VW_Concil_Sintetica_GRID.Conc_Data_Transacao", QDate(2024, 5, 1),
                                   QDate(2024, 5, 31), false) + " AND " + kConcil},
    };
    for (const auto& c : casos) EXPECT_EQ(TransacoesSql::sqlFaixaValores(c.conn, c.f), c.esperado) << c.nome;
}

TEST(TextoSinteticoPeriodo, SelectPorCaso) {
    const QDate de(2024, 5, 1), ate(2024, 5, 31);
    const QString periodo = FuncSQL::fnSQLPeriodo(kSql, "Conc_Data_Transacao", de, ate, false);
    const QString inicio = "SELECT Prod_Nome_Produto, Adm_Nome_Administradora, TP_Descricao, CSint_Valor_Loja FROM "
                           "vw_CONCIL_tipo_plano";
    const QString status = " AND (CSint_Status_Tef = 'C' OR CSint_Status_Adm = 'C')";
    const QString ordem = " ORDER BY Prod_Nome_Produto, Adm_Nome_Administradora, TP_Descricao";
    EXPECT_EQ(TransacoesSql::sqlSinteticoPeriodo(kSql, de, ate, regra_de_teste::admin(), false),
              inicio + " WHERE " + periodo + status + ordem);
    EXPECT_EQ(TransacoesSql::sqlSinteticoPeriodo(kSql, de, ate, regra_de_teste::restrita("'01'", "101,102", "O'Hara"), true),
              inicio + " WHERE EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = "
                       "vw_CONCIL_tipo_plano.Adm_Codigo_Admin AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('O''Hara')) AND "
                       "vw_CONCIL_tipo_plano.Loj_Numero_Loja IN (101,102) AND (" + periodo + status + ")" + ordem +
                  ", Loj_Numero_Loja");
    EXPECT_EQ(TransacoesSql::sqlSinteticoPeriodo(kSql, de, ate, regra_de_teste::restrita("'01'", ""), false),
              inicio + " WHERE 1 = 0 AND (" + periodo + status + ")" + ordem);
}

// 4610's refusals for a user other than "Admin" of a text that is no offered row (the lists take
// no typing here; the test types into them as an editable data combo would allow): OK alone, no
// icon; nothing reaches the engine or the log.
TEST_F(Transacoes, RecusasDaFaixaDeValores) {
    abrirComo("OPERADOR");
    escolherRelatorio(4610);
    for (const char* nome : {"dcAdmin0", "dcLoja0"}) c<QComboBox>(nome)->setEditable(true);
    c<QComboBox>("dcAdmin0")->setCurrentIndex(-1);
    c<QComboBox>("dcAdmin0")->setEditText("XPTO");
    ops->clear();
    click(*f, "cmdImprime");
    EXPECT_EQ(s->texts().value(0),
              "Você não escolheu uma administradora válida ou você não tem acesso a esta administradora");
    EXPECT_EQ(s->last().icon, 0);
    c<QComboBox>("dcAdmin0")->setEditText("");
    c<QComboBox>("dcLoja0")->setCurrentIndex(-1);
    c<QComboBox>("dcLoja0")->setEditText("999");
    click(*f, "cmdImprime");
    EXPECT_EQ(s->texts().value(1), "Você não escolheu uma loja válida ou você não tem acesso a esta loja");
    // A value bound that holds no number never reaches the SQL text.
    c<QComboBox>("dcLoja0")->setEditText("");
    marcar("chkValores0");
    c<QLineEdit>("txtValorInic0")->setText("");
    click(*f, "cmdImprime");
    EXPECT_EQ(s->texts().value(2), "Você deve digitar um valor numérico!");
    EXPECT_TRUE(ops->isEmpty());
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_log_atividade WHERE cod_opcao_menu = 602021"), "0");
}

// Printed for real for "Admin" and an ordinary user: each total is the sum of the rows the
// same conditions select.
TEST_F(Transacoes, ImpressosParaAdminEUsuario) {
    for (const QString usuario : {"Admin", "OPERADOR"}) {
        SCOPED_TRACE(usuario.toStdString());
        abrirComo(usuario);
        QString visivel = usuario == "Admin" ? QString("true")
                                             : "adm_codigo_admin = ANY (zel_administradoras_do_usuario('OPERADOR')) AND "
                                               "loj_numero_loja = ANY (zel_lojas_do_usuario('OPERADOR'))";
        escolherRelatorio(4610);
        periodo(0, QDate(2024, 5, 1), QDate(2024, 5, 31));
        documentos.clear();
        click(*f, "cmdImprime");
        ASSERT_EQ(documentos.size(), 1) << s->texts().join('|').toStdString();
        QString soma = dinheiro("SELECT sum(valor_valido) FROM vw_concil_sintetica_grid WHERE " + visivel +
                                " AND conc_data_transacao >= '2024-05-01' AND conc_data_transacao < '2024-06-01' AND "
                                "(csint_conc_loja_tef IN ('00', 'CM') OR conc_admin_mov_vendas IN ('00', 'CM'))");
        ASSERT_NE(soma, "0,00");
        EXPECT_TRUE(texto().section("Total Geral", 1).section('\n', 0, 0).contains(soma)) << soma.toStdString();

        escolherRelatorio(4639);
        c<QDateEdit>("dtpDataInic22")->setDate(QDate(2024, 5, 1));
        c<QDateEdit>("dtpDataFim22")->setDate(QDate(2024, 5, 31));
        documentos.clear();
        click(*f, "cmdImprime");
        ASSERT_EQ(documentos.size(), 1) << s->texts().join('|').toStdString();
        soma = dinheiro("SELECT sum(csint_valor_loja) FROM vw_concil_tipo_plano WHERE " + visivel +
                        " AND conc_data_transacao >= '2024-05-01' AND conc_data_transacao < '2024-06-01' AND "
                        "(csint_status_tef = 'C' OR csint_status_adm = 'C')");
        EXPECT_TRUE(texto().section("Total Geral", 1).section('\n', 0, 0).contains(soma)) << soma.toStdString();
    }
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_log_atividade WHERE cod_opcao_menu = 602049"), "2");
}

// The step of the value ranges as the box shows it after the user leaves it ("1.500,00")
// reaches the formula as the number it is, the header prints it back as money, and the rows
// are grouped in ranges of that step.
TEST_F(Transacoes, IntervaloDeValorComoOMostraACaixa) {
    escolherRelatorio(4610);
    periodo(0, QDate(2024, 5, 1), QDate(2024, 5, 31));
    for (const auto& [digitado, formula, impresso, faixa] :
         {std::tuple{"500,00", "ValorSalto = 500.00", "500,00", "de 0,00 até 500,00"},
          {"1.500,5", "ValorSalto = 1500.50", "1.500,50", "de 0,00 até 1.500,50"}}) {
        SCOPED_TRACE(digitado);
        c<QLineEdit>("txtIntervaloValor0")->setText(digitado);
        documentos.clear();
        ops->clear();
        click(*f, "cmdImprime");
        ASSERT_EQ(documentos.size(), 1) << s->texts().join('|').toStdString();
        EXPECT_EQ(operacao("formula", 1), formula);
        EXPECT_TRUE(texto().contains(QString("Intervalo de Valor: ") + impresso + "\n")) << texto().left(800).toStdString();
        EXPECT_TRUE(texto().contains(QString("Faixa de valores: ") + faixa + "\n")) << texto().left(1500).toStdString();
    }
    // No step: the formula is left unset and the template's 0 prints.
    for (const char* vazio : {"", "0", "0,00"}) {
        c<QLineEdit>("txtIntervaloValor0")->setText(vazio);
        ops->clear();
        click(*f, "cmdImprime");
        EXPECT_EQ(operacao("formula", 1), "<nenhuma>") << vazio;
    }
}

// A period that ends before it begins is refused as every report window refuses it: nothing
// reaches the engine, nothing is logged.
TEST_F(Transacoes, PeriodoInvertidoRecusado) {
    escolherRelatorio(4610);
    periodo(0, QDate(2024, 5, 31), QDate(2024, 5, 1));
    ops->clear();
    click(*f, "cmdImprime");
    escolherRelatorio(4639);
    c<QDateEdit>("dtpDataInic22")->setDate(QDate(2024, 6, 30));
    c<QDateEdit>("dtpDataFim22")->setDate(QDate(2024, 6, 1));
    click(*f, "cmdImprime");
    EXPECT_EQ(s->texts(), QStringList(2, "A data final deve ser maior ou igual que a data inicial!"));
    EXPECT_TRUE(ops->isEmpty());
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_log_atividade WHERE cod_opcao_menu IN (602021, 602049)"), "0");
}

// The synthetic report by period sums: one line per product, administrator and plan type
// with the count and the value of its transactions, with or without the stores' order.
TEST_F(Transacoes, SinteticoPorPeriodoUmaLinhaPorTipoDePlano) {
    const QString filtro = " FROM vw_concil_tipo_plano WHERE conc_data_transacao >= '2024-06-01' AND "
                           "conc_data_transacao < '2024-07-01' AND (csint_status_tef = 'C' OR csint_status_adm = 'C')";
    odbc::Recordset rs = consulta("SELECT prod_nome_produto, adm_nome_administradora, coalesce(tp_descricao, ''), count(*), "
                            "to_char(coalesce(sum(csint_valor_loja), 0), 'FM999G999G990D00')" + filtro +
                            " GROUP BY 1, 2, 3 ORDER BY 1, 2, 3");
    ASSERT_GT(rs.recordCount(), 1);
    escolherRelatorio(4639);
    c<QDateEdit>("dtpDataInic22")->setDate(QDate(2024, 6, 1));
    c<QDateEdit>("dtpDataFim22")->setDate(QDate(2024, 6, 30));
    for (bool porLoja : {false, true}) {
        SCOPED_TRACE(porLoja);
        marcar("ChkLoja22", porLoja);
        documentos.clear();
        click(*f, "cmdImprime");
        ASSERT_EQ(documentos.size(), 1) << s->texts().join('|').toStdString();
        const QString t = texto();
        EXPECT_LT(documentos.last()->pageCount(), 5);
        int linhas = 0;
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
            const QString valorBr = rs.value(4).toString().replace(',', ';').replace('.', ',').replace(';', '.');
            const QString linha = rs.value(2).toString() + "\t" +
                                  QLocale(QLocale::Portuguese, QLocale::Brazil).toString(rs.value(3).toInt()) + "\t" + valorBr;
            EXPECT_TRUE(t.contains("\n" + linha + "\n")) << linha.toStdString();
            ++linhas;
        }
        // Detail lines are exactly the combinations: none repeated, none per transaction.
        int impressas = 0;
        for (const QString& l : t.split('\n'))
            if (l.count('\t') == 2 && !l.startsWith("Total") && !l.startsWith("Tipo de Plano")) ++impressas;
        EXPECT_EQ(impressas, linhas) << t.toStdString();
    }
}
