-- The adjustment detail, the automatic reconciliation of adjustments and the complete export:
-- the reads of one adjustment by its key, the transaction lookup, the manual reconciliation of
-- a transaction's dimension, the MF status update, the adjustment item of a manual
-- reconciliation and the chargeback view.
--
-- The adjustment key, always in this order: 'administrator', 'RV', 'adjustment date',
-- 'payment date', store, 'identifier'. Dates arrive as 'DD/MM/YYYY' texts (the status update
-- receives the workstation's plain date text, with a time when it is not midnight); a Null
-- date arrives as ''.

CREATE OR REPLACE FUNCTION zel_data_chave(p text) RETURNS date
LANGUAGE sql IMMUTABLE AS $$ SELECT zel_data(p)::date $$;

-- One adjustment with everything the detail shows; the transaction's instalment count for the
-- transaction detail. The forecast variant matches the payment date actually used (the one the
-- forecast list hands on), which may still be unknown. PL/pgSQL keeps the plan of the view's
-- query for the session: the simple export calls it once per row.
DO $$
DECLARE
    v record;
BEGIN
    FOR v IN SELECT * FROM (VALUES ('CNC_CONS_AJ_DET', 'VW_AJUSTES_GRID', 'PRec_Data_Pag'),
                                   ('CNC_CONS_AJ_DET_AUX', 'VW_AJUSTES_GRID_AUX', 'Data_Pagamento')) x(nome, visao, pagto)
    LOOP
        EXECUTE format($f$
CREATE OR REPLACE FUNCTION %1$s(p_admin text, p_rv text, p_data_aj text, p_data_pag text, p_loja bigint,
        p_ident text)
RETURNS TABLE (Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, Loj_Numero_Loja integer,
               LOJ_NOME_LOJA varchar, AJ_LOJA_ORIGINAL integer, LOJ_NOME_LOJA_ORIGINAL varchar,
               Aj_Numero_RV varchar, Aj_RV_Original varchar, Aj_Data_Ajuste date, PRec_Data_Pag date,
               Aj_Valor_Ajuste numeric, Aj_Identificador varchar, Aj_Num_Cartao varchar, Aj_Numero_Cupom varchar,
               AJ_CODIGO_AUTORIZACAO varchar, Aj_Data_Carta date, Aj_Mes_Referencia varchar,
               Aj_Num_Referencia varchar, Aj_Flag_Exportado bigint, Aj_Conc_Admin_Mov_Financ char(2),
               MOT_DESCRICAO varchar, TA_DESCRICAO varchar, prod_nome_produto varchar,
               Conc_Data_Transacao timestamp(0), conc_nsu_admin varchar, conc_numero_pedido varchar,
               CSint_Numero_Parcelas smallint)
LANGUAGE plpgsql STABLE AS $b$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    SELECT g.Adm_Codigo_Admin, g.Adm_Nome_Administradora, g.Loj_Numero_Loja, g.Loj_Nome_Loja, g.Aj_Loja_Original,
           g.LOJ_NOME_LOJA_ORIGINAL, g.Aj_Numero_RV, g.Aj_RV_Original, g.Aj_Data_Ajuste, g.PRec_Data_Pag,
           g.Aj_Valor_Ajuste, g.Aj_Identificador, g.Aj_Num_Cartao, g.Aj_Numero_Cupom, g.AJ_CODIGO_AUTORIZACAO,
           g.Aj_Data_Carta, g.Aj_Mes_Referencia, g.Aj_Num_Referencia, g.Aj_Flag_Exportado,
           g.Aj_Conc_Admin_Mov_Financ, g.Mot_Descricao, g.TA_Descricao, g.Prod_Nome_Produto,
           g.Conc_Data_Transacao, g.Conc_NSU_Admin, g.Conc_Numero_Pedido, t.CSint_Numero_Parcelas
      FROM %2$s g
      LEFT JOIN cnc_concil_transacao t
        ON t.conc_nsu_admin = g.Conc_NSU_Admin::bigint AND t.Adm_Codigo_Admin = g.Adm_Codigo_Admin
       AND t.Conc_Data_Transacao = g.Conc_Data_Transacao
     WHERE g.Adm_Codigo_Admin = p_admin AND g.Aj_Numero_RV = p_rv AND g.Aj_Data_Ajuste = zel_data_chave(p_data_aj)
       AND g.%3$s IS NOT DISTINCT FROM zel_data_chave(p_data_pag) AND g.Loj_Numero_Loja = p_loja
       AND g.Aj_Identificador = p_ident
     LIMIT 1;
END
$b$
$f$, v.nome, v.visao, v.pagto);
    END LOOP;
END $$;

-- The export files that carried an adjustment.
CREATE OR REPLACE FUNCTION CNC_CONS_AJUSTES_EXP_ARQ(p_admin text, p_rv text, p_data_aj text, p_data_pag text,
        p_loja bigint, p_ident text)
RETURNS TABLE (ArqS_Nome_Exportacao varchar, AExp_Sequencial integer)
LANGUAGE sql STABLE AS $$
    SELECT e.ArqS_Nome_Exportacao, e.AExp_Sequencial
      FROM cnc_arquivos_exportados_ajustes e
      JOIN cnc_arquivos_exportados x USING (ArqS_Nome_Exportacao, AExp_Sequencial)
     WHERE e.Adm_Codigo_Admin = p_admin AND e.Aj_Numero_RV = p_rv AND e.Aj_Data_Ajuste = zel_data_chave(p_data_aj)
       AND e.PRec_Data_Pag = zel_data_chave(p_data_pag) AND e.Loj_Numero_Loja = p_loja
       AND e.Aj_Identificador = p_ident
     ORDER BY x.AExp_Data_Exportacao, e.ArqS_Nome_Exportacao, e.AExp_Sequencial
$$;

-- The manual reconciliations that hold an adjustment, oldest first.
CREATE OR REPLACE FUNCTION CNC_CONS_CMAN_AJ(p_admin text, p_rv text, p_data_aj text, p_data_pag text,
        p_loja bigint, p_ident text)
RETURNS TABLE (cman_id_conciliacao integer, TCon_Tipo_Conciliacao char(2), CMan_Status_Conciliacao char(2),
               just_desc varchar, Usuario_Incl varchar, CMan_Descricao varchar, data_hora_incl timestamp(0))
LANGUAGE sql STABLE AS $$
    SELECT m.cman_id_conciliacao, m.TCon_Tipo_Conciliacao, m.CMan_Status_Conciliacao, j.just_desc, m.Usuario_Incl,
           m.CMan_Descricao, m.data_hora_incl
      FROM cnc_concil_manual_ajustes i
      JOIN cnc_concil_manual m USING (cman_id_conciliacao)
      LEFT JOIN cnc_justificativa j ON j.just_codigo = m.just_codigo
     WHERE i.Adm_Codigo_Admin = p_admin AND i.Aj_Numero_RV = p_rv AND i.Aj_Data_Ajuste = zel_data_chave(p_data_aj)
       AND i.PRec_Data_Pag = zel_data_chave(p_data_pag) AND i.Loj_Numero_Loja = p_loja
       AND i.Aj_Identificador = p_ident
     ORDER BY m.data_hora_incl, m.cman_id_conciliacao
$$;

-- The transactions of an NSU and administrator on one day (one per store that reported it).
CREATE OR REPLACE FUNCTION CNC_CONS_CTRANS(p_nsu bigint, p_admin text, p_dia date)
RETURNS SETOF vw_concil_transacao_det
LANGUAGE sql STABLE AS $$
    SELECT * FROM vw_concil_transacao_det
     WHERE conc_nsu_admin = p_nsu AND Adm_Codigo_Admin = p_admin
       AND Conc_Data_Transacao >= p_dia AND Conc_Data_Transacao < p_dia + 1
     ORDER BY Conc_Data_Transacao, Loj_Numero_Loja
$$;

-- The manual reconciliation of one dimension of a transaction on a day: the latest first.
CREATE OR REPLACE FUNCTION CNC_CONS_CMAN_TRANS(p_tipo text, p_nsu bigint, p_admin text, p_dia date)
RETURNS TABLE (cman_id_conciliacao integer, cman_status_conciliacao char(2), TCon_Tipo_Conciliacao char(2),
               data_hora_incl timestamp(0))
LANGUAGE sql STABLE AS $$
    SELECT m.cman_id_conciliacao, m.CMan_Status_Conciliacao, m.TCon_Tipo_Conciliacao, m.data_hora_incl
      FROM cnc_concil_manual_trans i
      JOIN cnc_concil_manual m USING (cman_id_conciliacao)
     WHERE m.TCon_Tipo_Conciliacao = btrim(p_tipo) AND i.conc_nsu_admin = p_nsu AND i.Adm_Codigo_Admin = p_admin
       AND i.Conc_Data_Transacao >= p_dia AND i.Conc_Data_Transacao < p_dia + 1
     ORDER BY m.data_hora_incl DESC, m.cman_id_conciliacao DESC
$$;

-- The financial-movement status of one adjustment.
CREATE OR REPLACE FUNCTION CNC_ATU_STATUS_MF_AJ(p_status text, p_admin text, p_rv text, p_data_aj text,
        p_data_pag text, p_loja bigint, p_ident text)
RETURNS void
LANGUAGE sql AS $$
    UPDATE cnc_ajustes SET Aj_Conc_Admin_Mov_Financ = p_status
     WHERE Adm_Codigo_Admin = p_admin AND Aj_Numero_RV = p_rv AND Aj_Data_Ajuste = zel_data_chave(p_data_aj)
       AND PRec_Data_Pag = zel_data_chave(p_data_pag) AND Loj_Numero_Loja = p_loja AND Aj_Identificador = p_ident
$$;

-- An adjustment under a manual reconciliation. An adjustment already in that reconciliation is
-- refused, so that a second run never counts it again; an unknown id or adjustment is refused
-- by the foreign keys.
CREATE OR REPLACE FUNCTION CNC_Concil_Manual_Ajustes_Inc(p_id integer, p_admin varchar, p_rv varchar,
        p_data_aj date, p_data_pag date, p_loja integer, p_ident varchar)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM cnc_concil_manual_ajustes
                WHERE cman_id_conciliacao = p_id AND Adm_Codigo_Admin = p_admin AND Aj_Numero_RV = p_rv
                  AND Aj_Data_Ajuste = p_data_aj AND PRec_Data_Pag = p_data_pag AND Loj_Numero_Loja = p_loja
                  AND Aj_Identificador = p_ident) THEN
        RAISE EXCEPTION 'O ajuste já faz parte da conciliação manual %.', p_id;
    END IF;
    INSERT INTO cnc_concil_manual_ajustes (cman_id_conciliacao, Adm_Codigo_Admin, Aj_Numero_RV, Aj_Data_Ajuste,
            PRec_Data_Pag, Loj_Numero_Loja, Aj_Identificador)
    VALUES (p_id, p_admin, p_rv, p_data_aj, p_data_pag, p_loja, p_ident);
END $$;

-- Chargebacks and every other adjustment with the data of their sales transaction and of
-- their forecast, for the complete export and the chargeback report. Loj_Numero_Loja is the
-- transaction's store; the adjustment's is Loj_Numero_Loja_Ajuste. The filter columns of the
-- adjustment inquiry are all here, with the same types (the NSU and the order number as
-- texts, as the inquiry compares them with LIKE).
CREATE OR REPLACE VIEW VW_REL_CHARGEBACK AS
SELECT coalesce(t.Conc_NSU_Admin_Alt, g.Conc_NSU_Admin) AS "TID/NSU",
       t.Loj_Numero_Loja, t.CSint_Info_Transacao,
       fn_ValorValido(t.CSint_Valor_Tef, t.CSint_Valor_Admin, t.CSint_Valor_Loja) AS "VALOR ORIGINAL DA TRANSAÇÃO",
       t.CSint_Numero_Parcelas, t.CSint_Data_Contabil, t.CSint_Codigo_Autorizacao, t.CDet_Valor_Nominal,
       t.CDet_NSU_Terminal, t.CDet_Numero_Cupom, t.CDet_Maquineta, t.CDet_Data_Terminal, t.CDET_NUMERO_PARCELA,
       t.CDET_VALOR_PARCELA, t.CDet_Autenticacao, t.CDet_Taxa_Servico, t.CDet_Numero_RV, t.CDet_Data_RV,
       t.CDet_Data_Pag_RV, t.Conc_Numero_Pedido::varchar(15) AS conc_numero_pedido, t.Conc_NSU_Admin_Alt,
       t.Conc_Data_Transacao AS "DATA DA AUTORIZAÇÃO",
       CASE WHEN length(btrim(t.CSint_Info_Transacao)) > 10
            THEN left(btrim(t.CSint_Info_Transacao), 6) || repeat('*', length(btrim(t.CSint_Info_Transacao)) - 10)
                 || right(btrim(t.CSint_Info_Transacao), 4)
            ELSE btrim(t.CSint_Info_Transacao) END AS "CARTÃO MASCARADO",
       g.Adm_Nome_Administradora, g.Prod_Codigo, g.Loj_Nome_Loja, g.Aj_Data_Ajuste, g.Aj_Num_Cartao,
       g.Aj_Valor_Ajuste, g.AJ_APROC_ORIGEM_ADMIN, g.Aj_Valor_Cred, g.Aj_Valor_Deb, g.AJ_CODIGO_AUTORIZACAO,
       g.Aj_Numero_Cupom, g.Aj_Numero_RV, g.LOJ_NOME_LOJA_ORIGINAL, g.Mot_Descricao, g.TA_Descricao,
       g.AJ_DATA_ESTORNO, g.Aj_Identificador, g.Aj_Flag_Exportado, g.Aj_Conc_Admin_Mov_Financ, g.Aj_RV_Original,
       g.Conc_NSU_Admin AS conc_nsu_admin, g.Conc_Data_Transacao, g.PRec_Data_Pag, g.Data_Pagamento,
       g.Adm_Codigo_Admin, g.Loj_Numero_Loja AS Loj_Numero_Loja_Ajuste, g.TA_Codigo, g.Aj_Loja_Original,
       g.Aj_Status_Revisao
  FROM VW_AJUSTES_GRID g
  LEFT JOIN cnc_concil_transacao t
    ON t.conc_nsu_admin = g.Conc_NSU_Admin::bigint AND t.Adm_Codigo_Admin = g.Adm_Codigo_Admin
   AND t.Conc_Data_Transacao = g.Conc_Data_Transacao;
