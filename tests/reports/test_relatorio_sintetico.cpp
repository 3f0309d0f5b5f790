// The synthetic-transactions report (4611) on its panel: the golden engine texts for the three
// database kinds, and the real run on the stand-in against a SELECT over the transactions.
#include "reports/RelatorioParametros.h"

namespace {

class Sintetico : public RelatorioParametros {};

// Nothing chosen and the period unticked; everything chosen; the pending status sent empty,
// a plan type of two digits, a typed plan type that is no item.
TEST_F(Sintetico, GoldenTexts) {
    escolherRelatorio(4611);
    marcar("chkPeriodo1", false);
    marcar("OptRelSinteticoPorDataTrans");
    conferir(4611, {"reset", "title Relatório Sintético de Transações", "file REL_CR_SINTETICO_TRANSACOES_POR_PRODUTO",
                    "0 ?LOJA;-1;true", "1 ?ADMINISTRADORA;-1;true", "2 ?MEIO_PAGAMENTO;-1;true",
                    "3 ?DATA_INICIAL;01/01/1900;true", "4 ?DATA_FINAL;01/01/1900 ;true", "8 ?TIPO_PLANO;-1;true",
                    "5 @NOME_ADMIN;;true", "6 @NOME_LOJA;;true", "7 @NOME_PRODUTO;;true", "9 @DESCTIPOPLANO;;true",
                    "10 ?CONCIL_VENDAS;-1;true", "11 ?NOME_CONCIL_VENDAS;;true", "12 ?POR_DATA_TRANS;1;true",
                    "13 @USUARIO;Admin;true", "maximized", "connect", "run"});

    lista("dcAdmin1", "01");
    lista("dcLoja1", "101");
    lista("dcProduto1", "CC");
    lista("dcConcMV1", "CM");
    lista("cboTipoPlano(1)", "3");
    periodo(1, QDate(2024, 3, 5), QDate(2024, 3, 31));
    marcar("OptRelSinteticoPorDataContab");
    conferir(4611, {"reset", "title Relatório Sintético de Transações", "file REL_CR_SINTETICO_TRANSACOES_POR_PRODUTO",
                    "0 ?LOJA;101;true", "1 ?ADMINISTRADORA;01;true", "2 ?MEIO_PAGAMENTO;CC;true",
                    "3 ?DATA_INICIAL;05/03/2024;true", "4 ?DATA_FINAL;31/03/2024 ;true", "8 ?TIPO_PLANO;03;true",
                    "5 @NOME_ADMIN;ALFA CARD;true", "6 @NOME_LOJA;LOJA CENTRO;true", "7 @NOME_PRODUTO;CREDITO;true",
                    "9 @DESCTIPOPLANO;PAR.LOJA;true", "10 ?CONCIL_VENDAS;CM;true",
                    "11 ?NOME_CONCIL_VENDAS;Conciliado Manual;true", "12 ?POR_DATA_TRANS;0;true",
                    "13 @USUARIO;Admin;true", "maximized", "connect", "run"});

    lista("dcConcMV1", "  ");
    auto* plano = c<QComboBox>("cboTipoPlano(1)");
    plano->addItem("Parc. Doze", 12);
    plano->setCurrentIndex(plano->count() - 1);
    const QStringList t = textos(4611, 0);
    EXPECT_TRUE(t.contains("8 @TIPO_PLANO;012;true"));
    EXPECT_TRUE(t.contains("9 @DESCTIPOPLANO;PARC. DOZE;true"));
    EXPECT_TRUE(t.contains("10 @CONCIL_VENDAS;;true"));
    EXPECT_TRUE(t.contains("11 @NOME_CONCIL_VENDAS;Não Conciliado;true"));
    plano->setEditText("doze vezes");
    const QStringList d = textos(4611, 2);
    EXPECT_TRUE(d.contains("8 TIPO_PLANO;-1;true"));
    EXPECT_TRUE(d.contains("9 @DESCTIPOPLANO;DOZE VEZES;true"));
}

// Printed for real with an administrator, a store and a period: the preview's quantities and
// total are those of the transactions a SELECT finds with the same filters; one log row.
TEST_F(Sintetico, PrintsTheTransactionsOfItsFilters) {
    escolherRelatorio(4611);
    lista("dcAdmin1", "01");
    lista("dcLoja1", "101");
    periodo(1, QDate(2024, 3, 1), QDate(2024, 3, 31));
    const QString filtro = "FROM cnc_concil_transacao WHERE adm_codigo_admin = '01' AND loj_numero_loja = 101 "
                           "AND conc_data_transacao >= '2024-03-01' AND conc_data_transacao < '2024-04-01'";
    imprimirEConferir(602022, "SELECT count(*) " + filtro,
                      dinheiro("SELECT sum(coalesce(csint_valor_admin, csint_valor_loja, csint_valor_tef, 0)) " + filtro));
    EXPECT_TRUE(texto().contains("Administradora: ALFA CARD")) << texto().toStdString();
}

}  // namespace
