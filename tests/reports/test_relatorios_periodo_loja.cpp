// The anticipations (4614), the administrators' debits and credits (4615), the payment means
// (4637) and the PBM synthetic transactions (4638): golden engine texts for the three database
// kinds and the real run on the stand-in.
#include "reports/RelatorioParametros.h"

namespace {

// Nothing is added to the shared fixture; the separate type only gives these tests their own suite
// name.
class PeriodoLoja : public RelatorioParametros {};

// 4614's sparse positions, its report type as a letter and its one template; 4615's packed
// positions, its end date "01/01/1900" and its template chosen by the report type.
TEST_F(PeriodoLoja, AnticipationsAndDebitsCreditsGolden) {
    escolherRelatorio(4614);
    marcar("chkPeriodo4", false);
    // Positions 4, 5 and 7 to 11 are skipped, and the labels begin at 12. The numbers must be kept
    // as they are and not closed up.
    conferir(4614, {"reset", "title Relatório de Antecipações de Crédito Efetuadas", "file REL_CR_ANTECIPACOES",
                    "0 ?LOJA;-1;true", "1 ?DATA_INICIAL;01/01/1900;true", "2 ?DATA_FINAL;12/12/2080 ;true",
                    "3 ?ADMINISTRADORA;-1;true", "6 ?TIPO_RELATORIO;A;true", "12 @NOME_ADMIN;;true",
                    "13 @NOME_LOJA;;true", "14 @USUARIO;Admin;true", "maximized", "connect", "run"});
    lista("dcAdmin4", "01");
    lista("dcLoja4", "105");
    periodo(4, QDate(2024, 5, 1), QDate(2024, 6, 30));
    // As in 4613, the option changes only the letter at position 6, from "A" to "S"; the file name
    // stays.
    marcar("optTipoRelatorio4(1)");
    conferir(4614, {"reset", "title Relatório de Antecipações de Crédito Efetuadas", "file REL_CR_ANTECIPACOES",
                    "0 ?LOJA;105;true", "1 ?DATA_INICIAL;01/05/2024;true", "2 ?DATA_FINAL;30/06/2024 ;true",
                    "3 ?ADMINISTRADORA;01;true", "6 ?TIPO_RELATORIO;S;true", "12 @NOME_ADMIN;ALFA CARD;true",
                    "13 @NOME_LOJA;LOJA VIRTUAL;true", "14 @USUARIO;Admin;true", "maximized", "connect", "run"});

    escolherRelatorio(4615);
    marcar("chkPeriodo5", false);
    // The product comes before the dates here, so these stand at 3 and 4. With the period unticked
    // the final date is 01/01/1900, the same as the initial one, and not the 12/12/2080 of 4614.
    conferir(4615, {"reset", "title Relatório de Débito / Crédito Enviados pela Administradora",
                    "file REL_CR_CRED_DEB_ADMIN_ANALITICO", "0 ?LOJA;-1;true", "1 ?ADMINISTRADORA;-1;true",
                    "2 ?MEIO_PAGAMENTO;-1;true", "3 ?DATA_INICIAL;01/01/1900;true", "4 ?DATA_FINAL;01/01/1900 ;true",
                    "5 @NOME_ADMIN;;true", "6 @NOME_LOJA;;true", "7 @NOME_PRODUTO;;true", "8 @USUARIO;Admin;true",
                    "maximized", "connect", "run"});
    lista("dcAdmin5", "03");
    lista("dcLoja5", "103");
    lista("dcProduto5", "CE");
    periodo(5, QDate(2024, 1, 1), QDate(2024, 6, 30));
    // This report has no TIPO_RELATORIO parameter: the option shows only in the file name, which
    // goes from ANALITICO to SINTETICO.
    marcar("optTipoRelatorio5(1)");
    conferir(4615, {"reset", "title Relatório de Débito / Crédito Enviados pela Administradora",
                    "file REL_CR_CRED_DEB_ADMIN_SINTETICO", "0 ?LOJA;103;true", "1 ?ADMINISTRADORA;03;true",
                    "2 ?MEIO_PAGAMENTO;CE;true", "3 ?DATA_INICIAL;01/01/2024;true", "4 ?DATA_FINAL;30/06/2024 ;true",
                    "5 @NOME_ADMIN;GAMA DEBITO;true", "6 @NOME_LOJA;LOJA CURITIBA;true", "7 @NOME_PRODUTO;DEBITO;true",
                    "8 @USUARIO;Admin;true", "maximized", "connect", "run"});
    // Neither option: the synthetic template.
    auto* analitico = c<QRadioButton>("optTipoRelatorio5(0)");
    // Without leaving the exclusion first, Qt would keep one option of the group checked, and the
    // case with neither could not be reached.
    analitico->setAutoExclusive(false);
    c<QRadioButton>("optTipoRelatorio5(1)")->setChecked(false);
    analitico->setChecked(false);
    // Index 2 is the file, after the reset and the title, and kind 2 gives the _PG suffix.
    EXPECT_EQ(textos(4615, 2)[2], "file REL_CR_CRED_DEB_ADMIN_SINTETICO_PG.rpt");
}

// 4637 and 4638 read the panel of 4611 the same way: the same parameter texts, their own
// title and template; both dates "01/01/1900" unticked; the plan type unread.
TEST_F(PeriodoLoja, PaymentMeansAndPbmGolden) {
    escolherRelatorio(4637);
    marcar("chkPeriodo1", false);
    // A plan type is chosen on purpose: if either report read the list, a text for it would appear
    // among the parameters, and the lists below have none.
    lista("cboTipoPlano(1)", "3");
    const QStringList parametros{
        "0 ?LOJA;-1;true", "1 ?DATA_INICIAL;01/01/1900;true", "2 ?DATA_FINAL;01/01/1900 ;true",
        "3 ?ADMINISTRADORA;-1;true", "4 ?PRODUTO;-1;true", "5 ?CONCIL_VENDAS;-1;true",
        "6 ?POR_DATA_TRANSACAO;1;true", "7 @NOME_ADMIN;;true", "8 @NOME_LOJA;;true", "9 @NOME_PRODUTO;;true",
        "10 @NOME_CONCIL_VENDAS;;true", "11 @USUARIO;Admin;true"};
    const QStringList fim{"maximized", "connect", "run"};
    conferir(4637, QStringList{"reset", "title Relatório de Meios de Pagamento - PBM", "file REL_CR_MEIOS_PAGAMENTO"} +
                       parametros + fim);
    // The window still has 4637 chosen. The code passed here selects the report to compare, and
    // the panel is read as it was left.
    conferir(4638, QStringList{"reset", "title Relatório Sintético de Transações - PBM", "file REL_CR_SINTETICO_TRANS_PBM"} +
                       parametros + fim);

    lista("dcAdmin1", "06");
    lista("dcLoja1", "201");
    lista("dcProduto1", "PB");
    // The two blanks are the code of the pending status: the parameter goes empty while the label
    // reads "Não Conciliado". No choice at all would give "-1" and an empty label.
    lista("dcConcMV1", "  ");
    periodo(1, QDate(2024, 4, 1), QDate(2024, 4, 30));
    marcar("OptRelSinteticoPorDataContab");
    const QStringList escolhidos{
        "0 ?LOJA;201;true", "1 ?DATA_INICIAL;01/04/2024;true", "2 ?DATA_FINAL;30/04/2024 ;true",
        "3 ?ADMINISTRADORA;06;true", "4 ?PRODUTO;PB;true", "5 ?CONCIL_VENDAS;;true",
        "6 ?POR_DATA_TRANSACAO;0;true", "7 @NOME_ADMIN;OMEGA PBM;true", "8 @NOME_LOJA;LOJA RECIFE;true",
        "9 @NOME_PRODUTO;PBM;true", "10 @NOME_CONCIL_VENDAS;Não Conciliado;true", "11 @USUARIO;Admin;true"};
    conferir(4637, QStringList{"reset", "title Relatório de Meios de Pagamento - PBM", "file REL_CR_MEIOS_PAGAMENTO"} +
                       escolhidos + fim);
    conferir(4638, QStringList{"reset", "title Relatório Sintético de Transações - PBM", "file REL_CR_SINTETICO_TRANS_PBM"} +
                       escolhidos + fim);
}

// Printed for real with an administrator, a store and a period: the preview's quantity and
// total are those of a SELECT over the core tables with the same filters; one log row each
// (4638 under the code it shares with the synthetic report by period).
TEST_F(PeriodoLoja, PrintsTheRowsOfTheirFilters) {
    struct Caso { qint32 codigo; int painel; QString admin, loja; QDate de, ate; qint32 log; QString qtd, soma; };
    // The date compared is the real payment date or, where it is null, the expected one. BETWEEN
    // includes both ends, as the period on the panel does.
    const QString ant = "FROM cnc_concil_transacao WHERE conc_pago_antecipado_admin <> 0 AND adm_codigo_admin = '01' "
                        "AND loj_numero_loja = 105 AND coalesce(csint_data_pag_real, csint_data_prev_pag) BETWEEN "
                        "'2024-05-01' AND '2024-06-30'";
    // The debits and credits come from the adjustments table, not from the transactions, and have
    // their own date and value columns.
    const QString aj = "FROM cnc_ajustes WHERE adm_codigo_admin = '01' AND loj_numero_loja = 101 AND aj_data_ajuste "
                       "BETWEEN '2024-01-01' AND '2024-06-30'";
    // The left join gives one row per matching modality: a transaction with three of them counts
    // three times, and one without any still counts once.
    const QString pbm = "FROM cnc_concil_transacao c LEFT JOIN cnc_concil_modalidade m USING (conc_nsu_admin, "
                        "adm_codigo_admin, conc_data_transacao) WHERE c.adm_codigo_admin = '06' AND c.loj_numero_loja = "
                        "201 AND c.conc_data_transacao >= '2024-04-01' AND c.conc_data_transacao < '2024-05-01'";
    // The modality's value comes first. When the join finds none it is null, and the transaction's
    // own values are tried in order: administrator, store, TEF, then 0.
    const QString valorPbm = "coalesce(m.cmod_valor_loja, c.csint_valor_admin, c.csint_valor_loja, c.csint_valor_tef, 0)";
    // The two PBM reports have the same filters and the same queries, so their rows differ only in
    // the report and log codes.
    const Caso casos[] = {
        {4614, 4, "01", "105", {2024, 5, 1}, {2024, 6, 30}, 602025, "SELECT count(*) " + ant,
         "SELECT sum(coalesce(csint_valor_admin, csint_valor_loja, csint_valor_tef, 0)) " + ant},
        {4615, 5, "01", "101", {2024, 1, 1}, {2024, 6, 30}, 602026, "SELECT count(*) " + aj, "SELECT sum(aj_valor_ajuste) " + aj},
        {4637, 1, "06", "201", {2024, 4, 1}, {2024, 4, 30}, 602048, "SELECT count(*) " + pbm, "SELECT sum(" + valorPbm + ") " + pbm},
        {4638, 1, "06", "201", {2024, 4, 1}, {2024, 4, 30}, 602049, "SELECT count(*) " + pbm, "SELECT sum(" + valorPbm + ") " + pbm},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.codigo);
        escolherRelatorio(k.codigo);
        const QString n = QString::number(k.painel);
        lista("dcAdmin" + n, k.admin);
        lista("dcLoja" + n, k.loja);
        periodo(k.painel, k.de, k.ate);
        // The quantity is passed as the text of a query, while the sum goes through dinheiro
        // first.
        imprimirEConferir(k.log, k.qtd, dinheiro(k.soma));
    }
}

}  // namespace
