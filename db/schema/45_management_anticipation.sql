-- The anticipation views the management views read.

-- The instalments not yet paid, with what is already offered in a proposal that stands
-- (pending, approved or exported) and what is still available: one row per instalment, its
-- term in days from the sale to the payment date, and the counts of offered and available
-- transactions (1 or 0) that weigh the average terms.
CREATE VIEW VW_ANT_RECEBIVEIS_A_OFERTAR AS
SELECT p.CParc_Data_Prev_Pag AS data_pagamento, t.Conc_Data_Transacao AS conc_data_transacao,
       t.Adm_Codigo_Admin AS adm_codigo_admin, t.Loj_Numero_Loja,
       (p.CParc_Data_Prev_Pag - t.Conc_Data_Transacao::date) AS prazo_geral,
       CASE WHEN o.ofertada THEN p.CParc_Data_Prev_Pag - t.Conc_Data_Transacao::date ELSE 0 END AS prazo_ofertado,
       CASE WHEN o.ofertada THEN 0 ELSE p.CParc_Data_Prev_Pag - t.Conc_Data_Transacao::date END AS prazo_disponivel,
       CASE WHEN o.ofertada THEN 1 ELSE 0 END AS qtd_transacoes_ofertadas,
       CASE WHEN o.ofertada THEN 0 ELSE 1 END AS qtd_transacoes_disponiveis,
       p.CParc_Valor_Parcela AS valor_geral,
       CASE WHEN o.ofertada THEN p.CParc_Valor_Parcela ELSE 0 END AS valor_ofertado,
       CASE WHEN o.ofertada THEN 0 ELSE p.CParc_Valor_Parcela END AS valor_disponivel
  FROM cnc_concil_parcelas p
  JOIN cnc_concil_transacao t USING (conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao)
 CROSS JOIN LATERAL (
        SELECT EXISTS (SELECT 1 FROM cnc_recebiveis_proposta_parcelas pp
                         JOIN cnc_recebiveis_proposta r ON r.NSU_Proposta = pp.NSU_PROPOSTA
                        WHERE pp.CONC_NSU_ADMIN = p.conc_nsu_admin AND pp.ADM_CODIGO_ADMIN = p.Adm_Codigo_Admin
                          AND pp.CONC_DATA_TRANSACAO = p.Conc_Data_Transacao
                          AND pp.CPARC_NUMERO_PARCELA = p.CParc_Numero_Parcela
                          AND r.Status_Proposta IN ('P', 'A', 'S')) AS ofertada) o
 WHERE p.CParc_Data_Pag_Real IS NULL AND p.CParc_Data_Prev_Pag IS NOT NULL;

-- The instalments assigned to the fund by an approved or exported proposal, and those whose
-- proposal was later cancelled or reversed: the gross amount assigned, its cancelled part,
-- the part whose financial movement is reconciled, the part still waiting for its payment,
-- and what the administrator pays (the instalment's net amount).
CREATE VIEW VW_ANT_CONT_FLUXO_PARCELAS AS
SELECT coalesce(pp.DATA_VENCIMENTO, p.CParc_Data_Prev_Pag) AS data_pagamento, r.NSU_Proposta AS nsu_proposta,
       r.Status_Proposta AS status_proposta, p.Adm_Codigo_Admin AS adm_codigo_admin, r.Loj_Numero_Loja,
       p.conc_nsu_admin, p.Conc_Data_Transacao AS conc_data_transacao, p.CParc_Numero_Parcela AS cparc_numero_parcela,
       p.CParc_Valor_Parcela AS valor_ofertado,
       CASE WHEN c.cancelada THEN p.CParc_Valor_Parcela ELSE 0 END AS valor_cancelado,
       CASE WHEN NOT c.cancelada AND p.CParc_Conc_Admin_Mov_Financ IN ('CM', '00') THEN p.CParc_Valor_Parcela ELSE 0 END
           AS valor_status_1,
       CASE WHEN NOT c.cancelada AND p.CParc_Conc_Admin_Mov_Financ IS DISTINCT FROM 'CM'
                 AND p.CParc_Conc_Admin_Mov_Financ IS DISTINCT FROM '00' AND p.CParc_Data_Pag_Real IS NULL
            THEN p.CParc_Valor_Parcela ELSE 0 END AS valor_status_2,
       CASE WHEN c.cancelada THEN 0 ELSE coalesce(p.valor_liquido, p.CParc_Valor_Parcela) END AS receber_adm
  FROM cnc_recebiveis_proposta_parcelas pp
  JOIN cnc_recebiveis_proposta r ON r.NSU_Proposta = pp.NSU_PROPOSTA
  JOIN cnc_concil_parcelas p ON p.conc_nsu_admin = pp.CONC_NSU_ADMIN AND p.Adm_Codigo_Admin = pp.ADM_CODIGO_ADMIN
                            AND p.Conc_Data_Transacao = pp.CONC_DATA_TRANSACAO
                            AND p.CParc_Numero_Parcela = pp.CPARC_NUMERO_PARCELA
 CROSS JOIN LATERAL (SELECT r.Status_Proposta IN ('C', 'E', 'X') AS cancelada) c
 WHERE r.Status_Proposta IN ('A', 'S', 'C', 'E', 'X');

-- The activity log read back by the command-log inquiry: each row with the description of its
-- screen or function and of the entry. A row written before the log masked a program's password
-- argument ("-p x") and left out its arguments reads so here too, in the print as on the screen:
-- the program alone (the client's fnSemArgumentosDePrograma).
CREATE FUNCTION zel_sem_argumentos(p_texto text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT regexp_replace(regexp_replace(p_texto,
               '(\S)((?:[ \t]+-[A-Za-z](?=[ \t]|''|;|$)(?:[ \t]+(?:[^\s'';\-]|'''')(?:[^\s'';]|'''')*)?)+)', '\1', 'g'),
           '(^|\s)(-p\s+)\S+', '\1\2***', 'g')
$$;

CREATE VIEW VW_LOG_COMANDOS AS
SELECT l.LogA_Sequencial, l.Codigo_Usuario, l.Cod_Opcao_Menu, o.Descr_Acesso,
       zel_sem_argumentos(l.Auditoria_Ativ) AS Auditoria_Ativ,
       zel_sem_argumentos(l.Valor_Campos) AS Valor_Campos,
       l.Data_Hora_Ativ, o.Explicacao_Menu AS descricao
  FROM CNC_LOG_ATIVIDADE l
  LEFT JOIN opcao_menu o ON o.Cod_Opcao_Menu = l.Cod_Opcao_Menu;

-- The cash flow of the anticipation exports: per export, administrator and store, the sales the export
-- handed over (offered), what the administrator pays the fund for them, for cancelled sales,
-- and what was already paid the normal way.
CREATE VIEW VW_ANT_CONTROLE_FLUXO AS
SELECT e.AExp_Data_Exportacao AS data_exportacao, e.AExp_Sequencial AS aexp_sequencial,
       e.ArqS_Nome_Exportacao AS arqs_nome_exportacao, x.Adm_Codigo_Admin AS adm_codigo_admin,
       t.Loj_Numero_Loja AS loj_numero_loja,
       sum(coalesce(t.CSint_Valor_Admin, 0)) AS valor_oferecido,
       sum(coalesce(t.CSint_Valor_Admin, 0) - coalesce(t.Conc_Valor_Cancelado, 0)) AS valor_fdic,
       sum(coalesce(t.Conc_Valor_Cancelado, 0)) AS valor_fdic_canceladas,
       sum(CASE WHEN t.Csint_Data_Pag_Real IS NOT NULL
                THEN coalesce(t.CSint_Valor_Admin, 0) - coalesce(t.Conc_Valor_Cancelado, 0) ELSE 0 END)
           AS valor_fdic_pag_normal
  FROM cnc_arquivos_exportados e
  JOIN cnc_arquivos_exportados_trans x ON x.ArqS_Nome_Exportacao = e.ArqS_Nome_Exportacao
                                      AND x.AExp_Sequencial = e.AExp_Sequencial
  JOIN cnc_concil_transacao t ON t.conc_nsu_admin = x.conc_nsu_admin AND t.Adm_Codigo_Admin = x.Adm_Codigo_Admin
                             AND t.Conc_Data_Transacao = x.Conc_Data_Transacao
 GROUP BY e.AExp_Data_Exportacao, e.AExp_Sequencial, e.ArqS_Nome_Exportacao, x.Adm_Codigo_Admin, t.Loj_Numero_Loja;
