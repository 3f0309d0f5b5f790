// The calls of the base the program sends, each with the owned tables and views it reaches (its
// body's, and those of the functions it calls) or the reason it is the whole company's
// (session/Donos.h). The stand-in's own canary and clock are not here: no text of the program
// names them, and one that did would be refused.
#include "session/Donos.h"

#include <stdexcept>

namespace donos {

// Builds the full list of declared calls in one local list, in four passes that must keep their
// order. The first pass appends one record for each call, with the tables it reaches, the reason
// it is whole-company, or both. The next two look records up by name and add where a call's
// arguments carry an administrator, a store or the key of a row; the last adds the tables a call
// writes. A name used in a later pass but not declared in the first throws, so the caller gets
// either the complete list or an exception. Nothing is cached: each run builds the list anew.
QList<Chamada> declararChamadas() {
    // Every helper below captures this list by reference, so they all work on the same records.
    // The later passes hold references to its elements while they fill them, which is sound only
    // because the last append comes before the first lookup. A new declaration belongs above
    // declarada, not among the keys.
    QList<Chamada> c;
    // Declares a call over owned rows by its name and reach alone. It gives no whole-company
    // reason and no argument positions: daEmpresa, argAdministradora and argLoja stay as Chamada
    // initialises them until a later pass sets the positions.
    const auto dono = [&c](const char* nome, std::initializer_list<const char*> tabelas) {
        Chamada x;
        x.nome = QString::fromLatin1(nome);
        // An empty table list would still compile and leave a record with neither a reach nor a
        // reason, so each use of dono has to name at least one table or view.
        for (const char* t : tabelas) x.alcanca << QString::fromLatin1(t);
        c << x;
    };
    // Reads of owned rows the company makes whole, for the reason named; they write nothing.
    const auto lida = [&c](const char* nome, std::initializer_list<const char*> tabelas, const char* porque) {
        // Unlike the other two helpers, this one fills both alcanca and daEmpresa. The tables stay
        // on record even though the rows are read whole, so the call can still be found by the
        // table it touches. None of the calls declared this way appears in the key, row or write
        // passes further down.
        Chamada x;
        x.nome = QString::fromLatin1(nome);
        for (const char* t : tabelas) x.alcanca << QString::fromLatin1(t);
        x.daEmpresa = QString::fromLatin1(porque);
        c << x;
    };
    // Makes one record for each name and gives all of them the same reason, so a group can only
    // hold calls for which that one sentence is true. No table is recorded: a call that also
    // touches an owned table belongs under dono or lida instead.
    const auto daEmpresa = [&c](std::initializer_list<const char*> nomes, const char* porque) {
        for (const char* n : nomes) {
            Chamada x;
            x.nome = QString::fromLatin1(n);
            x.daEmpresa = QString::fromLatin1(porque);
            c << x;
        }
    };

    // Over owned rows.
    dono("cnc_arquivo_previsto", {"vw_arquivo_previsto"});
    // Two of these entries, cnc_arquivo_previsto and cnc_arquivo_recebido, are also names of calls
    // declared beside this one. The list carries them together with the two views those calls
    // reach, so the reach is spelled out to the end and a reader need not follow one declaration
    // into another.
    dono("cnc_arquivo_previsto_nao_recebido", {"cnc_arquivo_previsto", "cnc_arquivo_recebido", "vw_arquivo_previsto",
         "vw_arquivo_recebido"});
    dono("cnc_arquivo_recebido", {"vw_arquivo_recebido"});
    dono("cnc_arquivo_recebido_evento", {"cnc_evento_diario", "vw_arquivo_recebido"});
    // Reach covers reading as well as writing. This call lists cnc_ajustes and
    // cnc_concil_transacao, but the write pass at the end names only cnc_ajustes for it; the
    // second table is one it reaches without being declared as its writer.
    dono("cnc_atu_nsu_aj", {"cnc_ajustes", "cnc_concil_transacao"});
    dono("cnc_atu_ordem_janela_exportacao", {"cnc_janela_exportacao"});
    dono("cnc_atu_status_conc_mb", {"cnc_concil_transacao"});
    dono("cnc_atu_status_conc_prec_mb", {"cnc_concil_parcelas", "cnc_concil_transacao", "cnc_previsao_recebimento"});
    dono("cnc_atu_status_conc_rec", {"cnc_recebimento"});
    dono("cnc_atu_status_mf_aj", {"cnc_ajustes"});
    dono("cnc_atu_vlr_cred_prec", {"cnc_previsao_recebimento"});
    dono("cnc_concil_manual_ajustes_inc", {"cnc_concil_manual_ajustes"});
    dono("cnc_concil_manual_parc_inc", {"cnc_concil_manual_parc"});
    dono("cnc_concil_manual_prec_inc", {"cnc_concil_manual_prec"});
    dono("cnc_concil_manual_trans_inc", {"cnc_concil_manual_trans"});
    dono("cnc_cons_admin", {"cnc_administradora"});
    // The declarations ending in _por_usuario add cnc_usuario_admin to what the plain call
    // reaches. Here cnc_cons_admin has cnc_administradora alone and this one has both. Keep the
    // link table in the list when such a pair changes, since it is the only difference between the
    // two records.
    dono("cnc_cons_admin_por_usuario", {"cnc_administradora", "cnc_usuario_admin"});
    dono("cnc_cons_admlj", {"cnc_administradora", "cnc_codigo_origem", "cnc_loja"});
    dono("cnc_cons_aexp", {"cnc_arquivos_exportados"});
    dono("cnc_cons_aexp_por_data", {"cnc_arquivos_exportados"});
    dono("cnc_cons_aj_det", {"cnc_concil_transacao", "vw_ajustes_grid"});
    dono("cnc_cons_aj_det_aux", {"cnc_concil_transacao", "vw_ajustes_grid_aux"});
    dono("cnc_cons_aj_grid", {"cnc_administradora", "cnc_ajustes", "cnc_concil_transacao", "cnc_loja",
         "cnc_motivos_ajuste"});
    dono("cnc_cons_aj_grid_pag_fixa", {"cnc_administradora", "cnc_ajustes", "cnc_concil_transacao", "cnc_loja",
         "cnc_motivos_ajuste"});
    dono("cnc_cons_ajustes_exp", {"cnc_administradora", "cnc_ajustes", "cnc_arquivos_exportados_ajustes", "cnc_loja"});
    dono("cnc_cons_ajustes_exp_arq", {"cnc_arquivos_exportados", "cnc_arquivos_exportados_ajustes"});
    // Where a call goes through a view, the view's own name is what is entered. Some lists below
    // hold a view and tables side by side, and then both belong to the reach.
    dono("cnc_cons_aluguel_pos", {"vw_aluguel_pos_grid"});
    dono("cnc_cons_aproc_grid", {"vw_aproc_det"});
    dono("cnc_cons_aproc_grid_2", {"vw_aproc_det"});
    dono("cnc_cons_aproc_grid_nproc", {"cnc_arquivos_processados"});
    dono("cnc_cons_aproc_por_id", {"cnc_arquivos_processados"});
    dono("cnc_cons_arquivos_exp", {"cnc_arquivos_exportados", "cnc_arquivos_exportados_trans", "cnc_concil_transacao"});
    dono("cnc_cons_arquivos_exp_parc", {"cnc_arquivos_exportados", "cnc_arquivos_exportados_parc",
         "cnc_concil_transacao"});
    dono("cnc_cons_arquivos_exp_trans", {"cnc_administradora", "cnc_arquivos_exportados_parc",
         "cnc_arquivos_exportados_trans", "cnc_concil_parcelas", "cnc_concil_transacao", "cnc_loja"});
    dono("cnc_cons_atdoc", {"cnc_assoc_tipo_documento"});
    dono("cnc_cons_cad_admin_externa", {"cnc_admin_externa", "cnc_administradora"});
    dono("cnc_cons_cad_admin_externa_por_usuario", {"cnc_admin_externa", "cnc_administradora", "cnc_usuario_admin"});
    dono("cnc_cons_cdet", {"vw_concil_transacao_det"});
    dono("cnc_cons_cman_aj", {"cnc_concil_manual", "cnc_concil_manual_ajustes"});
    dono("cnc_cons_cman_parc", {"cnc_concil_manual", "cnc_concil_manual_parc"});
    dono("cnc_cons_cman_rec", {"cnc_concil_manual", "cnc_concil_manual_rec"});
    dono("cnc_cons_cman_trans", {"cnc_concil_manual", "cnc_concil_manual_trans"});
    dono("cnc_cons_concil_manual", {"cnc_concil_manual"});
    dono("cnc_cons_conciliacoes", {"cnc_concil_manual", "cnc_concil_manual_trans"});
    // Both configuration reads are whole-company, yet the three writes of the same table are
    // declared with dono further down and tied to a single entry by tipo_config. The kind of a
    // declaration belongs to the call, not to the table.
    lida("cnc_cons_config", {"cnc_configuracao"},
         "the configuration's entries by their number; the export types' lists (601 to 615) are kept to a "
         "user's codes by the windows that show and write them");
    lida("cnc_cons_config_sem_versao", {"cnc_configuracao"},
         "the configuration's entries by their number; the export types' lists (601 to 615) are kept to a "
         "user's codes by the windows that show and write them");
    dono("cnc_cons_cparc_grid", {"cnc_concil_parcelas"});
    dono("cnc_cons_csint_det", {"vw_concil_transacao_det"});
    dono("cnc_cons_ctrans", {"vw_concil_transacao_det"});
    dono("cnc_cons_dant", {"cnc_administradora", "cnc_dados_antecipacao", "cnc_loja"});
    dono("cnc_cons_dant_intervalo", {"cnc_dados_antecipacao"});
    dono("cnc_cons_dcont", {"cnc_administradora", "cnc_dados_contabeis", "cnc_loja"});
    dono("cnc_cons_dcont_intervalo", {"cnc_dados_contabeis"});
    dono("cnc_cons_dcont_limite_ant", {"cnc_dados_contabeis"});
    dono("cnc_cons_dcont_limite_pos", {"cnc_dados_contabeis"});
    dono("cnc_cons_dcparc", {"cnc_dados_contabeis_parc"});
    dono("cnc_cons_desc_ajustes", {"cnc_administradora", "cnc_arquivos_processados", "cnc_desc_ajustes", "cnc_loja",
         "cnc_motivos_ajuste", "vw_aproc_det"});
    dono("cnc_cons_desc_concil", {"cnc_administradora", "cnc_arquivos_processados", "cnc_desc_concil", "cnc_loja",
         "vw_aproc_det"});
    dono("cnc_cons_desc_prec", {"cnc_administradora", "cnc_arquivos_processados", "cnc_desc_prec", "cnc_loja",
         "vw_aproc_det"});
    dono("cnc_cons_desc_rec", {"cnc_administradora", "cnc_arquivos_processados", "cnc_desc_rec", "cnc_loja",
         "vw_aproc_det"});
    dono("cnc_cons_erros_generic", {"cnc_arquivos_processados", "cnc_erros_generic", "vw_aproc_det"});
    dono("cnc_cons_exec_proc", {"cnc_exec_proc", "cnc_origem_arquivo"});
    dono("cnc_cons_fila_processamento", {"cnc_fila_processamento", "cnc_origem_arquivo"});
    dono("cnc_cons_hierarquia", {"cnc_loja"});
    // The same table is reached by the call named cnc_janela_exportacao, which is declared with
    // dono. Only this read is taken whole, and the reason rests on a filter applied by its caller,
    // so a new caller has to apply that filter too before it shows any row.
    lida("cnc_cons_janela_exportacao", {"cnc_janela_exportacao"},
         "the export schedules, their passwords masked, each kept by its arguments to the user's stores and "
         "administrators before anyone sees it (frm_Cad_JanelaExport_1's agendamentosDoUsuario)");
    dono("cnc_cons_loja", {"cnc_loja"});
    dono("cnc_cons_loja_superior", {"cnc_loja", "cnc_usuario_loja"});
    dono("cnc_cons_loja_superior_usuario", {"cnc_loja", "cnc_usuario_loja"});
    dono("cnc_cons_lote_grid", {"cnc_administradora", "cnc_concil_lote", "cnc_loja"});
    dono("cnc_cons_motivo", {"vw_motivos_ajuste_grid"});
    dono("cnc_cons_motivo_por_usuario", {"cnc_usuario_admin", "vw_motivos_ajuste_grid"});
    dono("cnc_cons_or", {"cnc_origem_arquivo"});
    dono("cnc_cons_prec_grid", {"vw_previsao_recebimento_grid"});
    dono("cnc_cons_prec_loja", {"cnc_concil_parcelas", "zel_transacoes_da_lista"});
    dono("cnc_cons_prod_admin", {"cnc_administradora", "cnc_produto_admin"});
    dono("cnc_cons_prod_admin_por_usuario", {"cnc_administradora", "cnc_produto_admin", "cnc_usuario_admin"});
    dono("cnc_cons_prop_venc", {"cnc_administradora", "cnc_loja", "cnc_recebiveis_proposta",
         "cnc_recebiveis_proposta_det"});
    dono("cnc_cons_rec_grid", {"vw_recebimento_grid"});
    dono("cnc_cons_rec_prop_parc", {"cnc_concil_parcelas", "cnc_concil_transacao", "cnc_recebiveis_proposta_parcelas"});
    dono("cnc_cons_rec_prop_trs", {"cnc_concil_transacao", "cnc_recebiveis_proposta_transacao"});
    // Only the reading of the links is whole. Adding or removing one goes through
    // sp_cnc_usuario_admin_inc and sp_cnc_usuario_admin_exc, which are dono declarations and have
    // the administrator's argument position set in the key pass.
    lida("cnc_cons_usu_admin", {"cnc_administradora", "cnc_usuario_admin"},
         "a user's links to administrators, read whole to decide whether he is within the reader's reach (the "
         "security administration shows and writes only users within it)");
    // The counterpart for stores follows the same split: this read is whole, while
    // sp_cnc_usuario_loja_inc and sp_cnc_usuario_loja_exc are held to the store in their second
    // argument.
    lida("cnc_cons_usu_loja", {"cnc_loja", "cnc_usuario_loja"},
         "a user's links to stores, read whole to decide whether he is within the reader's reach (the security "
         "administration shows and writes only users within it)");
    lida("cnc_cons_usu_trans", {"cnc_concil_manual"},
         "the names of the users who made manual reconciliations, a filter's list (users carry no "
         "administrator or store)");
    dono("cnc_consulta_modalidades", {"cnc_concil_modalidade"});
    dono("cnc_dcont_codigos", {"cnc_administradora"});
    // The call and the table it reaches share one name here, as they also do for
    // cnc_evento_diario_exp, cnc_janela_exportacao and cnc_tipo_arquivo. The first string is
    // always the call and the braces hold the tables, so the repetition is not a slip.
    dono("cnc_evento_diario", {"cnc_evento_diario"});
    dono("cnc_evento_diario_exp", {"cnc_evento_diario_exp"});
    dono("cnc_ex_atdoc_por_exportacao", {"cnc_assoc_tipo_documento"});
    // Reaches the two link tables but not the user's own table. The row pass nevertheless ties it
    // to a row of cnc_usuario, so the table that identifies a row need not be one of the tables in
    // the reach.
    dono("cnc_ex_usu", {"cnc_usuario_admin", "cnc_usuario_loja"});
    dono("cnc_hist_concil_manual_aj", {"cnc_concil_manual", "cnc_concil_manual_ajustes"});
    dono("cnc_hist_concil_manual_parc", {"cnc_concil_manual", "cnc_concil_manual_parc"});
    dono("cnc_hist_concil_manual_pr", {"cnc_concil_manual", "cnc_concil_manual_prec"});
    dono("cnc_hist_concil_manual_rec", {"cnc_concil_manual", "cnc_concil_manual_rec"});
    dono("cnc_hist_concil_manual_trans", {"cnc_concil_manual", "cnc_concil_manual_trans"});
    dono("cnc_indicadores", {"cnc_indicador_diario"});
    dono("cnc_janela_exportacao", {"cnc_janela_exportacao"});
    dono("cnc_pega_prox_id_man", {"cnc_concil_manual"});
    dono("cnc_proposta_consulta", {"cnc_recebiveis_proposta"});
    dono("cnc_proposta_consulta_status", {"cnc_administradora", "cnc_loja", "cnc_recebiveis_proposta"});
    dono("cnc_proposta_det_pago", {"cnc_provisao_receb_hist", "cnc_provisao_recebimento",
         "cnc_recebiveis_proposta_det"});
    dono("cnc_provisao_pendente", {"cnc_administradora", "cnc_loja", "cnc_provisao_recebimento"});
    dono("cnc_provisao_pendente_agrupada", {"cnc_administradora", "cnc_loja", "cnc_provisao_recebimento"});
    dono("cnc_provisao_proposta", {"cnc_administradora", "cnc_loja", "cnc_provisao_recebimento"});
    dono("cnc_saldo_admin_con", {"vw_saldo_admin_grid"});
    dono("cnc_tipo_arquivo", {"cnc_tipo_arquivo"});
    dono("fn_statusconciliacaovendas", {"cnc_concil_transacao"});
    dono("kdw_consultar_codigo_usuario", {"crm_usuario"});
    dono("kdw_consultar_usuario", {"crm_usuario"});
    dono("kdw_consultar_usuario_codigo", {"crm_usuario"});
    dono("kdw_validar_usuario", {"crm_usuario"});
    // Every rel_cr_ report lists cnc_loja and both user link tables, cnc_usuario_admin and
    // cnc_usuario_loja, beside the tables it sums up. None of them is given an argument position
    // or a row later on, so for a report this list is the whole declaration. A new report follows
    // the same pattern.
    dono("rel_cr_aging_em_aberto", {"cnc_administradora", "cnc_ajustes", "cnc_loja", "cnc_previsao_recebimento",
         "cnc_usuario_admin", "cnc_usuario_loja"});
    dono("rel_cr_antecipacoes", {"cnc_administradora", "cnc_concil_transacao", "cnc_dados_antecipacao", "cnc_loja",
         "cnc_usuario_admin", "cnc_usuario_loja"});
    dono("rel_cr_atraso_pagamento_adm", {"cnc_administradora", "cnc_loja", "cnc_previsao_recebimento",
         "cnc_usuario_admin", "cnc_usuario_loja"});
    dono("rel_cr_concil_efetuadas", {"cnc_administradora", "cnc_concil_transacao", "cnc_loja", "cnc_usuario_admin",
         "cnc_usuario_loja"});
    dono("rel_cr_concil_pendentes", {"cnc_administradora", "cnc_concil_transacao", "cnc_loja", "cnc_usuario_admin",
         "cnc_usuario_loja"});
    // The widest reach among the reports: besides transactions, it goes through the manual
    // reconciliations and their adjustment, forecast, receipt and transaction items, each of which
    // is a table of its own and has to be named.
    dono("rel_cr_concil_por_justificativa", {"cnc_administradora", "cnc_ajustes", "cnc_concil_manual",
         "cnc_concil_manual_ajustes", "cnc_concil_manual_prec", "cnc_concil_manual_rec", "cnc_concil_manual_trans",
         "cnc_concil_transacao", "cnc_loja", "cnc_previsao_recebimento", "cnc_recebimento", "cnc_usuario_admin",
         "cnc_usuario_loja"});
    dono("rel_cr_cred_deb_admin", {"cnc_administradora", "cnc_ajustes", "cnc_loja", "cnc_usuario_admin",
         "cnc_usuario_loja"});
    dono("rel_cr_dados_contabeis_quebra", {"cnc_administradora", "cnc_dados_contabeis", "cnc_loja", "cnc_usuario_admin",
         "cnc_usuario_loja"});
    dono("rel_cr_dif_pagamentos", {"cnc_administradora", "cnc_concil_transacao", "cnc_loja", "cnc_usuario_admin",
         "cnc_usuario_loja"});
    dono("rel_cr_estratificacao_tipo", {"cnc_administradora", "cnc_concil_transacao", "cnc_loja", "cnc_usuario_admin",
         "cnc_usuario_loja"});
    dono("rel_cr_estratificacao_tipo_data", {"cnc_administradora", "cnc_concil_transacao", "cnc_loja",
         "cnc_usuario_admin", "cnc_usuario_loja"});
    dono("rel_cr_evolucao_movto", {"cnc_administradora", "cnc_concil_transacao", "cnc_loja", "cnc_usuario_admin",
         "cnc_usuario_loja"});
    dono("rel_cr_meios_pagamento", {"cnc_administradora", "cnc_concil_modalidade", "cnc_concil_transacao", "cnc_loja",
         "cnc_usuario_admin", "cnc_usuario_loja"});
    dono("rel_cr_posicao_contas_rec_data", {"cnc_loja", "cnc_resumo_movimento", "cnc_usuario_admin",
         "cnc_usuario_loja"});
    dono("rel_cr_prev_sint_loja_admin", {"cnc_loja", "cnc_usuario_admin", "cnc_usuario_loja",
         "vw_previsao_recebimento_grid"});
    dono("rel_cr_prev_sint_loja_data", {"cnc_loja", "cnc_usuario_admin", "cnc_usuario_loja",
         "vw_previsao_recebimento_grid"});
    dono("rel_cr_saldo_admin", {"cnc_administradora", "cnc_concil_transacao", "cnc_loja", "cnc_usuario_admin",
         "cnc_usuario_loja"});
    dono("rel_cr_sintetico_transacoes_por_produto", {"cnc_administradora", "cnc_concil_transacao", "cnc_loja",
         "cnc_usuario_admin", "cnc_usuario_loja"});
    dono("rel_cr_totalizacao_servicos", {"cnc_loja", "cnc_resumo_movimento", "cnc_usuario_admin", "cnc_usuario_loja"});
    dono("rel_cr_vendas_parceladas", {"cnc_administradora", "cnc_concil_transacao", "cnc_loja", "cnc_usuario_admin",
         "cnc_usuario_loja"});
    dono("rel_cr_visao_saldo_rec_vendas", {"cnc_loja", "cnc_previsao_recebimento", "cnc_resumo_movimento",
         "cnc_usuario_admin", "cnc_usuario_loja"});
    dono("sp_assoc_tipo_documento_inc", {"cnc_assoc_tipo_documento"});
    dono("sp_atu_canc_trans", {"cnc_concil_transacao"});
    dono("sp_atu_pedido_trans", {"cnc_concil_transacao"});
    dono("sp_atu_provisao_rec", {"cnc_provisao_recebimento"});
    dono("sp_aux_arquivos_nao_proc_inc", {"cnc_aux_arquivos_nao_proc"});
    // A removal can reach an owned table while its sibling calls do not. The _alt and _inc calls
    // for acquirers are whole-company codes further down, but this one reaches cnc_administradora
    // and so is declared here. It has no entry in the write pass, because the table it reaches is
    // not declared as written by it.
    dono("sp_cnc_acquirer_exc", {"cnc_administradora"});
    dono("sp_cnc_admin_externa_alt", {"cnc_admin_externa", "cnc_administradora"});
    dono("sp_cnc_admin_externa_exc", {"cnc_admin_externa"});
    dono("sp_cnc_admin_externa_inc", {"cnc_admin_externa", "cnc_administradora"});
    dono("sp_cnc_administradora_alt", {"cnc_administradora"});
    dono("sp_cnc_administradora_exc", {"cnc_administradora"});
    dono("sp_cnc_administradora_inc", {"cnc_administradora"});
    dono("sp_cnc_aluguel_pos_alt", {"cnc_aluguel_pos"});
    dono("sp_cnc_aluguel_pos_exc", {"cnc_aluguel_pos"});
    dono("sp_cnc_aluguel_pos_inc", {"cnc_aluguel_pos"});
    // Follows the same split as the acquirers: the export definitions are the company's, with
    // their other calls grouped under that reason, while this removal reaches the owned
    // cnc_janela_exportacao.
    dono("sp_cnc_arquivos_saida_exc", {"cnc_janela_exportacao"});
    dono("sp_cnc_atu_status_conc", {"cnc_concil_manual", "cnc_concil_manual_parc", "cnc_concil_manual_trans",
         "cnc_concil_parcelas", "cnc_concil_transacao"});
    dono("sp_cnc_atu_status_conc_aj", {"cnc_ajustes", "cnc_concil_manual", "cnc_concil_manual_ajustes"});
    dono("sp_cnc_atu_status_conc_par", {"cnc_concil_manual", "cnc_concil_manual_parc", "cnc_concil_manual_trans",
         "cnc_concil_parcelas", "cnc_concil_transacao"});
    dono("sp_cnc_atu_status_conc_prec", {"cnc_concil_manual", "cnc_concil_manual_prec", "cnc_previsao_recebimento"});
    // Declared here for the proposals it reaches, although the other calls for financial
    // institutions are whole-company. The same holds for the removals of justifications, products,
    // adjustment types, store types and operation types: each names the owned table it reaches and
    // has no entry in the write pass.
    dono("sp_cnc_aux_inst_financeira_exc", {"cnc_recebiveis_proposta"});
    dono("sp_cnc_codigo_origem_exc", {"cnc_codigo_origem"});
    dono("sp_cnc_codigo_origem_inc", {"cnc_codigo_origem"});
    dono("sp_cnc_concil_manual_inc", {"cnc_concil_manual"});
    dono("sp_cnc_concil_manual_rec_inc", {"cnc_concil_manual_rec", "cnc_recebimento"});
    dono("sp_cnc_concil_parcelas_con", {"cnc_concil_parcelas"});
    dono("sp_cnc_config_alt", {"cnc_configuracao"});
    dono("sp_cnc_config_exc", {"cnc_configuracao"});
    dono("sp_cnc_config_inc", {"cnc_configuracao"});
    dono("sp_cnc_dados_antecipacao_alt", {"cnc_dados_antecipacao"});
    dono("sp_cnc_dados_antecipacao_exc", {"cnc_dados_antecipacao", "cnc_loja"});
    dono("sp_cnc_dados_antecipacao_inc", {"cnc_dados_antecipacao"});
    dono("sp_cnc_dados_contabeis_alt", {"cnc_dados_contabeis"});
    dono("sp_cnc_dados_contabeis_exc", {"cnc_dados_contabeis"});
    dono("sp_cnc_dados_contabeis_inc", {"cnc_administradora", "cnc_dados_contabeis", "cnc_loja"});
    dono("sp_cnc_dant_replica", {"cnc_administradora", "cnc_dados_antecipacao"});
    dono("sp_cnc_dcon_parc_exc", {"cnc_dados_contabeis_parc"});
    dono("sp_cnc_dcon_parc_inc", {"cnc_dados_contabeis", "cnc_dados_contabeis_parc"});
    dono("sp_cnc_dcon_replica", {"cnc_dados_contabeis", "cnc_dados_contabeis_parc", "cnc_loja"});
    // The three cnc_arquivos_exportados_ tables, for adjustments, instalments and transactions,
    // are reached but are left out of this call's write entry. That entry names only the four
    // others: cnc_ajustes, cnc_arquivos_exportados, cnc_concil_parcelas and cnc_concil_transacao.
    dono("sp_cnc_desfaz_flag_exp", {"cnc_ajustes", "cnc_arquivos_exportados", "cnc_arquivos_exportados_ajustes",
         "cnc_arquivos_exportados_parc", "cnc_arquivos_exportados_trans", "cnc_concil_parcelas",
         "cnc_concil_transacao"});
    dono("sp_cnc_exec_proc_inc", {"cnc_exec_proc", "cnc_origem_arquivo"});
    dono("sp_cnc_exec_proc_sts", {"cnc_exec_proc"});
    dono("sp_cnc_janela_exportacao_exc", {"cnc_janela_exportacao"});
    dono("sp_cnc_janela_exportacao_inc", {"cnc_janela_exportacao"});
    dono("sp_cnc_justificativas_exc", {"cnc_concil_manual"});
    dono("sp_cnc_loja_alt", {"cnc_loja"});
    dono("sp_cnc_loja_exc", {"cnc_loja"});
    dono("sp_cnc_loja_inc", {"cnc_loja"});
    dono("sp_cnc_motivos_ajuste_alt", {"cnc_motivos_ajuste"});
    dono("sp_cnc_motivos_ajuste_exc", {"cnc_motivos_ajuste"});
    dono("sp_cnc_motivos_ajuste_inc", {"cnc_administradora", "cnc_motivos_ajuste"});
    dono("sp_cnc_origem_arquivo_alt", {"cnc_origem_arquivo"});
    dono("sp_cnc_origem_arquivo_exc", {"cnc_arquivos_processados", "cnc_origem_arquivo"});
    dono("sp_cnc_origem_arquivo_inc", {"cnc_origem_arquivo"});
    dono("sp_cnc_prod_admin_alt", {"cnc_produto_admin"});
    dono("sp_cnc_prod_admin_exc", {"cnc_produto_admin"});
    dono("sp_cnc_prod_admin_inc", {"cnc_administradora", "cnc_produto_admin"});
    dono("sp_cnc_produto_exc", {"cnc_administradora", "cnc_produto_admin"});
    // Reading the rates reaches proposals because of the usage count, so this call cannot join the
    // plain CDI group below, which records no table. Limiting the count to one user's
    // administrators would make a rate look free while others still use it.
    lida("sp_cnc_recebiveis_cdi_con", {"cnc_recebiveis_proposta"},
         "the CDI rates, with how many proposals of any administrator use each (one in use is not removed)");
    dono("sp_cnc_recebiveis_proposta_alt", {"cnc_recebiveis_proposta"});
    dono("sp_cnc_recebiveis_proposta_alt_status", {"cnc_provisao_recebimento", "cnc_recebiveis_proposta"});
    dono("sp_cnc_recebiveis_proposta_con", {"cnc_administradora", "cnc_loja", "cnc_recebiveis_proposta",
         "cnc_usuario_admin", "cnc_usuario_loja"});
    dono("sp_cnc_recebiveis_proposta_det_del", {"cnc_recebiveis_proposta_det"});
    dono("sp_cnc_recebiveis_proposta_det_inc", {"cnc_recebiveis_proposta_det"});
    dono("sp_cnc_recebiveis_proposta_inc", {"cnc_recebiveis_proposta"});
    dono("sp_cnc_tipo_ajuste_exc", {"cnc_motivos_ajuste"});
    dono("sp_cnc_tipo_loja_exc", {"cnc_loja"});
    dono("sp_cnc_tipo_operacao_exc", {"cnc_loja"});
    dono("sp_cnc_usuario_admin_exc", {"cnc_usuario_admin"});
    dono("sp_cnc_usuario_admin_inc", {"cnc_administradora", "cnc_usuario_admin"});
    dono("sp_cnc_usuario_loja_exc", {"cnc_usuario_loja"});
    dono("sp_cnc_usuario_loja_inc", {"cnc_loja", "cnc_usuario_loja"});
    dono("sp_concilia_mb_trans", {"cnc_concil_manual", "cnc_concil_manual_prec", "cnc_concil_parcelas",
         "cnc_concil_transacao"});
    dono("sp_concilia_mf_trans", {"cnc_concil_manual", "cnc_concil_manual_prec", "cnc_concil_parcelas",
         "cnc_concil_transacao"});
    dono("sp_concilia_recebimento", {"cnc_concil_manual", "cnc_concil_parcelas", "cnc_concil_transacao", "cnc_loja",
         "cnc_previsao_recebimento"});
    dono("sp_crm_usuario_a02", {"crm_usuario"});
    dono("sp_crm_usuario_e02", {"crm_usuario"});
    dono("sp_crm_usuario_i02", {"crm_usuario"});
    dono("sp_fila_troca_prioridade", {"cnc_fila_processamento"});
    dono("sp_provisao_receb_sint_hist_atu", {"cnc_provisao_receb_hist"});
    dono("sp_replica_corigem_adm", {"cnc_administradora", "cnc_codigo_origem"});
    dono("sp_replica_dcont_loja", {"cnc_dados_contabeis", "cnc_dados_contabeis_parc", "cnc_loja"});
    dono("zel_administradoras_do_usuario", {"cnc_usuario_admin"});
    dono("zel_ajustes_do_rv", {"cnc_administradora", "cnc_ajustes", "cnc_concil_transacao", "cnc_loja",
         "cnc_motivos_ajuste"});
    // Has the same five tables as sp_cnc_atu_status_conc, and both are later tied to the same
    // manual reconciliation row and given the same two written tables. A change to one of these
    // declarations should be compared with the other.
    dono("zel_aplica_status_conc", {"cnc_concil_manual", "cnc_concil_manual_parc", "cnc_concil_manual_trans",
         "cnc_concil_parcelas", "cnc_concil_transacao"});
    dono("zel_aproc_id", {"cnc_arquivos_processados"});
    dono("zel_arquivos_recebidos", {"vw_arquivo_recebido"});
    dono("zel_concilia_trans_da_previsao", {"cnc_concil_manual", "cnc_concil_manual_prec", "cnc_concil_parcelas",
         "cnc_concil_transacao"});
    dono("zel_crm_usuario_linhas", {"crm_usuario"});
    dono("zel_ger_filtro", {"cnc_loja", "cnc_usuario_admin", "cnc_usuario_loja"});
    dono("zel_hist_concil_manual", {"cnc_concil_manual"});
    dono("zel_lojas_da_hierarquia", {"cnc_loja"});
    dono("zel_lojas_do_usuario", {"cnc_loja", "cnc_usuario_loja"});
    dono("zel_prev_sint_linhas", {"cnc_loja", "cnc_usuario_admin", "cnc_usuario_loja", "vw_previsao_recebimento_grid"});
    dono("zel_rel_adm_loja", {"cnc_administradora", "cnc_loja", "cnc_usuario_admin", "cnc_usuario_loja"});
    dono("zel_rel_transacoes", {"cnc_administradora", "cnc_concil_transacao", "cnc_loja", "cnc_usuario_admin",
         "cnc_usuario_loja"});
    dono("zel_saldo_admin", {"vw_saldo_admin_grid"});
    dono("zel_status_trans_do_ro", {"cnc_concil_parcelas", "cnc_concil_transacao"});
    dono("zel_usuario_ve", {"cnc_loja", "cnc_usuario_admin", "cnc_usuario_loja"});

    // The statement templates' aliases (crm_templates), by what their texts reach.
    dono("cnc_cons_admin_in", {"cnc_administradora"});
    dono("cnc_cons_admin_por_usuario_in", {"cnc_administradora", "cnc_usuario_admin"});
    dono("cnc_cons_admlj_por_usuario", {"cnc_administradora", "cnc_codigo_origem", "cnc_loja", "cnc_usuario_admin"});
    dono("cnc_cons_aluguel_pos_por_usuario", {"cnc_usuario_admin", "vw_aluguel_pos_grid"});
    dono("cnc_cons_dant_por_usuario", {"cnc_administradora", "cnc_dados_antecipacao", "cnc_loja", "cnc_usuario_admin"});
    dono("cnc_cons_dcont_por_usuario", {"cnc_administradora", "cnc_dados_contabeis", "cnc_loja", "cnc_usuario_admin"});
    dono("cnc_cons_hierarquia_ativas", {"cnc_loja"});
    dono("cnc_cons_loja_grid", {"cnc_loja"});
    dono("cnc_cons_loja_in", {"cnc_loja"});
    dono("cnc_cons_loja_usuario_in", {"cnc_loja"});
    dono("cnc_cons_prec_recebimento", {"vw_previsao_recebimento_grid"});
    // The braces make a list of one name, since the helper takes a group. This alias is the only
    // one of the template group that reaches no owned table; its counterpart cnc_cons_sc sits in
    // the codes group below with a reason of the same kind.
    daEmpresa({"cnc_cons_sc_in"}, "the reconciliation statuses, codes every administrator's rows name");

    // The whole company's.
    daEmpresa({"cnc_atu_usuario", "cnc_cons_opcao_menu", "cnc_cons_usu", "cnc_cons_usuario_senhas",
               "kdw_consulta_perfil", "kdw_consultar_menu", "kdw_consultar_opcao_menu_perfil",
               "kdw_consultar_opcaomenu", "kdw_suporte_opcao_menu_cons_nivel", "sp_cnc_usuario_alt",
               "sp_cnc_usuario_inc", "sp_cnc_usuario_senhas_inc", "sp_consultar_opcoes_pefil", "sp_crm_menu_a02",
               "sp_crm_menu_e02", "sp_crm_menu_i02", "sp_crm_opc_mn_per_a02", "sp_crm_opc_mn_per_e02",
               "sp_crm_opc_mn_per_i02", "sp_crm_opcao_menu_a02", "sp_crm_opcao_menu_e02", "sp_crm_opcao_menu_inc",
               "sp_crm_perfil_a02", "sp_crm_perfil_e02", "sp_crm_perfil_i02", "zel_codigo_perfil",
               "zel_confere_nome_perfil", "zel_confere_opcao_perfil", "zel_confere_perfil_superior",
               "zel_cp1252_byte", "zel_cp1252_char", "zel_cripto_senha", "zel_opcao_confere_janela"},
              "the security model: users, passwords, profiles, grants and menus, which carry no administrator or "
              "store");
    // Only reads, insertions and changes of these codes are gathered here. The removals of
    // acquirers, institutions, justifications, products and the adjustment, store and operation
    // types are declared with dono above, because each reaches an owned table. Moving one of them
    // into this group would lose that reach.
    daEmpresa({"cnc_adm_referencia", "cnc_aux_indicadores", "cnc_cons_acq", "cnc_cons_cad_just", "cnc_cons_cr",
               "cnc_cons_estado", "cnc_cons_exec_proc_status", "cnc_cons_if", "cnc_cons_just", "cnc_cons_lista_cresp",
               "cnc_cons_mod", "cnc_cons_prod", "cnc_cons_sc", "cnc_cons_st", "cnc_cons_tajust", "cnc_cons_tc",
               "cnc_cons_tipo_ajuste", "cnc_cons_tipo_plano", "cnc_cons_tipo_trans", "cnc_cons_tploj",
               "cnc_cons_tpop", "cnc_evento", "cnc_evento_exp", "cnc_prod_int_cpag", "cnc_prod_tipo_receita",
               "sp_cnc_acquirer_alt", "sp_cnc_acquirer_inc", "sp_cnc_aux_inst_financeira_alt",
               "sp_cnc_aux_inst_financeira_con", "sp_cnc_aux_inst_financeira_inc", "sp_cnc_justificativas_alt",
               "sp_cnc_justificativas_inc", "sp_cnc_produto_alt", "sp_cnc_produto_inc", "sp_cnc_tipo_ajuste_alt",
               "sp_cnc_tipo_ajuste_inc", "sp_cnc_tipo_loja_alt", "sp_cnc_tipo_loja_inc", "sp_cnc_tipo_operacao_alt",
               "sp_cnc_tipo_operacao_inc", "zel_if_codigo", "zel_just_flag", "zel_rel_desc_status"},
              "the codes every administrator's rows name: acquirers, products, states, types, statuses, events, "
              "institutions, justifications, indicators");
    daEmpresa({"cnc_cons_feriado", "cnc_cons_horv_intervalo", "cnc_cons_horverao", "cnc_qtd_dias_uteis",
               "sp_cnc_feriado_bancario_alt", "sp_cnc_feriado_bancario_exc", "sp_cnc_feriado_bancario_inc",
               "sp_cnc_horario_verao_exc", "sp_cnc_horario_verao_inc"},
              "the calendar: bank holidays, summer time and working days, one for all");
    // The removal of a rate is listed here, while the read that counts the proposals using each
    // rate is declared with lida above, since that one reaches an owned table.
    daEmpresa({"cnc_consulta_cdi", "sp_cnc_recebiveis_cdi_exc", "sp_cnc_recebiveis_cdi_inc"},
              "the CDI rates, the market's");
    daEmpresa({"cnc_cons_janela_processamento", "cnc_ex_janela_processamento", "cnc_janela_dia", "cnc_janela_hora",
               "sp_cnc_janela_processamento_alt", "sp_cnc_janela_processamento_inc"},
              "the processing windows, the hours every origin's processors run in");
    daEmpresa({"cnc_cons_fcont", "sp_cnc_fcont_inc"},
              "the accounting close of a month, one for the whole company");
    // sp_cnc_arquivos_saida_exc is absent from this group on purpose of its reach: it is declared
    // with dono over cnc_janela_exportacao. The calls here record no owned table.
    daEmpresa({"cnc_cons_arqs", "sp_cnc_arquivos_saida_alt", "sp_cnc_arquivos_saida_con", "sp_cnc_arquivos_saida_inc",
               "zel_arqs_confere", "zel_arqs_nome"},
              "the exports' definitions (their administrators' lists are cnc_assoc_tipo_documento's)");
    daEmpresa({"sp_log_ativ_inc"},
              "the activity log, written by every user's actions");
    // SQL's own rtrim stands in this list beside the base's functions, so a built-in function is
    // declared in the same way as the others. A function belongs here only while its result
    // depends on its arguments alone; one that starts to read owned rows needs a dono or lida
    // declaration instead.
    daEmpresa({"cnc_aluguel_pos_confere", "cnc_cad_confere_stamp", "cnc_cad_trava_nomes", "cnc_dant_confere_vigencia",
               "cnc_or_confere", "fn_bigint_like", "fn_valortarifaantecipacao", "fn_valorvalido", "rtrim",
               "zel_agora", "zel_confere_stamp", "zel_data", "zel_data_chave", "zel_hoje", "zel_igual_sem_caixa",
               "zel_instante", "zel_letra_estado_proposta", "zel_momento_dmy", "zel_no_periodo", "zel_novo_stamp",
               "zel_nulo", "zel_rel_ate", "zel_rel_de", "zel_rel_exportacao", "zel_rel_filtro", "zel_rel_no_periodo",
               "zel_rel_plano", "zel_rel_status", "zel_rel_valor", "zel_rel_visivel", "zel_servidor_agora",
               "zel_texto_igual", "zel_vencimento_loja"},
              "a function of the values it is given (dates, texts, stamps, amounts, a report's filter): it reads "
              "no rows of anyone's");

    // A call declared above; one that is not is the declaration's own fault.
    const auto declarada = [&c](const char* n) -> Chamada& {
        // A linear search that hands back a reference into the list, so whatever the caller sets
        // changes the stored record and not a copy. The comparison is exact, including case. The
        // first match wins: if a name were declared twice, the second record would never receive
        // its positions, rows or written tables.
        for (Chamada& y : c)
            if (y.nome == QLatin1String(n)) return y;
        // The exception carries the missing name as its text, which is enough to find the misspelt
        // or undeclared entry. It leaves the whole function, so no half-filled list is ever
        // returned.
        throw std::logic_error(n);
    };
    // Where the reads by key take it (database::Envio::daChave holds it there): the argument of
    // the administrator's code and of the store's number.
    const auto chave = [&declarada](std::initializer_list<const char*> nomes, int administradora, int loja) {
        // Positions count from zero, and -1 says that the call has no argument of that kind. The
        // administrator always comes first in the helper's parameters, whatever the order in the
        // call itself: chave({...}, 1, 2) means the second argument is the administrator's code
        // and the third the store's number.
        for (const char* n : nomes) {
            Chamada* x = &declarada(n);
            // Both positions are assigned together, so a second chave for the same name would
            // replace the first rather than add to it, and a -1 in it would erase a position
            // already set. Name each call in one group only.
            x->argAdministradora = administradora;
            x->argLoja = loja;
        }
    };
    chave({"cnc_cons_dcont_limite_ant", "cnc_cons_dcont_limite_pos"}, 1, 2);
    chave({"cnc_cons_dcont_intervalo", "cnc_cons_prec_grid"}, 0, 1);
    // The two parts of the key need not be neighbours. Here the administrator is the first
    // argument and the store the fifth, with three others between them.
    chave({"cnc_cons_cman_aj", "cnc_cons_ajustes_exp_arq"}, 0, 4);
    // With no store position, this read is keyed by the administrator alone; the line after it
    // does the reverse for cnc_cons_loja, whose first argument is the store.
    chave({"cnc_cons_admin"}, 0, -1);
    chave({"cnc_cons_loja"}, -1, 0);
    // Where a write's call takes the key of the rows it writes: the run that sends it must hold
    // that key (alcance::Prova::conferir).
    chave({"cnc_atu_status_mf_aj", "cnc_concil_manual_ajustes_inc", "cnc_concil_manual_prec_inc"}, 1, 5);
    chave({"cnc_atu_nsu_aj"}, 2, 6);
    chave({"cnc_atu_status_conc_mb", "cnc_atu_status_conc_rec"}, 1, 2);
    // One place further along than the two calls above, despite the similar name: the
    // administrator is argument 2 and the store argument 3, counted from zero. Merging this line
    // into the previous one would point the check at the wrong values.
    chave({"cnc_atu_status_conc_prec_mb"}, 2, 3);
    chave({"cnc_atu_vlr_cred_prec"}, 2, 4);
    chave({"sp_cnc_concil_manual_rec_inc"}, 1, 3);
    // Only the administrator is given a position for these two, in the third argument. The sibling
    // insertions for adjustments and forecasts carry a store as well and are grouped above with
    // positions 1 and 5.
    chave({"cnc_concil_manual_trans_inc", "cnc_concil_manual_parc_inc"}, 2, -1);
    chave({"sp_concilia_recebimento", "sp_cnc_codigo_origem_exc", "sp_cnc_codigo_origem_inc"}, 0, 1);
    // An export's document-type list is one administrator's: the first argument.
    chave({"sp_assoc_tipo_documento_inc"}, 0, -1);
    // sp_cnc_administradora_inc is missing from this group because the administrator it names does
    // not exist yet; the row pass declares it as new. The insertions for adjustment reasons and
    // products do belong here, since they add a row under an administrator that is already there.
    chave({"sp_cnc_administradora_alt", "sp_cnc_administradora_exc",
           "sp_cnc_motivos_ajuste_alt", "sp_cnc_motivos_ajuste_exc", "sp_cnc_motivos_ajuste_inc",
           "sp_cnc_prod_admin_alt", "sp_cnc_prod_admin_exc", "sp_cnc_prod_admin_inc"},
          0, -1);
    // An external code's administrator is the one it is given (the row's own is held by its read);
    // a replication writes the destination's rows.
    chave({"sp_cnc_admin_externa_alt", "sp_cnc_admin_externa_inc", "sp_cnc_usuario_admin_exc", "sp_cnc_usuario_admin_inc",
           "sp_atu_canc_trans", "sp_atu_pedido_trans", "sp_replica_corigem_adm"},
          1, -1);
    // Only the change and the removal of a store are keyed by an existing store. The insertion is
    // declared as a new row at the end of the row pass, as it is for administrators.
    chave({"sp_cnc_loja_alt", "sp_cnc_loja_exc"}, -1, 0);
    chave({"sp_cnc_usuario_loja_exc", "sp_cnc_usuario_loja_inc", "sp_replica_dcont_loja"}, -1, 1);
    // zel_status_trans_do_ro is not one of the rental calls; it joins them because it too takes
    // the administrator first and the store second.
    chave({"sp_cnc_aluguel_pos_alt", "sp_cnc_aluguel_pos_exc", "sp_cnc_aluguel_pos_inc", "zel_status_trans_do_ro"}, 0, 1);
    // The plain calls and the two replications share the same positions, with the administrator
    // second and the store third. If the signature of one of them changes, it has to leave this
    // group for a line of its own.
    chave({"sp_cnc_dados_antecipacao_alt", "sp_cnc_dados_antecipacao_exc", "sp_cnc_dados_antecipacao_inc",
           "sp_cnc_dant_replica", "sp_cnc_dados_contabeis_alt", "sp_cnc_dados_contabeis_exc", "sp_cnc_dados_contabeis_inc",
           "sp_cnc_dcon_parc_exc", "sp_cnc_dcon_parc_inc", "sp_cnc_dcon_replica"},
          1, 2);
    // The order is reversed here: the store is the first argument and the administrator the
    // second. As the helper takes the administrator's position first, the pair reads 1, 0 and must
    // not be tidied into 0, 1.
    chave({"sp_cnc_recebiveis_proposta_inc"}, 1, 0);
    // The same reversed order as the insertion, moved along by one: store in the second argument,
    // administrator in the third.
    chave({"sp_cnc_recebiveis_proposta_alt"}, 2, 1);
    // The detail lines return to administrator before store, in the third and fourth arguments, so
    // the reversed order of the two proposal calls above does not extend to them.
    chave({"sp_cnc_recebiveis_proposta_det_inc"}, 2, 3);

    // Where a write's call names its rows by a row's key (alcance::Prova::conferir): the row of
    // 'tabela' whose 'colunas' equal these arguments, one the run held.
    const auto linha = [&declarada](std::initializer_list<const char*> nomes, const char* tabela,
                                    std::initializer_list<int> args, std::initializer_list<const char*> colunas,
                                    bool nova = false, bool nome = false) {
        // Each name receives its own copy of the row description. Arguments and columns are
        // matched by position: {0, 1} with two column names ties the first argument to the first
        // column and the second argument to the second, so the two lists need the same length and
        // order.
        for (const char* n : nomes) {
            Chamada::Linha l;
            l.nome = nome;
            l.tabela = QString::fromLatin1(tabela);
            l.args = args;
            for (const char* col : colunas) l.colunas << QString::fromLatin1(col);
            // Marks a row that the call itself creates and that nobody can have held beforehand.
            // It is set for insertions named by their own new key, and left false when an
            // insertion is named through a row that already exists.
            l.nova = nova;
            // Rows are appended, in contrast to chave, which overwrites. A call can therefore be
            // described by several rows through separate linha lines, and repeating a line would
            // leave the same row in the record twice.
            declarada(n).linhas << l;
        }
    };
    // A manual reconciliation's status and its carry-over to the items: by its id.
    linha({"sp_cnc_atu_status_conc", "sp_cnc_atu_status_conc_aj", "sp_cnc_atu_status_conc_par",
           "sp_cnc_atu_status_conc_prec", "sp_concilia_mb_trans", "sp_concilia_mf_trans", "zel_aplica_status_conc",
           "zel_concilia_trans_da_previsao"},
          "cnc_concil_manual", {0}, {"cman_id_conciliacao"});
    // Uses the same table, argument and column as the status calls above, but as a new row: at
    // this point the id in the first argument belongs to the reconciliation being created.
    linha({"sp_cnc_concil_manual_inc"}, "cnc_concil_manual", {0}, {"cman_id_conciliacao"}, true);
    // A proposal's lines and the provisions it links or frees: by the proposal's number and the
    // provision's sequence.
    linha({"sp_cnc_recebiveis_proposta_det_del", "sp_cnc_recebiveis_proposta_alt_status"}, "cnc_recebiveis_proposta", {0},
          {"nsu_proposta"});
    // This call gets two rows. Its second argument is the proposal's number and, by the next line,
    // its first is the provision's sequence, so the order of the lines does not follow the order
    // of the arguments.
    linha({"sp_atu_provisao_rec"}, "cnc_recebiveis_proposta", {1}, {"nsu_proposta"});
    linha({"sp_atu_provisao_rec", "sp_provisao_receb_sint_hist_atu"}, "cnc_provisao_recebimento", {0},
          {"prov_sequencial"});
    // An exported file, by its export's name and sequence, whose flags it undoes.
    linha({"sp_cnc_desfaz_flag_exp"}, "cnc_arquivos_exportados", {0, 1}, {"arqs_nome_exportacao", "aexp_sequencial"});
    // An export's document types, by the export's own row (which stands when it has none).
    linha({"cnc_ex_atdoc_por_exportacao"}, "cnc_arquivos_saida", {0}, {"arqs_nome_exportacao"});
    // The export schedules, by their sequence; a new one by the owners its arguments name.
    linha({"sp_cnc_janela_exportacao_exc"}, "cnc_janela_exportacao", {0}, {"seq_exp"});
    // The schedule's sequence is the second argument here but the first in the removal just above,
    // which is why the two calls cannot share a line although they name the same row.
    linha({"cnc_atu_ordem_janela_exportacao"}, "cnc_janela_exportacao", {1}, {"seq_exp"});
    // The insertion has neither a key position nor a row: there is no existing sequence to name,
    // and the owners are found inside its second argument. This is the only declaration here that
    // sets argArgumentos.
    declarada("sp_cnc_janela_exportacao_inc").argArgumentos = 1;
    // The processors' runs and queue, by their sequence; a new run by its origin.
    linha({"sp_cnc_exec_proc_sts"}, "cnc_exec_proc", {0}, {"or_seq"});
    // The queue entry is named by the third argument, position 2. The first two are not part of
    // the row's key and are not declared.
    linha({"sp_fila_troca_prioridade"}, "cnc_fila_processamento", {2}, {"fila_sequencial"});
    // Although it inserts, the row is not marked as new, because it describes the origin the run
    // belongs to and not the run itself. That origin has to exist already.
    linha({"sp_cnc_exec_proc_inc"}, "cnc_origem_arquivo", {0}, {"or_codigo"});
    // The non-processed files report's rows: by the names of the origin and the store they list.
    linha({"sp_aux_arquivos_nao_proc_inc"}, "cnc_origem_arquivo", {0}, {"or_nome"}, false, true);
    // The second row of the same call, for the store in its second argument. The two trailing
    // flags are both bool and easy to confuse: false is nova and true is nome. Leaving out the
    // false would turn a match by name into a new row without any complaint from the compiler.
    linha({"sp_aux_arquivos_nao_proc_inc"}, "cnc_loja", {1}, {"loj_nome_loja"}, false, true);
    // The file origins, the configuration's entries and the users of the access base, by their code.
    linha({"sp_cnc_origem_arquivo_alt", "sp_cnc_origem_arquivo_exc"}, "cnc_origem_arquivo", {0}, {"or_codigo"});
    // Repeats the key of the change and removal calls, but with the new-row mark, since the origin
    // code in the first argument is only now being taken.
    linha({"sp_cnc_origem_arquivo_inc"}, "cnc_origem_arquivo", {0}, {"or_codigo"}, true);
    // This narrows the configuration writes to one entry, the tipo_config in the first argument,
    // whereas the reads of the same table are declared whole above.
    linha({"sp_cnc_config_alt", "sp_cnc_config_exc"}, "cnc_configuracao", {0}, {"tipo_config"});
    linha({"sp_cnc_config_inc"}, "cnc_configuracao", {0}, {"tipo_config"}, true);
    linha({"sp_crm_usuario_a02", "sp_crm_usuario_e02"}, "crm_usuario", {0}, {"codigo_usuario"});
    // The new user's code is the row's key, so it is marked as new; the change and the removal on
    // the previous line name a user who is already there.
    linha({"sp_crm_usuario_i02"}, "crm_usuario", {0}, {"codigo_usuario"}, true);
    // Sets the store's position alone, the fourteenth argument, and leaves argAdministradora as
    // declared. It comes on top of the row above, so this call is described both by the user's row
    // and by the store written into it. The removal takes no such position.
    declarada("sp_crm_usuario_a02").argLoja = 13;
    declarada("sp_crm_usuario_i02").argLoja = 13;
    // An external code, by itself; a user's links, by his own row.
    linha({"sp_cnc_admin_externa_exc"}, "cnc_admin_externa", {0}, {"aext_adm_codigo_externo"});
    linha({"cnc_ex_usu"}, "cnc_usuario", {0}, {"usu_nome_usuario"});
    // A new administrator and a new store: nobody's yet, by the key the call creates.
    linha({"sp_cnc_administradora_inc"}, "cnc_administradora", {0}, {"adm_codigo_admin"}, true);
    // Kept apart from the store's change and removal, which are keyed through chave: here
    // loj_numero_loja is the number the call is about to create.
    linha({"sp_cnc_loja_inc"}, "cnc_loja", {0}, {"loj_numero_loja"}, true);

    // The owned tables each call writes.
    const auto grava = [&declarada](std::initializer_list<const char*> nomes, std::initializer_list<const char*> tabelas) {
        // Every name gets every table, so a group may only hold calls that write exactly the same
        // set. Seven names with two tables make fourteen entries. The lookup sits in the inner
        // loop, which means that with an empty table list an undeclared name would pass unnoticed
        // instead of throwing.
        for (const char* n : nomes)
            for (const char* t : tabelas) declarada(n).grava << QString::fromLatin1(t);
    };
    // Each table in this pass also stands in the reach given to the same call at the top, and the
    // two are kept by hand. When a call begins to write another table, both places need it.
    grava({"cnc_atu_nsu_aj", "cnc_atu_status_mf_aj", "sp_cnc_atu_status_conc_aj"},
          {"cnc_ajustes"});
    grava({"cnc_atu_ordem_janela_exportacao", "sp_cnc_janela_exportacao_exc", "sp_cnc_janela_exportacao_inc"},
          {"cnc_janela_exportacao"});
    grava({"cnc_atu_status_conc_mb", "sp_atu_canc_trans", "sp_atu_pedido_trans"},
          {"cnc_concil_transacao"});
    // For sp_concilia_recebimento the reach also holds cnc_concil_manual and cnc_loja, which are
    // left out here because they are not declared as written.
    grava({"cnc_atu_status_conc_prec_mb", "sp_concilia_recebimento"},
          {"cnc_concil_parcelas", "cnc_concil_transacao", "cnc_previsao_recebimento"});
    grava({"cnc_atu_status_conc_rec"},
          {"cnc_recebimento"});
    grava({"cnc_atu_vlr_cred_prec", "sp_cnc_atu_status_conc_prec"},
          {"cnc_previsao_recebimento"});
    grava({"cnc_concil_manual_ajustes_inc"},
          {"cnc_concil_manual_ajustes"});
    grava({"cnc_concil_manual_parc_inc"},
          {"cnc_concil_manual_parc"});
    grava({"cnc_concil_manual_prec_inc"},
          {"cnc_concil_manual_prec"});
    grava({"cnc_concil_manual_trans_inc"},
          {"cnc_concil_manual_trans"});
    grava({"cnc_ex_atdoc_por_exportacao", "sp_assoc_tipo_documento_inc"},
          {"cnc_assoc_tipo_documento"});
    // The write goes to the two link tables, while the row that identifies the call is the user's
    // own in cnc_usuario.
    grava({"cnc_ex_usu"},
          {"cnc_usuario_admin", "cnc_usuario_loja"});
    grava({"sp_atu_provisao_rec"},
          {"cnc_provisao_recebimento"});
    grava({"sp_aux_arquivos_nao_proc_inc"},
          {"cnc_aux_arquivos_nao_proc"});
    grava({"sp_cnc_admin_externa_alt", "sp_cnc_admin_externa_exc", "sp_cnc_admin_externa_inc"},
          {"cnc_admin_externa"});
    grava({"sp_cnc_administradora_alt", "sp_cnc_administradora_exc", "sp_cnc_administradora_inc"},
          {"cnc_administradora"});
    grava({"sp_cnc_aluguel_pos_alt", "sp_cnc_aluguel_pos_exc", "sp_cnc_aluguel_pos_inc"},
          {"cnc_aluguel_pos"});
    // These calls come from two kinds of declaration: six are tied to a manual reconciliation by
    // its id, while zel_status_trans_do_ro is held to an administrator and a store. What they
    // write is the same, so they share this entry.
    grava({"sp_cnc_atu_status_conc", "sp_cnc_atu_status_conc_par", "sp_concilia_mb_trans", "sp_concilia_mf_trans", "zel_aplica_status_conc", "zel_concilia_trans_da_previsao", "zel_status_trans_do_ro"},
          {"cnc_concil_parcelas", "cnc_concil_transacao"});
    grava({"sp_cnc_codigo_origem_exc", "sp_cnc_codigo_origem_inc", "sp_replica_corigem_adm"},
          {"cnc_codigo_origem"});
    grava({"sp_cnc_concil_manual_inc"},
          {"cnc_concil_manual"});
    grava({"sp_cnc_concil_manual_rec_inc"},
          {"cnc_concil_manual_rec"});
    grava({"sp_cnc_config_alt", "sp_cnc_config_exc", "sp_cnc_config_inc"},
          {"cnc_configuracao"});
    grava({"sp_cnc_dados_antecipacao_alt", "sp_cnc_dados_antecipacao_exc", "sp_cnc_dados_antecipacao_inc", "sp_cnc_dant_replica"},
          {"cnc_dados_antecipacao"});
    grava({"sp_cnc_dados_contabeis_alt", "sp_cnc_dados_contabeis_exc", "sp_cnc_dados_contabeis_inc"},
          {"cnc_dados_contabeis"});
    grava({"sp_cnc_dcon_parc_exc", "sp_cnc_dcon_parc_inc"},
          {"cnc_dados_contabeis_parc"});
    // The replications write the instalment table together with the main one, so they are kept
    // apart from the single-table groups above. For sp_replica_dcont_loja only the store is given
    // as a key, whereas sp_cnc_dcon_replica has an administrator and a store.
    grava({"sp_cnc_dcon_replica", "sp_replica_dcont_loja"},
          {"cnc_dados_contabeis", "cnc_dados_contabeis_parc"});
    grava({"sp_cnc_desfaz_flag_exp"},
          {"cnc_ajustes", "cnc_arquivos_exportados", "cnc_concil_parcelas", "cnc_concil_transacao"});
    grava({"sp_cnc_exec_proc_inc", "sp_cnc_exec_proc_sts"},
          {"cnc_exec_proc"});
    grava({"sp_cnc_loja_alt", "sp_cnc_loja_exc", "sp_cnc_loja_inc"},
          {"cnc_loja"});
    grava({"sp_cnc_motivos_ajuste_alt", "sp_cnc_motivos_ajuste_exc", "sp_cnc_motivos_ajuste_inc"},
          {"cnc_motivos_ajuste"});
    grava({"sp_cnc_origem_arquivo_alt", "sp_cnc_origem_arquivo_exc", "sp_cnc_origem_arquivo_inc"},
          {"cnc_origem_arquivo"});
    grava({"sp_cnc_prod_admin_alt", "sp_cnc_prod_admin_exc", "sp_cnc_prod_admin_inc"},
          {"cnc_produto_admin"});
    grava({"sp_cnc_recebiveis_proposta_alt", "sp_cnc_recebiveis_proposta_inc"},
          {"cnc_recebiveis_proposta"});
    // Separate from the other proposal writes because a change of status also writes the
    // provisions. It is identified by the proposal's number alone.
    grava({"sp_cnc_recebiveis_proposta_alt_status"},
          {"cnc_provisao_recebimento", "cnc_recebiveis_proposta"});
    grava({"sp_cnc_recebiveis_proposta_det_del", "sp_cnc_recebiveis_proposta_det_inc"},
          {"cnc_recebiveis_proposta_det"});
    grava({"sp_cnc_usuario_admin_exc", "sp_cnc_usuario_admin_inc"},
          {"cnc_usuario_admin"});
    grava({"sp_cnc_usuario_loja_exc", "sp_cnc_usuario_loja_inc"},
          {"cnc_usuario_loja"});
    grava({"sp_crm_usuario_a02", "sp_crm_usuario_e02", "sp_crm_usuario_i02"},
          {"crm_usuario"});
    grava({"sp_fila_troca_prioridade"},
          {"cnc_fila_processamento"});
    // The history table is what gets written, but the row that identifies the call is in
    // cnc_provisao_recebimento, by the sequence in its first argument.
    grava({"sp_provisao_receb_sint_hist_atu"},
          {"cnc_provisao_receb_hist"});
    // All four passes have to be finished here: the helpers and the references they gave out refer
    // to the local list and end with this function.
    return c;
}

}  // namespace donos
