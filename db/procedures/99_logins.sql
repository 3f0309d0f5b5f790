-- What each login may do, granted explicitly: the list beside this file
-- (99_logins.rights) says the same, and the logins' test holds the catalog against it.
--
-- The procedures run with the caller's rights, so a login writes a table only where a window
-- writes it through that login. The data login (zel_dados) reads the users, profiles and grants
-- its statements join but writes none of them, and the statement templates (crm_templates) are
-- read-only to both: a template row or a trigger left by one login would run its text under the
-- other's rights. Neither login may create anything (no CREATE on the schema, no TRIGGER, no
-- REFERENCES) nor empty a table, and the activity log takes rows from both but gives none back.
-- The access-control login (zel_acesso) writes users, profiles, grants, passwords and the
-- processing and export windows it keeps, never the reconciliation data. One base (zel_unica, a
-- member of both) holds what both hold.
REVOKE ALL ON ALL TABLES IN SCHEMA public FROM zel_dados, zel_acesso, zel_unica;
REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM zel_dados, zel_acesso, zel_unica;
REVOKE CREATE ON SCHEMA public FROM PUBLIC, zel_dados, zel_acesso, zel_unica;
GRANT USAGE ON SCHEMA public TO zel_dados, zel_acesso;

GRANT SELECT ON ALL TABLES IN SCHEMA public TO zel_dados, zel_acesso;

-- The data login: the registries, the reconciliation and its batches, the exports' marks, the
-- processing queue, the administrators' links it removes with the administrator.
GRANT INSERT, UPDATE, DELETE ON
    cnc_acquirer, cnc_admin_externa, cnc_administradora, cnc_aluguel_pos, cnc_arquivos_saida,
    cnc_assoc_tipo_documento, cnc_aux_inst_financeira, cnc_configuracao, cnc_dados_antecipacao,
    cnc_dados_contabeis, cnc_feriado_bancario, cnc_justificativa, cnc_loja, cnc_motivos_ajuste,
    cnc_origem_arquivo, cnc_produto, cnc_produto_admin, cnc_tipo_ajuste, cnc_tipo_loja,
    cnc_tipo_operacao
TO zel_dados;
GRANT UPDATE ON
    cnc_ajustes, cnc_arquivos_exportados, cnc_concil_parcelas, cnc_concil_transacao,
    cnc_previsao_recebimento, cnc_provisao_recebimento, cnc_recebimento
TO zel_dados;
GRANT INSERT, DELETE ON
    cnc_codigo_origem, cnc_dados_contabeis_parc, cnc_horario_verao, cnc_recebiveis_cdi,
    cnc_recebiveis_proposta_det
TO zel_dados;
GRANT INSERT ON
    cnc_aux_arquivos_nao_proc, cnc_concil_manual, cnc_concil_manual_ajustes, cnc_concil_manual_parc,
    cnc_concil_manual_prec, cnc_concil_manual_rec, cnc_concil_manual_trans, cnc_fechamento_contabil,
    cnc_janela_exportacao, cnc_log_atividade
TO zel_dados;
GRANT INSERT, UPDATE ON
    cnc_exec_proc, cnc_provisao_receb_hist, cnc_recebiveis_proposta
TO zel_dados;
GRANT UPDATE, DELETE ON
    cnc_fila_processamento
TO zel_dados;
GRANT DELETE ON
    cnc_usuario_admin
TO zel_dados;
GRANT USAGE ON SEQUENCE
    cnc_concil_manual_cman_id_conciliacao_seq, cnc_exec_proc_or_seq_seq,
    cnc_janela_exportacao_seq_exp_seq, cnc_justificativa_just_codigo_seq,
    cnc_log_atividade_loga_sequencial_seq, cnc_recebiveis_cdi_nsu_cdi_seq,
    cnc_recebiveis_proposta_nsu_proposta_seq, cnc_tipo_loja_tploj_codigo_interno_tp_loja_seq,
    cnc_tipo_operacao_tpop_codigo_interno_tp_oper_seq
TO zel_dados;

-- The access-control login: users, profiles, grants and passwords, the processing windows and
-- the export schedule's order and deletions.
GRANT UPDATE, DELETE ON
    cnc_janela_exportacao
TO zel_acesso;
GRANT INSERT, UPDATE, DELETE ON
    cnc_janela_processamento, cnc_usuario, crm_menu, crm_opcao_menu_perfil, crm_perfil, crm_usuario,
    opcao_menu
TO zel_acesso;
GRANT INSERT ON
    cnc_log_atividade
TO zel_acesso;
GRANT INSERT, DELETE ON
    cnc_usuario_admin, cnc_usuario_loja, cnc_usuario_senhas
TO zel_acesso;
GRANT USAGE ON SEQUENCE
    cnc_janela_processamento_janela_sequencial_seq, cnc_log_atividade_loga_sequencial_seq
TO zel_acesso;
