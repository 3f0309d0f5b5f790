// The pending reconciliations (4619), the movement evolution (4620 to 4622), the manual
// reconciliations by justification (4632), the open aging (4627), the payment delay (4628)
// and the administrator balance (4634): golden engine texts for the three database kinds,
// the period checks of the evolution reports, and the real run on the stand-in.
#include "reports/RelatorioParametros.h"
#include <QLineEdit>

namespace {

class Gerenciais : public RelatorioParametros {
protected:
    void TearDown() override {
        Clock::pin(QDateTime(QDate(2024, 6, 30), QTime(10, 0)));
        RelatorioParametros::TearDown();
    }
};

// 4619 with nothing chosen, then with only one of its periods ticked each way: the frame
// "Período de Movimento" (chkPeriodo92) gives the payment dates, "Período de Pagamento"
// (chkPeriodo9) the due dates.
TEST_F(Gerenciais, PendingReconciliationsGolden) {
    escolherRelatorio(4619);
    marcar("chkPeriodo9", false);
    marcar("chkPeriodo92", false);
    const QStringList cabeca{"reset", "title Relatório de Pendências de Conciliação", "file REL_CR_CONCIL_PENDENTES"};
    const QStringList fim{"maximized", "connect", "run"};
    conferir(4619, cabeca + QStringList{"0 ?LOJA;-1;true", "1 ?ADMINISTRADORA;-1;true", "2 ?MEIO_PAGAMENTO;-1;true",
                                        "3 ?DATA_INICIAL_PAGTO;01/01/1900;true", "4 ?DATA_FINAL_PAGTO;12/12/2080 ;true",
                                        "5 ?DATA_INICIAL_VENC;01/01/1900;true", "6 ?DATA_FINAL_VENC;12/12/2080 ;true",
                                        "7 ?TIPO_RELATORIO;A;true", "8 @NOME_ADMIN;;true", "9 @NOME_LOJA;;true",
                                        "10 @NOME_PRODUTO;;true", "11 ?TIPO_PLANO;-1;true", "12 @DESCTIPOPLANO;;true",
                                        "13 @USUARIO;Admin;true"} + fim);
    periodo(9, QDate(2024, 5, 1), QDate(2024, 5, 31));
    marcar("optTipoRelatorio9(1)");
    QStringList t = textos(4619, 2);
    EXPECT_EQ(t.mid(6, 5), (QStringList{"3 DATA_INICIAL_PAGTO;01/01/1900;true", "4 DATA_FINAL_PAGTO;12/12/2080 ;true",
                                        "5 DATA_INICIAL_VENC;01/05/2024;true", "6 DATA_FINAL_VENC;31/05/2024 ;true",
                                        "7 TIPO_RELATORIO;S;true"}));
    marcar("chkPeriodo9", false);
    periodo(0, QDate(2024, 6, 1), QDate(2024, 6, 15), "dtpDataInic91", "dtpDataFim92", "chkPeriodo92");
    t = textos(4619, 2);
    EXPECT_EQ(t.mid(6, 4), (QStringList{"3 DATA_INICIAL_PAGTO;01/06/2024;true", "4 DATA_FINAL_PAGTO;15/06/2024 ;true",
                                        "5 DATA_INICIAL_VENC;01/01/1900;true", "6 DATA_FINAL_VENC;12/12/2080 ;true"}));
}

// The three evolution reports with nothing chosen ("Quantidade" chosen by choosing the report):
// their own positions, 4620's gap from 19 to 28, ADM_PROD in 4621 alone, the cursor at 33, 24
// and 23; then "Volume de Tarifa" and 4621's grouping by the two differently named buttons.
TEST_F(Gerenciais, EvolutionGolden) {
    escolherRelatorio(4620);
    marcar("chkPeriodo10", false);
    conferir(4620, {"reset", "title Relatório de Evolução de Movimentações por Loja", "file REL_CR_EVOLUCAO_MOVTO_ANALITICO",
                    "0 ?LOJA;-1;true", "1 ?ADMINISTRADORA;-1;true", "2 ?MEIO_PAGAMENTO;-1;true",
                    "3 ?DATA_INICIAL;01/01/1900;true", "4 ?DATA_FINAL;12/12/2080 ;true", "5 ?STATUS_EXPORTACAO;0;true",
                    "6 ?TIPO_DADOS;0;true", "7 ?TIPO_EXPORTACAO;0;true", "8 ?CODIGO_EXPORTADOR;-1;true",
                    "9 ?CONCIL_VENDAS;-1;true", "10 ?CONCIL_FINANC;-1;true", "11 ?CONCIL_BANCO;-1;true",
                    "30 ?TIPO_PLANO;-1;true", "12 @NOME_ADMIN;;true", "13 @NOME_LOJA;;true", "14 @NOME_PRODUTO;;true",
                    "15 @NOME_CONCIL_VENDAS;;true", "16 @NOME_CONCIL_FINANC;;true", "17 @NOME_CONCIL_BANCO;;true",
                    "18 @NOME_EXPORT;;true", "29 @TIPO_VISUALIZACAO;Quantidade;true", "31 @DESCTIPOPLANO;;true",
                    "32 @USUARIO;Admin;true", "maximized", "connect", "run"});
    escolherRelatorio(4621);
    conferir(4621, {"reset", "title Relatórios de Evolução Movimentações por Administradora ou Produto",
                    "file REL_CR_EVOLUCAO_MOVTO_ADM_PROD_ANALITICO", "0 ?LOJA;-1;true", "1 ?ADMINISTRADORA;-1;true",
                    "2 ?MEIO_PAGAMENTO;-1;true", "3 ?DATA_INICIAL;01/01/1900;true", "4 ?DATA_FINAL;12/12/2080 ;true",
                    "5 ?STATUS_EXPORTACAO;0;true", "6 ?TIPO_DADOS;0;true", "7 ?ADM_PROD;A;true", "8 ?TIPO_EXPORTACAO;0;true",
                    "9 ?CODIGO_EXPORTADOR;-1;true", "10 ?CONCIL_VENDAS;-1;true", "11 ?CONCIL_FINANC;-1;true",
                    "12 ?CONCIL_BANCO;-1;true", "21 ?TIPO_PLANO;-1;true", "13 @NOME_ADMIN;;true", "14 @NOME_LOJA;;true",
                    "15 @NOME_PRODUTO;;true", "16 @NOME_CONCIL_VENDAS;;true", "17 @NOME_CONCIL_FINANC;;true",
                    "18 @NOME_CONCIL_BANCO;;true", "19 @NOME_EXPORT;;true", "20 @TIPO_VISUALIZACAO;Quantidade;true",
                    "22 @DESCTIPOPLANO;;true", "23 @USUARIO;Admin;true", "maximized", "connect", "run"});
    escolherRelatorio(4622);
    const QStringList t4622 = textos(4622, 1);
    EXPECT_EQ(t4622[2], "file REL_CR_EVOLUCAO_MOVTO_CONCILIADO_ANALITICO_ORA.rpt");
    EXPECT_EQ(t4622.size(), 30);
    EXPECT_EQ(t4622[t4622.size() - 4], "23 CR_CURSOR;NULL;true");
    EXPECT_TRUE(t4622.contains("20 TIPO_PLANO;-1;true"));
    EXPECT_TRUE(t4622.contains("19 @TIPO_VISUALIZACAO;Quantidade;true"));
    EXPECT_FALSE(t4622.join('|').contains("ADM_PROD"));

    c<QComboBox>("cmbVisualizar")->setCurrentIndex(4);
    marcar("optTipoRelatorio10(1)");
    const QStringList v = textos(4620, 1);
    EXPECT_EQ(v[2], "file REL_CR_EVOLUCAO_MOVTO_SINTETICO_ORA.rpt");
    EXPECT_TRUE(v.contains("6 TIPO_DADOS;4;true"));
    EXPECT_TRUE(v.contains("29 @TIPO_VISUALIZACAO;Volume de Tarifa;true"));
    EXPECT_EQ(v[v.size() - 4], "33 CR_CURSOR;NULL;true");

    escolherRelatorio(4621);   // chooses "Quantidade" again
    struct Caso { bool adm, meio; QString valor; };
    for (const Caso& k : {Caso{true, false, "A"}, Caso{false, true, "P"}, Caso{false, false, "P"}}) {
        c<QRadioButton>("optAdmProd10(0)")->setAutoExclusive(false);
        c<QRadioButton>("optAdmProd(1)")->setAutoExclusive(false);
        marcar("optAdmProd10(0)", k.adm);
        marcar("optAdmProd(1)", k.meio);
        EXPECT_TRUE(textos(4621, 0).contains("7 @ADM_PROD;" + k.valor + ";true")) << k.valor.toStdString();
    }
}

// The period checks of the evolution reports, before the engine is touched: the order
// message first, then the one-year message; only while the period is ticked. A refusal
// leaves the engine untouched and writes no log row.
TEST_F(Gerenciais, EvolutionPeriodChecks) {
    escolherRelatorio(4621);
    struct Caso { bool marcado; QDate de, ate; QString mensagem; };
    const QString ordem = "A data final deve ser maior ou igual que a data inicial!";
    const QString ano = "O período selecionada deve compreender um único ano!";
    const Caso casos[] = {
        {true, {2010, 1, 1}, {2010, 12, 31}, ""},
        {true, {2010, 12, 31}, {2011, 1, 1}, ano},
        {true, {2011, 5, 10}, {2010, 2, 3}, ordem},
        {true, {2024, 3, 3}, {2024, 3, 3}, ""},
        {false, {2011, 5, 10}, {2010, 2, 3}, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.de.toString().toStdString() + " " + k.ate.toString().toStdString());
        periodo(10, k.de, k.ate);
        marcar("chkPeriodo10", k.marcado);
        const int antes = s->messages().size();
        documentos.clear();
        ops->clear();
        click(*f, "cmdImprime");
        if (k.mensagem.isEmpty()) {
            EXPECT_EQ(s->messages().size(), antes);
            EXPECT_EQ(documentos.size(), 1);
        } else {
            ASSERT_EQ(s->messages().size(), antes + 1);
            EXPECT_EQ(s->last().text, k.mensagem);
            EXPECT_EQ(s->last().icon, ui::vbExclamation);
            EXPECT_EQ(s->last().title, "Período inválido");
            EXPECT_TRUE(ops->isEmpty());
        }
    }
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_log_atividade WHERE cod_opcao_menu = 602032"), "3");
}

// 4632 printed on 15/06/2012 and on 29/02/2012 (the client's clock): the movement end ten years
// on, the payment period both "01/01/1900", the "sistema" formula between the template and the
// parameters, the dimension's code.
TEST_F(Gerenciais, JustificationGolden) {
    escolherRelatorio(4632);
    marcar("chkPeriodo16", false);
    marcar("chkPeriodo18", false);
    marcar("chkAjustes16", false);
    c<QComboBox>("cboTipoConciliacao")->setCurrentIndex(-1);
    Clock::pin(QDateTime(QDate(2012, 6, 15), QTime(10, 0)));
    const QString sistema = "formula[0] sistema = '" + ui::appTitle().toUpper() + "'";
    conferir(4632, {"reset", "title Relatório de Conciliações Manuais por Justificativa", "file REL_CR_CONCIL_POR_JUSTIFICATIVA",
                    sistema, "0 ?Data_Inicial;01/01/1900;true", "1 ?Data_Final;15/06/2022 ;true", "2 ?Loja;-1;true",
                    "3 ?Administradora;-1;true", "4 ?Justificativa;-1;true", "5 ?Tipo_Registro;0;true",
                    "6 @NOME_ADMIN;;true", "7 @NOME_LOJA;;true", "8 @NOME_JUST;;true", "9 ?Data_Inicial_Pag;01/01/1900;true",
                    "10 ?Data_Final_Pag;01/01/1900 ;true", "11 ?Tipo_Conciliacao;-1;true", "12 @NOME_TIPO_CONCIL;;true",
                    "13 @USUARIO;Admin;true", "maximized", "connect", "run"});
    Clock::pin(QDateTime(QDate(2012, 2, 29), QTime(10, 0)));
    EXPECT_TRUE(textos(4632, 0).contains("1 @Data_Final;28/02/2022 ;true"));
    c<QComboBox>("cboTipoConciliacao")->setCurrentIndex(4);
    marcar("chkAjustes16");
    const QStringList t = textos(4632, 2);
    EXPECT_TRUE(t.contains("11 Tipo_Conciliacao;LT;true"));
    EXPECT_TRUE(t.contains("12 @NOME_TIPO_CONCIL;Loja com TEF;true"));
    EXPECT_TRUE(t.contains("5 Tipo_Registro;1;true"));
}

// 4627: base 10/06/2024 with 12 levels of 30 days each way; an empty days box becomes "1"; a
// levels text that is no number fails through the general box before the engine is reset.
TEST_F(Gerenciais, AgingGolden) {
    escolherRelatorio(4627);
    c<QDateEdit>("dtpDataBase14")->setDate(QDate(2024, 6, 10));
    marcar("chkAjusteAging");
    const auto golden = [](const QString& fim, const QString& dias, const QString& tipo) {
        return QStringList{"reset", "title Relatório de Aging em Aberto com Data Pré-fixada", "file REL_CR_AGING_EM_ABERTO",
                           "0 ?LOJA;-1;true", "1 ?DATA_BASE;10/06/2024;true", "2 ?DATA_FINAL;" + fim + ";true",
                           "3 ?ADMINISTRADORA;-1;true", "4 ?INCLUI_AJUSTES;1;true", "5 ?PRODUTO;-1;true",
                           "6 ?DIAS_RANGE;" + dias + ";true", "7 ?TIPO_AGING;" + tipo + ";true", "8 @NOME_ADMIN;;true",
                           "9 @NOME_LOJA;;true", "10 @NOME_PRODUTO;;true", "11 @VALOR_TOTAL;1.00;true",
                           "12 @USUARIO;Admin;true", "maximized", "connect", "run"};
    };
    conferir(4627, golden("05/06/2025", "030", "0"));
    marcar("optTipoAging(1)");
    conferir(4627, golden("16/06/2023", "030", "1"));
    marcar("optTipoAging(0)");
    c<QLineEdit>("txtRangeDias")->clear();
    conferir(4627, golden("22/06/2024", "001", "0"));
    EXPECT_EQ(c<QLineEdit>("txtRangeDias")->text(), "1");

    c<QLineEdit>("txtQtdRange")->clear();
    ops->clear();
    click(*f, "cmdImprime");
    EXPECT_TRUE(ops->isEmpty());
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada.\r\rErro (13)"));
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_log_atividade WHERE cod_opcao_menu = 602038"), "0");
}

// 4628 with its title "do"; 4634 with the period 01/05–31/05/2024 and the cut-off 10/06/2024:
// the sales from the day after the period to the day before the cut-off, the end without a
// blank, the cut-off label in the workstation's short date.
TEST_F(Gerenciais, DelayAndBalanceGolden) {
    escolherRelatorio(4628);
    c<QDateEdit>("dtpDataBase15")->setDate(QDate(2024, 6, 30));
    conferir(4628, {"reset", "title Relatório de Atraso do Pagamento pela Administradora", "file REL_CR_ATRASO_PAGAMENTO_ADM",
                    "0 ?LOJA;-1;true", "1 ?DATA_BASE;30/06/2024;true", "2 ?ADMINISTRADORA;-1;true", "3 @NOME_ADMIN;;true",
                    "4 @NOME_LOJA;;true", "5 @USUARIO;Admin;true", "maximized", "connect", "run"});

    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    escolherRelatorio(4634);
    c<QDateEdit>("dtpDataInic18")->setDate(QDate(2024, 5, 1));
    c<QDateEdit>("dtpDataFim18")->setDate(QDate(2024, 5, 31));
    c<QDateEdit>("dtpCorte18")->setDate(QDate(2024, 6, 10));
    lista("dcAdmin18", "02");
    conferir(4634, {"reset", "title Relatório de Saldo da Administradora", "file REL_CR_SALDO_ADMIN", "0 ?LOJA;-1;true",
                    "1 ?DATA_INICIAL;01/05/2024;true", "2 ?DATA_FINAL;31/05/2024;true", "3 ?ADMINISTRADORA;02;true",
                    "4 ?DATA_INI_VENDAS;01/06/2024;true", "5 ?DATA_FIN_VENDAS;09/06/2024;true",
                    "6 @NOME_ADMIN;BETA CARD;true", "7 @NOME_LOJA;;true", "8 @DATA_CORTE;10/06/2024;true",
                    "9 @USUARIO;Admin;true", "maximized", "connect", "run"});
    // A short date without leading zeros reaches the cut-off label only.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    c<QDateEdit>("dtpCorte18")->setDate(QDate(2024, 6, 1));
    const QStringList t = textos(4634, 2);
    EXPECT_TRUE(t.contains("8 @DATA_CORTE;" + QLocale().toString(QDate(2024, 6, 1), QLocale::ShortFormat) + ";true"));
    EXPECT_TRUE(t.contains("8 @DATA_CORTE;6/1/24;true")) << t.join('|').toStdString();
    EXPECT_TRUE(t.contains("5 DATA_FIN_VENDAS;31/05/2024;true"));
    EXPECT_TRUE(t.contains("4 DATA_INI_VENDAS;01/06/2024;true"));
}

// Each report printed for real with filters chosen: the preview's count and total against a
// SELECT over the core tables with the same filters; one log row with the report's code.
TEST_F(Gerenciais, PrintsTheRowsOfTheirFilters) {
    struct Caso { qint32 codigo; std::function<void()> painel; qint32 log; QString qtd, soma; };
    const QString pend = "FROM cnc_concil_transacao WHERE adm_codigo_admin = '03' AND loj_numero_loja = 103 AND "
                         "csint_data_prev_pag BETWEEN '2024-05-01' AND '2024-05-31' AND (coalesce(btrim(csint_conc_admin_mov_vendas), '') = '' "
                         "OR coalesce(btrim(csint_conc_admin_mov_financ), '') = '' OR coalesce(btrim(csint_conc_admin_mov_banco), '') = '')";
    const QString evo = "FROM cnc_concil_transacao WHERE adm_codigo_admin = '01' AND loj_numero_loja = 102 AND "
                        "conc_data_transacao >= '2024-01-01' AND conc_data_transacao < '2024-07-01'";
    const QString atraso = "FROM cnc_previsao_recebimento WHERE adm_codigo_admin = '01' AND prec_data_pag < '2024-06-30' "
                           "AND (prec_data_pag_real IS NULL OR prec_data_pag_real > prec_data_pag)";
    const QString just = "FROM cnc_concil_manual m JOIN cnc_concil_manual_trans t USING (cman_id_conciliacao) JOIN "
                         "cnc_concil_transacao c USING (conc_nsu_admin, adm_codigo_admin, conc_data_transacao) WHERE "
                         "m.tcon_tipo_conciliacao = 'MV' AND c.adm_codigo_admin = '01'";
    const QString aging = "FROM cnc_previsao_recebimento WHERE adm_codigo_admin = '02' AND prec_data_pag > '2024-06-30' AND "
                          "prec_data_pag <= '2025-06-25' AND (prec_data_pag_real IS NULL OR prec_data_pag_real > '2024-06-30' OR "
                          "coalesce(btrim(prec_conc_admin_mov_financ), '') IN ('', 'DV'))";
    const QString saldo = "FROM cnc_concil_transacao WHERE adm_codigo_admin = '02' AND conc_data_transacao >= '2024-05-01' "
                          "AND conc_data_transacao < '2024-06-01'";
    const Caso casos[] = {
        {4619, [&] { lista("dcAdmin9", "03"); lista("dcLoja9", "103"); marcar("chkPeriodo92", false);
                     periodo(9, QDate(2024, 5, 1), QDate(2024, 5, 31)); }, 602030,
         "SELECT count(*) " + pend, "SELECT sum(coalesce(csint_valor_admin, csint_valor_loja, csint_valor_tef, 0)) " + pend},
        {4620, [&] { lista("dcAdmin10", "01"); lista("dcLoja10", "102"); periodo(10, QDate(2024, 1, 1), QDate(2024, 6, 30));
                     c<QComboBox>("cmbVisualizar")->setCurrentIndex(1); },
         602031, "SELECT count(*) " + evo, "SELECT sum(coalesce(csint_valor_admin, csint_valor_loja, csint_valor_tef, 0)) " + evo},
        {4632, [&] { lista("dcAdmin16", "01"); c<QComboBox>("cboTipoConciliacao")->setCurrentIndex(0);
                     marcar("chkPeriodo16", false); marcar("chkPeriodo18", false); }, 602040,
         "SELECT count(*) " + just, "SELECT sum(coalesce(c.csint_valor_admin, c.csint_valor_loja, c.csint_valor_tef, 0)) " + just},
        {4627, [&] { lista("dcAdmin14", "02"); marcar("chkAjusteAging", false); marcar("optTipoAging(0)");
                     c<QDateEdit>("dtpDataBase14")->setDate(QDate(2024, 6, 30)); }, 602038,
         "SELECT count(*) " + aging, "SELECT sum(coalesce(prec_valor_liquido, prec_valor_bruto)) " + aging},
        {4628, [&] { lista("dcAdmin15", "01"); c<QDateEdit>("dtpDataBase15")->setDate(QDate(2024, 6, 30)); }, 602039,
         "SELECT count(*) " + atraso, "SELECT sum(coalesce(prec_valor_liquido, prec_valor_bruto)) " + atraso},
        {4634, [&] { lista("dcAdmin18", "02"); c<QDateEdit>("dtpDataInic18")->setDate(QDate(2024, 5, 1));
                     c<QDateEdit>("dtpDataFim18")->setDate(QDate(2024, 5, 31)); c<QDateEdit>("dtpCorte18")->setDate(QDate(2024, 6, 10)); },
         602042, "SELECT count(*) " + saldo, "SELECT sum(coalesce(csint_valor_admin, csint_valor_loja, csint_valor_tef, 0)) " + saldo},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.codigo);
        escolherRelatorio(k.codigo);
        k.painel();
        imprimirEConferir(k.log, k.qtd, dinheiro(k.soma));
    }
}

// The aging report's header shows the days per level as the number the box holds, while the
// procedure still receives its three digits.
TEST_F(Gerenciais, AgingCabecalhoComOsDias) {
    escolherRelatorio(4627);
    lista("dcAdmin14", "02");
    c<QDateEdit>("dtpDataBase14")->setDate(QDate(2024, 6, 30));
    for (const QString dias : {"30", "7"}) {
        c<QLineEdit>("txtRangeDias")->setText(dias);
        documentos.clear();
        ops->clear();
        click(*f, "cmdImprime");
        ASSERT_EQ(documentos.size(), 1) << s->texts().join('|').toStdString();
        EXPECT_TRUE(texto().contains("Dias por nível: " + dias + "     ")) << texto().left(400).toStdString();
        EXPECT_EQ(operacao("parameter", 6), "DIAS_RANGE;" + dias.rightJustified(3, '0') + ";true");
    }
}

// Viewed by "Quantidade" the evolution reports print the count alone: no "Valor" column
// repeating it as money, in the analytic and the synthetic layouts of the three reports.
TEST_F(Gerenciais, EvolutionByQuantityHasNoValueColumn) {
    const int qtd = valor("SELECT count(*) FROM cnc_concil_transacao WHERE adm_codigo_admin = '01' AND "
                          "conc_data_transacao >= '2024-01-01' AND conc_data_transacao < '2024-07-01'").toInt();
    for (qint32 codigo : {4620, 4621, 4622}) {
        for (const char* tipo : {"optTipoRelatorio10(0)", "optTipoRelatorio10(1)"}) {
            SCOPED_TRACE(std::to_string(codigo) + tipo);
            escolherRelatorio(codigo);
            lista("dcAdmin10", "01");
            periodo(10, QDate(2024, 1, 1), QDate(2024, 6, 30));
            marcar(tipo);
            c<QComboBox>("cmbVisualizar")->setCurrentIndex(0);
            documentos.clear();
            click(*f, "cmdImprime");
            ASSERT_EQ(documentos.size(), 1) << s->texts().join('|').toStdString();
            const QString t = texto();
            EXPECT_FALSE(t.contains("\tValor")) << t.left(1500).toStdString();
            const QString total = t.section("Total geral", 1).section('\n', 0, 0);
            EXPECT_TRUE(total.endsWith("\t" + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(qtd))) << total.toStdString();
        }
    }
}

// "Ticket Medio" is an average on every line of the evolution reports: a month of a group, a
// group and the report total each print their own gross amount over their own count, as psql
// gives it, in both layouts of the three reports; never the sum of the averages below them.
TEST_F(Gerenciais, EvolutionAverageTicketIsEachLinesOwnAverage) {
    const auto figura = [&](const QString& onde) {
        const QString de = " FROM cnc_concil_transacao WHERE conc_data_transacao >= '2024-01-01' AND "
                           "conc_data_transacao < '2024-07-01'" + onde;
        return "\t" + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor("SELECT count(*)" + de).toInt()) +
               "\t" + dinheiro("SELECT sum(coalesce(csint_valor_admin, csint_valor_loja, csint_valor_tef, 0)) / count(*)" + de);
    };
    struct Caso { qint32 codigo; QString cabecalho, rodape, onde; };
    const Caso casos[] = {
        {4620, "Loja 101 - LOJA CENTRO", "Total da loja LOJA CENTRO", " AND loj_numero_loja = 101"},
        {4621, "Meio de pagamento CREDITO", "Total de Meio de pagamento CREDITO", " AND prod_codigo = 'CC'"},
        {4622, "Motivo: Divergente", "Total do motivo Divergente", " AND btrim(csint_conc_admin_mov_vendas) = 'DV'"},
    };
    const QString total = "Total geral" + figura("");
    for (const Caso& k : casos) {
        // 4621's CREDITO in 01/2024: 124.697,92 over 1.722, where the sum of averages read 8.966,31.
        const QString janeiro = "Mês 01/2024" + figura(k.onde + " AND conc_data_transacao < '2024-02-01'");
        for (const char* tipo : {"optTipoRelatorio10(0)", "optTipoRelatorio10(1)"}) {
            SCOPED_TRACE(std::to_string(k.codigo) + tipo);
            escolherRelatorio(k.codigo);
            periodo(10, QDate(2024, 1, 1), QDate(2024, 6, 30));
            marcar(tipo);
            if (k.codigo == 4621) marcar("optAdmProd(1)");
            c<QComboBox>("cmbVisualizar")->setCurrentIndex(2);
            documentos.clear();
            click(*f, "cmdImprime");
            ASSERT_EQ(documentos.size(), 1) << s->texts().join('|').toStdString();
            const QString t = texto();
            const QStringList linhas = t.split('\n');
            EXPECT_TRUE(linhas.contains(k.rodape + figura(k.onde))) << k.rodape.toStdString() << "\n" << t.toStdString();
            EXPECT_TRUE(linhas.contains(total)) << total.toStdString() << "\n" << t.section("Total geral", 1).toStdString();
            if (QString(tipo).endsWith("(1)")) {
                const QStringList grupo = t.section(k.cabecalho + "\n", 1).section(k.rodape, 0, 0).split('\n');
                EXPECT_TRUE(grupo.contains(janeiro)) << janeiro.toStdString() << "\n" << grupo.join('\n').toStdString();
            }
        }
    }
}

// Every line of the evolution reports can be told from the others in its group: the keys the
// grouping leaves out (4621 by product prints the administrator, by administrator the product)
// are on the line, and a product code without a registered product is named apart from a row
// without a product, in the detail lines and in the group names of both layouts.
TEST_F(Gerenciais, EvolutionLinesAndGroupsNameTheirKeys) {
    struct Caso { qint32 codigo; const char* agrupar; const char* tipo; QStringList esperados; };
    const Caso casos[] = {
        {4620, nullptr, "optTipoRelatorio10(0)", {"06/2024\tALFA CARD\tXX (SEM CADASTRO)\tZZ\t1"}},
        {4621, "optAdmProd(1)", "optTipoRelatorio10(0)",
         {"Meio de pagamento (SEM PRODUTO)", "Meio de pagamento XX (SEM CADASTRO)",
          "01/2024\tALFA CARD\t101 - LOJA CENTRO\tNão Conciliado\t8", "01/2024\tBETA CARD\t101 - LOJA CENTRO\tNão Conciliado\t5"}},
        {4621, "optAdmProd10(0)", "optTipoRelatorio10(0)",
         {"06/2024\t(SEM PRODUTO)\t101 - LOJA CENTRO\tNão Conciliado\t1", "06/2024\tXX (SEM CADASTRO)\t101 - LOJA CENTRO\tZZ\t1"}},
        {4621, "optAdmProd(1)", "optTipoRelatorio10(1)", {"Total de Meio de pagamento XX (SEM CADASTRO)\t1"}},
        {4622, nullptr, "optTipoRelatorio10(0)", {"06/2024\tALFA CARD\t101 - LOJA CENTRO\t(SEM PRODUTO)\t1"}},
    };
    static const QRegularExpression detalhe("^\\d\\d/\\d{4}\\t");
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::to_string(k.codigo) + (k.agrupar ? k.agrupar : "") + k.tipo);
        escolherRelatorio(k.codigo);
        periodo(10, QDate(2024, 1, 1), QDate(2024, 12, 31));
        marcar(k.tipo);
        if (k.agrupar) marcar(k.agrupar);
        c<QComboBox>("cmbVisualizar")->setCurrentIndex(0);
        documentos.clear();
        click(*f, "cmdImprime");
        ASSERT_EQ(documentos.size(), 1) << s->texts().join('|').toStdString();
        const QStringList linhas = texto().split('\n');
        for (const QString& e : k.esperados) EXPECT_TRUE(linhas.contains(e)) << e.toStdString();
        // Within a group no two lines share their texts, the figures aside; no two groups share a name.
        QSet<QString> chaves, rodapes;
        for (const QString& l : linhas) {
            if (l.startsWith("Total ")) {
                const QString nome = l.section('\t', 0, 0);
                EXPECT_FALSE(rodapes.contains(nome)) << nome.toStdString();
                rodapes << nome;
                chaves.clear();
            } else if (detalhe.match(l).hasMatch()) {
                const QString chave = l.section('\t', 0, -2);
                EXPECT_FALSE(chaves.contains(chave)) << l.toStdString();
                chaves << chave;
            }
        }
        EXPECT_GT(rodapes.size(), 2);
    }
}

}  // namespace
