-- What each login may write. The data login (zel_dados) reads the users, profiles and grants
-- its statements join, but writes none of them: a statement that ran on it by mistake cannot
-- raise anyone's rights. It may only take the deleted administrator's links away with it (the
-- administrators' registry removes them together). The access-control login (zel_acesso)
-- writes users, profiles, grants, passwords and the registries kept on that base, never the
-- reconciliation data. One base (zel_unica, a member of both) keeps what both need.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON
    opcao_menu, crm_menu, crm_perfil, crm_opcao_menu_perfil, cnc_usuario, cnc_usuario_senhas, crm_usuario,
    cnc_usuario_loja
FROM zel_dados;
REVOKE INSERT, UPDATE, TRUNCATE ON cnc_usuario_admin FROM zel_dados;

REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON
    cnc_concil_transacao, cnc_concil_modalidade, cnc_concil_parcelas, cnc_concil_lote,
    cnc_previsao_recebimento, cnc_recebimento, cnc_saldo_admin, cnc_ajustes, cnc_ajustes_aux,
    cnc_concil_manual, cnc_concil_manual_trans, cnc_concil_manual_parc, cnc_concil_manual_ajustes,
    cnc_concil_manual_rec, cnc_concil_manual_prec,
    cnc_arquivos_processados, cnc_arquivos_exportados, cnc_arquivos_exportados_trans,
    cnc_arquivos_exportados_parc, cnc_arquivos_exportados_ajustes,
    cnc_desc_concil, cnc_desc_prec, cnc_desc_ajustes, cnc_desc_rec, cnc_erros_generic,
    cnc_dados_contabeis, cnc_dados_contabeis_parc, cnc_fechamento_contabil, cnc_dados_antecipacao,
    cnc_recebiveis_proposta, cnc_recebiveis_proposta_det, cnc_recebiveis_proposta_transacao,
    cnc_recebiveis_proposta_parcelas, cnc_provisao_recebimento, cnc_provisao_receb_hist
FROM zel_acesso;
