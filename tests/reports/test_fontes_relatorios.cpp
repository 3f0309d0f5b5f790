// The data sources of the parameter reports read their parameters as the window hands them
// over: "-1" no filter, 01/01/1900 and 12/12/2080 no bound, the pending status sent empty,
// the plan type by its number, the export flag, status and exporter, the date choice, and the
// visibility of a user other than "Admin". Each case against a SELECT over the core tables.
#include "shell/SessaoShell.h"

namespace {

class FontesRelatorios : public SessaoShell {};

TEST_F(FontesRelatorios, TransactionFiltersAsTheWindowSendsThem) {
    struct Caso {
        const char* nome;
        QString argumentos;   // user, store, administrator, product, start, end, by transaction day, plan, MV, MF, MB,
                              // export flag, export status, exporter
        QString condicao;     // the same rows over cnc_concil_transacao
    };
    const QString todos = "'-1', '-1', '1900-01-01', '2080-12-12', '1', '-1'";
    const Caso casos[] = {
        {"nothing chosen", "'Admin', -1, " + todos + ", '-1', '-1', '-1', '0', '0', '-1'", "true"},
        {"end 01/01/1900 is no bound", "'Admin', -1, '-1', '-1', '1900-01-01', '1900-01-01', '1', '-1', '-1', '-1', '-1', '0', '0', '-1'",
         "true"},
        {"pending sales status sent empty", "'Admin', -1, " + todos + ", NULL, '-1', '-1', '0', '1', '-1'",
         "coalesce(btrim(csint_conc_admin_mov_vendas), '') = ''"},
        {"one status", "'Admin', -1, " + todos + ", '-1', 'DV', '-1', '0', '1', '-1'", "csint_conc_admin_mov_financ = 'DV'"},
        {"plan type 3 sent as 03", "'Admin', -1, '-1', '-1', '1900-01-01', '2080-12-12', '1', '03', '-1', '-1', '-1', '0', '0', '-1'",
         "csint_tipo_plano = '03'"},
        {"plan type 3 sent as 003", "'Admin', -1, '-1', '-1', '1900-01-01', '2080-12-12', '1', '003', '-1', '-1', '-1', '0', '0', '-1'",
         "csint_tipo_plano = '03'"},
        {"store, administrator, product", "'Admin', 102, '02', 'CC', '1900-01-01', '2080-12-12', '1', '-1', '-1', '-1', '-1', '0', '0', '-1'",
         "loj_numero_loja = 102 AND adm_codigo_admin = '02' AND prod_codigo = 'CC'"},
        {"transaction days", "'Admin', -1, '-1', '-1', '2024-03-01', '2024-03-31', '1', '-1', '-1', '-1', '-1', '0', '0', '-1'",
         "conc_data_transacao >= '2024-03-01' AND conc_data_transacao < '2024-04-01'"},
        {"accounting days", "'Admin', -1, '-1', '-1', '2024-03-01', '2024-03-31', '0', '-1', '-1', '-1', '-1', '0', '0', '-1'",
         "csint_data_contabil BETWEEN '2024-03-01' AND '2024-03-31'"},
        {"export filter off sends status and exporter anyway", "'Admin', -1, " + todos + ", '-1', '-1', '-1', '0', '1', '2'", "true"},
        {"exported by any exporter", "'Admin', -1, " + todos + ", '-1', '-1', '-1', '1', '1', '-1'",
         "coalesce(csint_flag_exportado, 0) <> 0"},
        {"not exported by any", "'Admin', -1, " + todos + ", '-1', '-1', '-1', '1', '0', '-1'",
         "coalesce(csint_flag_exportado, 0) = 0"},
        {"exported by exporter 2", "'Admin', -1, " + todos + ", '-1', '-1', '-1', '1', '1', '2'",
         "coalesce(csint_flag_exportado, 0) & 4 <> 0"},
        {"not exported by exporter 0", "'Admin', -1, " + todos + ", '-1', '-1', '-1', '1', '0', '0'",
         "coalesce(csint_flag_exportado, 0) & 1 = 0"},
        {"ordinary user, nothing chosen", "'RELATORIO', -1, " + todos + ", '-1', '-1', '-1', '0', '0', '-1'",
         "adm_codigo_admin IN (SELECT adm_codigo_admin FROM cnc_usuario_admin WHERE usu_nome_usuario = 'RELATORIO') AND "
         "loj_numero_loja IN (200, 201, 202, 203, 204)"},
        {"ordinary user, a store chosen", "'RELATORIO', 201, " + todos + ", '-1', '-1', '-1', '0', '0', '-1'",
         "adm_codigo_admin IN (SELECT adm_codigo_admin FROM cnc_usuario_admin WHERE usu_nome_usuario = 'RELATORIO') AND "
         "loj_numero_loja = 201"},
        {"user's name in any case", "'admin', -1, " + todos + ", '-1', '-1', '-1', '0', '0', '-1'", "true"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString fonte = valor("SELECT count(*) FROM zel_rel_transacoes(" + c.argumentos + ")");
        const QString tabela = valor("SELECT count(*) FROM cnc_concil_transacao WHERE " + c.condicao);
        EXPECT_EQ(fonte, tabela);
        EXPECT_GT(tabela.toInt(), 0);
    }
}

// The reports' own filters beyond the transactions': the analytic or synthetic letter, the
// payment differences' rows, the evolution's measure, the aging's direction and horizon.
TEST_F(FontesRelatorios, ReportsOwnParameters) {
    const QString dif = "FROM REL_CR_DIF_PAGAMENTOS(-1, '1900-01-01', '2080-12-12', '-1', '0', '-1', '%1', '0', '-1', '-1', "
                        "'-1', '-1', '-1', 'Admin')";
    EXPECT_EQ(valor("SELECT sum(quantidade) " + dif.arg("A")), valor("SELECT sum(quantidade) " + dif.arg("S")));
    EXPECT_EQ(valor("SELECT count(*) " + dif.arg("S")),
              valor("SELECT count(DISTINCT (adm_codigo_admin, loj_numero_loja)) " + dif.arg("A")));

    const QString evo = "FROM REL_CR_EVOLUCAO_MOVTO(-1, '01', '-1', '2024-01-01', '2024-01-31', '0', '%1', '0', '-1', '-1', "
                        "'-1', '-1', '-1', 'Admin')";
    const QString jan = "FROM cnc_concil_transacao WHERE adm_codigo_admin = '01' AND conc_data_transacao >= '2024-01-01' AND "
                        "conc_data_transacao < '2024-02-01'";
    EXPECT_EQ(valor("SELECT sum(valor) " + evo.arg("0")), valor("SELECT count(*) " + jan));
    EXPECT_EQ(valor("SELECT sum(valor) " + evo.arg("1")),
              valor("SELECT sum(coalesce(csint_valor_admin, csint_valor_loja, csint_valor_tef, 0)) " + jan));
    EXPECT_EQ(valor("SELECT sum(valor) " + evo.arg("4")), valor("SELECT sum(coalesce(cdet_valor_desconto, 0)) " + jan));

    // Falling due within 30 days after the base, and overdue within 30 days before it.
    const QString aging = "SELECT count(*) FROM REL_CR_AGING_EM_ABERTO(-1, '2024-06-30', '%1', '-1', '0', '-1', '030', '%2', 'Admin')";
    const QString aberta = " AND (prec_data_pag_real IS NULL OR prec_data_pag_real > '2024-06-30' OR "
                           "coalesce(btrim(prec_conc_admin_mov_financ), '') IN ('', 'DV'))";
    EXPECT_EQ(valor(aging.arg("2024-07-30", "0")),
              valor("SELECT count(*) FROM cnc_previsao_recebimento WHERE prec_data_pag > '2024-06-30' AND prec_data_pag <= "
                    "'2024-07-30'" + aberta));
    EXPECT_EQ(valor(aging.arg("2024-05-31", "1")),
              valor("SELECT count(*) FROM cnc_previsao_recebimento WHERE prec_data_pag <= '2024-06-30' AND prec_data_pag > "
                    "'2024-05-31'" + aberta));
}

}  // namespace
