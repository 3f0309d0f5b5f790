// The reports over the movement filters: the stratification (4612), the payment differences
// (4613) and the reconciliations performed by store, administrator and reason (4616 to 4618).
// Golden engine texts for the three database kinds, and the real run on the stand-in.
#include "reports/RelatorioParametros.h"

namespace {

// The fixture adds one helper to the shared report tests: it fills a movement panel from top to
// bottom, so that each golden test can go from nothing chosen to everything chosen in a single
// call. The tests that print for real choose only an administrator, a store or a period, and
// compare the preview with SQL.
class Movimento : public RelatorioParametros {
protected:
    // The movement panel n with everything chosen; the plan-type list is cboTipoPlano(plano).
    void tudo(int n, int plano, const QString& status = "DV") {
        // The panel number is the suffix of the control names, so tudo(2, 2) works on dcAdmin2,
        // dcLoja2 and so on. The plan-type list has an index of its own, which is why it is a
        // separate argument: panel 6 goes with cboTipoPlano(5).
        const QString k = QString::number(n);
        lista("dcAdmin" + k, "01");
        lista("dcLoja" + k, "101");
        lista("dcProduto" + k, "CC");
        // The item is chosen as "3" but the golden texts expect it sent as "03", with the label
        // PAR.LOJA.
        lista("cboTipoPlano(" + QString::number(plano) + ")", "3");
        // The status argument goes to the sales and bank lists, while the financial list takes
        // "DL" whatever the argument. With the default "DV" the expected texts therefore read DV,
        // DL, DV, and a financial status sent in a neighbour's position would show.
        lista("dcConcMV" + k, status);
        lista("dcConcMF" + k, "DL");
        lista("dcConcMB" + k, status);
        marcar("chkFiltroExportacao" + k);
        // This option decides TIPO_EXPORTACAO, while the box ticked above decides
        // STATUS_EXPORTACAO. The two are separate parameters and are checked separately further
        // down.
        marcar("optStatusExportacao" + k + "(1)");
        lista("dcExportador" + k, "1");
        periodo(n, QDate(2024, 3, 5), QDate(2024, 3, 31));
    }
};

// 4612 with nothing chosen and the period unticked, then everything chosen with "Quebra Por
// Data", "Esconde Detalhe" and "Dt Contábil".
TEST_F(Movimento, StratificationGolden) {
    escolherRelatorio(4612);
    marcar("chkPeriodo2", false);
    // The list follows the order of the calls, not of the positions: 18 is sent between 10 and 11.
    // A "?" marks the names whose prefix depends on the database kind ("@" in the texts of kind 0,
    // none in kind 2), and the file is given without its kind's suffix. With nothing chosen the
    // codes are "-1" and the labels empty. The blank after the final date belongs to the expected
    // text.
    conferir(4612, {"reset", "title Relatório de Estratificação Movimentações por Tipo", "file REL_CR_ESTRATIFICACAO_TIPO",
                    "0 ?LOJA;-1;true", "1 ?DATA_INICIAL;01/01/1900;true", "2 ?DATA_FINAL;12/12/2080 ;true",
                    "3 ?ADMINISTRADORA;-1;true", "4 ?STATUS_EXPORTACAO;0;true", "5 ?MEIO_PAGAMENTO;-1;true",
                    "6 ?TIPO_EXPORTACAO;0;true", "7 ?CODIGO_EXPORTADOR;-1;true", "8 ?CONCIL_VENDAS;-1;true",
                    "9 ?CONCIL_FINANC;-1;true", "10 ?CONCIL_BANCO;-1;true", "18 ?TIPO_PLANO;-1;true",
                    "11 @NOME_ADMIN;;true", "12 @NOME_LOJA;;true", "13 @NOME_PRODUTO;;true",
                    "14 @NOME_CONCIL_VENDAS;;true", "15 @NOME_CONCIL_FINANC;;true", "16 @NOME_CONCIL_BANCO;;true",
                    "17 @NOME_EXPORT;;true", "19 @DESCTIPOPLANO;;true", "20 ?POR_DATA_TRANSACAO;1;true",
                    "21 @ESCONDE_DETALHE;FALSE;true", "22 @USUARIO;Admin;true", "maximized", "connect", "run"});

    tudo(2, 2);
    // Each of these three boxes moves one text: the break by date changes the template to the one
    // ending in _DATA, hiding the detail turns ESCONDE_DETALHE from FALSE to TRUE, and the
    // accounting date turns POR_DATA_TRANSACAO from 1 to 0.
    marcar("chkQuebraEstratificacao");
    marcar("chkEscondeDetalhe");
    marcar("OptRelEstratifPorDataContab");
    conferir(4612, {"reset", "title Relatório de Estratificação Movimentações por Tipo", "file REL_CR_ESTRATIFICACAO_TIPO_DATA",
                    "0 ?LOJA;101;true", "1 ?DATA_INICIAL;05/03/2024;true", "2 ?DATA_FINAL;31/03/2024 ;true",
                    "3 ?ADMINISTRADORA;01;true", "4 ?STATUS_EXPORTACAO;1;true", "5 ?MEIO_PAGAMENTO;CC;true",
                    "6 ?TIPO_EXPORTACAO;1;true", "7 ?CODIGO_EXPORTADOR;1;true", "8 ?CONCIL_VENDAS;DV;true",
                    "9 ?CONCIL_FINANC;DL;true", "10 ?CONCIL_BANCO;DV;true", "18 ?TIPO_PLANO;03;true",
                    "11 @NOME_ADMIN;ALFA CARD;true", "12 @NOME_LOJA;LOJA CENTRO;true", "13 @NOME_PRODUTO;CREDITO;true",
                    "14 @NOME_CONCIL_VENDAS;Divergente;true", "15 @NOME_CONCIL_FINANC;Deletado;true",
                    "16 @NOME_CONCIL_BANCO;Divergente;true", "17 @NOME_EXPORT;CONTABIL_NE;true",
                    "19 @DESCTIPOPLANO;PAR.LOJA;true", "20 ?POR_DATA_TRANSACAO;0;true", "21 @ESCONDE_DETALHE;TRUE;true",
                    "22 @USUARIO;Admin;true", "maximized", "connect", "run"});

    // The pending status goes empty; the export values go whatever the box says.
    lista("dcConcMV2", "  ");
    // Only the box is cleared; the option and the exporter chosen by tudo stay. So text 4 falls
    // from 1 to 0 while texts 6 and 7 keep their 1.
    marcar("chkFiltroExportacao2", false);
    // Kind 0 is enough for this check, and its parameter names carry the "@". An empty
    // CONCIL_VENDAS means the pending status was chosen, which must stay distinct from the "-1" of
    // no choice.
    const QStringList t = textos(4612, 0);
    EXPECT_TRUE(t.contains("8 @CONCIL_VENDAS;;true"));
    EXPECT_TRUE(t.contains("4 @STATUS_EXPORTACAO;0;true"));
    EXPECT_TRUE(t.contains("6 @TIPO_EXPORTACAO;1;true"));
    EXPECT_TRUE(t.contains("7 @CODIGO_EXPORTADOR;1;true"));
}

// 4613: its own positions, the report type as a letter and one template for both.
TEST_F(Movimento, PaymentDifferencesGolden) {
    escolherRelatorio(4613);
    marcar("chkPeriodo3", false);
    // TIPO_RELATORIO takes position 6 here, so everything from the export type on stands one place
    // later than in 4612: the plan type is at 19 instead of 18. The parameters for the date and
    // for hiding the detail are not sent.
    conferir(4613, {"reset", "title Relatório de Identificação das diferenças de pagamentos", "file REL_CR_DIF_PAGAMENTOS",
                    "0 ?LOJA;-1;true", "1 ?DATA_INICIAL;01/01/1900;true", "2 ?DATA_FINAL;12/12/2080 ;true",
                    "3 ?ADMINISTRADORA;-1;true", "4 ?STATUS_EXPORTACAO;0;true", "5 ?MEIO_PAGAMENTO;-1;true",
                    "6 ?TIPO_RELATORIO;A;true", "7 ?TIPO_EXPORTACAO;0;true", "8 ?CODIGO_EXPORTADOR;-1;true",
                    "9 ?CONCIL_VENDAS;-1;true", "10 ?CONCIL_FINANC;-1;true", "11 ?CONCIL_BANCO;-1;true",
                    "19 ?TIPO_PLANO;-1;true", "12 @NOME_ADMIN;;true", "13 @NOME_LOJA;;true", "14 @NOME_PRODUTO;;true",
                    "15 @NOME_CONCIL_VENDAS;;true", "16 @NOME_CONCIL_FINANC;;true", "17 @NOME_CONCIL_BANCO;;true",
                    "18 @NOME_EXPORT;;true", "20 @DESCTIPOPLANO;;true", "21 @USUARIO;Admin;true", "maximized", "connect",
                    "run"});
    tudo(3, 3, "DL");
    // The second option turns TIPO_RELATORIO from "A" to "S", and the file name must remain the
    // same.
    marcar("optTipoRelatorio3(1)");
    conferir(4613, {"reset", "title Relatório de Identificação das diferenças de pagamentos", "file REL_CR_DIF_PAGAMENTOS",
                    "0 ?LOJA;101;true", "1 ?DATA_INICIAL;05/03/2024;true", "2 ?DATA_FINAL;31/03/2024 ;true",
                    "3 ?ADMINISTRADORA;01;true", "4 ?STATUS_EXPORTACAO;1;true", "5 ?MEIO_PAGAMENTO;CC;true",
                    "6 ?TIPO_RELATORIO;S;true", "7 ?TIPO_EXPORTACAO;1;true", "8 ?CODIGO_EXPORTADOR;1;true",
                    "9 ?CONCIL_VENDAS;DL;true", "10 ?CONCIL_FINANC;DL;true", "11 ?CONCIL_BANCO;DL;true",
                    "19 ?TIPO_PLANO;03;true", "12 @NOME_ADMIN;ALFA CARD;true", "13 @NOME_LOJA;LOJA CENTRO;true",
                    "14 @NOME_PRODUTO;CREDITO;true", "15 @NOME_CONCIL_VENDAS;Deletado;true",
                    "16 @NOME_CONCIL_FINANC;Deletado;true", "17 @NOME_CONCIL_BANCO;Deletado;true",
                    "18 @NOME_EXPORT;CONTABIL_NE;true", "20 @DESCTIPOPLANO;PAR.LOJA;true", "21 @USUARIO;Admin;true",
                    "maximized", "connect", "run"});
}

// The three views of the reconciliations performed on one panel: 4616 with nothing chosen;
// the product and the export flag at swapped positions in 4617 and 4618; 4617 alone sending
// "0" and "-1" for the export status and exporter while the filter is off; the synthetic
// template unless "Analitico" is chosen.
TEST_F(Movimento, ReconciliationsPerformedGolden) {
    escolherRelatorio(4616);
    marcar("chkPeriodo6", false);
    // The export status is sent before the product although its position is the higher one (5,
    // then 4). Both the order of the calls and the numbers are part of what is compared.
    const QStringList nada{
        "reset", "title Relatório de Conciliações Efetuadas Visão Lojas", "file REL_CR_CONCIL_EFETUADAS_ANALITICO_LOJ",
        "0 ?LOJA;-1;true", "1 ?DATA_INICIAL;01/01/1900;true", "2 ?DATA_FINAL;12/12/2080 ;true",
        "3 ?ADMINISTRADORA;-1;true", "5 ?STATUS_EXPORTACAO;0;true", "4 ?MEIO_PAGAMENTO;-1;true",
        "6 ?TIPO_EXPORTACAO;0;true", "7 ?CODIGO_EXPORTADOR;-1;true", "8 ?CONCIL_VENDAS;-1;true",
        "9 ?CONCIL_FINANC;-1;true", "10 ?CONCIL_BANCO;-1;true", "18 ?TIPO_PLANO;-1;true", "11 @NOME_ADMIN;;true",
        "12 @NOME_LOJA;;true", "13 @NOME_PRODUTO;;true", "14 @NOME_CONCIL_VENDAS;;true", "15 @NOME_CONCIL_FINANC;;true",
        "16 @NOME_CONCIL_BANCO;;true", "17 @NOME_EXPORT;;true", "19 @DESCTIPOPLANO;;true", "20 @USUARIO;Admin;true",
        "maximized", "connect", "run"};
    conferir(4616, nada);

    // The report is not chosen again after 4616: the three codes read panel 6, so the choices made
    // here serve all the checks down to the end of the test.
    tudo(6, 5, "CM");
    conferir(4617, {"reset", "title Relatório de Conciliações Efetuadas Visão Administradoras",
                    "file REL_CR_CONCIL_EFETUADAS_ANALITICO_ADM", "0 ?LOJA;101;true", "1 ?DATA_INICIAL;05/03/2024;true",
                    "2 ?DATA_FINAL;31/03/2024 ;true", "3 ?ADMINISTRADORA;01;true", "4 ?STATUS_EXPORTACAO;1;true",
                    "5 ?MEIO_PAGAMENTO;CC;true", "6 ?TIPO_EXPORTACAO;1;true", "7 ?CODIGO_EXPORTADOR;1;true",
                    "8 ?CONCIL_VENDAS;CM;true", "9 ?CONCIL_FINANC;DL;true", "10 ?CONCIL_BANCO;CM;true",
                    "18 ?TIPO_PLANO;03;true", "11 @NOME_ADMIN;ALFA CARD;true", "12 @NOME_LOJA;LOJA CENTRO;true",
                    "13 @NOME_PRODUTO;CREDITO;true", "14 @NOME_CONCIL_VENDAS;Conciliado Manual;true",
                    "15 @NOME_CONCIL_FINANC;Deletado;true", "16 @NOME_CONCIL_BANCO;Conciliado Manual;true",
                    "17 @NOME_EXPORT;CONTABIL_NE;true", "19 @DESCTIPOPLANO;PAR.LOJA;true", "20 @USUARIO;Admin;true",
                    "maximized", "connect", "run"});
    // As in 4612, the option and the exporter remain chosen under the cleared box, which is what
    // lets 4617 be told apart from the other two.
    marcar("chkFiltroExportacao6", false);
    marcar("optTipoRelatorio6(1)");
    // The fields produto and flag are positions, while status and exportador are values. The one
    // called status is compared with TIPO_EXPORTACAO at position 6, not with STATUS_EXPORTACAO.
    struct Caso { qint32 codigo; QString modelo, produto, flag, status, exportador; };
    for (const Caso& k : {Caso{4616, "SINTETICO_LOJ", "4", "5", "1", "1"}, Caso{4617, "SINTETICO_ADM", "5", "4", "0", "-1"},
                          Caso{4618, "SINTETICO_MOTIVO", "5", "4", "1", "1"}}) {
        SCOPED_TRACE(k.codigo);
        const QStringList t = textos(k.codigo, 2);
        // The 27 texts are reset, title and file, the parameters 0 to 20, and the three closing
        // calls: 3 + 21 + 3. An additional parameter in this kind would make 28. The assertion
        // also guards the access to t[2] below.
        ASSERT_EQ(t.size(), 27);
        EXPECT_EQ(t[2], "file REL_CR_CONCIL_EFETUADAS_" + k.modelo + "_PG.rpt");
        EXPECT_TRUE(t.contains(k.produto + " MEIO_PAGAMENTO;CC;true")) << t.join('|').toStdString();
        // The flag is 0 in all three reports because the box is off; only its position changes, 5
        // in 4616 and 4 in the others.
        EXPECT_TRUE(t.contains(k.flag + " STATUS_EXPORTACAO;0;true"));
        EXPECT_TRUE(t.contains("6 TIPO_EXPORTACAO;" + k.status + ";true"));
        EXPECT_TRUE(t.contains("7 CODIGO_EXPORTADOR;" + k.exportador + ";true"));
        // The exporter's name is still printed in all three, even in 4617, where its code went as
        // "-1".
        EXPECT_TRUE(t.contains("17 @NOME_EXPORT;CONTABIL_NE;true"));
    }
    // Neither option chosen: the synthetic template.
    auto* analitico = c<QRadioButton>("optTipoRelatorio6(0)");
    // Qt does not uncheck the checked button of an auto-exclusive group, so the first option is
    // taken out of the exclusion to reach a state with both options off.
    analitico->setAutoExclusive(false);
    analitico->setChecked(false);
    c<QRadioButton>("optTipoRelatorio6(1)")->setChecked(false);
    EXPECT_TRUE(textos(4618, 1).contains("file REL_CR_CONCIL_EFETUADAS_SINTETICO_MOTIVO_ORA.rpt"));
    // Kind 1 takes one parameter more than kind 2: the cursor, sent as NULL at position 21, right
    // after the user at 20.
    EXPECT_TRUE(textos(4618, 1).contains("21 CR_CURSOR;NULL;true"));
    analitico->setChecked(true);
    EXPECT_TRUE(textos(4617, 0).contains("file REL_CR_CONCIL_EFETUADAS_ANALITICO_ADM_SQL.rpt"));
    // The export box has been off since before the loop, so the status is still 0 in the analytic
    // template too.
    EXPECT_TRUE(textos(4617, 0).contains("4 @STATUS_EXPORTACAO;0;true"));
}

// Each report printed for real with an administrator, a store and a period: the preview's
// total is that of a SELECT over the transactions with the same filters; one log row each.
TEST_F(Movimento, PrintsTheTransactionsOfTheirFilters) {
    struct Caso { qint32 codigo; int painel; qint32 log; QString condicao; };
    // The extra condition of 4613: the two values differ, with a missing one read as 0, or one of
    // the three statuses is DV or DL. A transaction with 100 from the administrator and nothing
    // from the store counts, since 100 <> 0.
    const QString dif = " AND (coalesce(csint_valor_admin, 0) <> coalesce(csint_valor_loja, 0) OR "
                        "btrim(csint_conc_admin_mov_vendas) IN ('DV', 'DL') OR btrim(csint_conc_admin_mov_financ) IN ('DV', 'DL') "
                        "OR btrim(csint_conc_admin_mov_banco) IN ('DV', 'DL'))";
    for (const Caso& k : {Caso{4612, 2, 602023, ""}, Caso{4613, 3, 602024, dif}, Caso{4616, 6, 602027, ""},
                          Caso{4617, 6, 602028, ""}, Caso{4618, 6, 602029, ""}}) {
        SCOPED_TRACE(k.codigo);
        escolherRelatorio(k.codigo);
        const QString n = QString::number(k.painel);
        lista("dcAdmin" + n, "02");
        lista("dcLoja" + n, "102");
        periodo(k.painel, QDate(2024, 2, 1), QDate(2024, 2, 29));
        // The period given to the window includes its last day, 29 February. The SELECT stops
        // before 1 March instead, which covers the same days even if the column carries a time.
        // The condition starts with " AND", so it can be appended as it is, and is empty for the
        // other reports.
        const QString filtro = "FROM cnc_concil_transacao WHERE adm_codigo_admin = '02' AND loj_numero_loja = 102 "
                               "AND conc_data_transacao >= '2024-02-01' AND conc_data_transacao < '2024-03-01'" + k.condicao;
        // The total of 4613 is the difference between administrator and store, so a transaction
        // with only a store value of 80 adds -80. In the other reports the first value present
        // among administrator, store and TEF counts, and the same transaction adds 80.
        imprimirEConferir(k.log, "SELECT count(*) " + filtro,
                          k.codigo == 4613
                              ? dinheiro("SELECT sum(coalesce(csint_valor_admin, 0) - coalesce(csint_valor_loja, 0)) " + filtro)
                              : dinheiro("SELECT sum(coalesce(csint_valor_admin, csint_valor_loja, csint_valor_tef, 0)) " + filtro));
    }
}

// Without "Quebra Por Data" the stratification is one line per administrator, product and the
// three statuses for the whole period, never one per day; broken by date it has a line per day
// besides. The quantities add up to the transactions either way.
TEST_F(Movimento, StratificationWithoutDateIsOneLinePerCombination) {
    const QString junho = " FROM cnc_concil_transacao WHERE conc_data_transacao >= '2024-06-01' AND "
                          "conc_data_transacao < '2024-07-01'";
    // The five columns are counted as one row. The coalesce over btrim makes a null status and a
    // blank one the same combination.
    const int combinacoes = valor("SELECT count(DISTINCT (adm_codigo_admin, prod_codigo, "
                                  "coalesce(btrim(csint_conc_admin_mov_vendas), ''), coalesce(btrim(csint_conc_admin_mov_financ), ''), "
                                  "coalesce(btrim(csint_conc_admin_mov_banco), '')))" + junho).toInt();
    const int transacoes = valor("SELECT count(*)" + junho).toInt();
    // If each combination had a single transaction, one line per combination and one line per
    // transaction would look the same, and the test would prove nothing.
    ASSERT_GT(transacoes, combinacoes);
    escolherRelatorio(4612);
    periodo(2, QDate(2024, 6, 1), QDate(2024, 6, 30));
    for (bool porData : {false, true}) {
        SCOPED_TRACE(porData);
        marcar("chkQuebraEstratificacao", porData);
        // The previous pass left its document here; without clearing, the second pass would find
        // two.
        documentos.clear();
        click(*f, "cmdImprime");
        ASSERT_EQ(documentos.size(), 1) << s->texts().join('|').toStdString();
        QStringList detalhes;
        int soma = 0;
        for (const QString& l : texto().split('\n'))
            if (l.count('\t') == 5 && !l.startsWith("Produto\t")) {
                // A detail line has exactly five tabs, that is six columns, and is not the heading
                // that begins with "Produto". The fifth column is the quantity, read in the
                // Brazilian format, where "1.234" is 1234.
                detalhes << l;
                soma += QLocale(QLocale::Portuguese, QLocale::Brazil).toInt(l.section('\t', 4, 4));
            }
        EXPECT_EQ(soma, transacoes);
        if (porData) {
            // Strictly more lines, so at least one combination in June must have transactions on
            // more than one day.
            EXPECT_GT(detalhes.size(), combinacoes);
        } else {
            EXPECT_EQ(detalhes.size(), combinacoes) << texto().toStdString();
        }
    }
}

}  // namespace
