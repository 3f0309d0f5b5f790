-- What was reconciled by hand, as the analytic inquiry, its detail and the statistics read it:
-- one view per kind of item (alias grid in the client's statement), the grouped view of the
-- statistics, the header of one reconciliation, the users who reconciled and the history of
-- the reconciliations of one item. data_movimento is the date the movement period filters.

CREATE OR REPLACE VIEW VW_CONS_CONCIL_MANUAL_TRANS AS
SELECT m.cman_id_conciliacao, a.Adm_Nome_Administradora, l.Loj_Nome_Loja, m.data_hora_incl,
       CASE WHEN t.conc_nsu_admin >= 0 THEN t.conc_nsu_admin END AS nsu_admin, t.Conc_Data_Transacao,
       t.CSint_Numero_Parcelas AS numero_parcelas,
       fn_ValorValido(t.CSint_Valor_Tef, t.CSint_Valor_Admin, t.CSint_Valor_Loja) AS valor_valido,
       m.TCon_Tipo_Conciliacao, m.CMan_Status_Conciliacao, m.cman_status_dv, m.Usuario_Incl, j.just_desc,
       t.Adm_Codigo_Admin, t.CSint_Numero_Parcelas, t.conc_nsu_admin,
       t.Conc_Data_Transacao AS data_movimento, t.Loj_Numero_Loja, m.just_codigo, t.Prod_Codigo
  FROM cnc_concil_manual m
  JOIN cnc_concil_manual_trans i ON i.cman_id_conciliacao = m.cman_id_conciliacao
  JOIN cnc_concil_transacao t
    ON t.conc_nsu_admin = i.conc_nsu_admin AND t.Adm_Codigo_Admin = i.Adm_Codigo_Admin
   AND t.Conc_Data_Transacao = i.Conc_Data_Transacao
  JOIN cnc_administradora a ON a.Adm_Codigo_Admin = t.Adm_Codigo_Admin
  JOIN cnc_loja l ON l.Loj_Numero_Loja = t.Loj_Numero_Loja
  LEFT JOIN cnc_justificativa j ON j.just_codigo = m.just_codigo;

-- One row per instalment reconciled, valued by the instalment; cparc_numero_parcela names it.
CREATE OR REPLACE VIEW VW_CONS_CONCIL_MANUAL_PARC AS
SELECT m.cman_id_conciliacao, a.Adm_Nome_Administradora, l.Loj_Nome_Loja, m.data_hora_incl,
       CASE WHEN t.conc_nsu_admin >= 0 THEN t.conc_nsu_admin END AS nsu_admin, t.Conc_Data_Transacao,
       t.CSint_Numero_Parcelas AS numero_parcelas, p.CParc_Valor_Parcela AS valor_valido,
       m.TCon_Tipo_Conciliacao, m.CMan_Status_Conciliacao, m.cman_status_dv, m.Usuario_Incl, j.just_desc,
       t.Adm_Codigo_Admin, t.CSint_Numero_Parcelas, t.conc_nsu_admin, p.cparc_numero_parcela,
       t.Conc_Data_Transacao AS data_movimento, t.Loj_Numero_Loja, m.just_codigo, t.Prod_Codigo
  FROM cnc_concil_manual m
  JOIN cnc_concil_manual_parc i ON i.cman_id_conciliacao = m.cman_id_conciliacao
  JOIN cnc_concil_parcelas p
    ON p.conc_nsu_admin = i.conc_nsu_admin AND p.Adm_Codigo_Admin = i.Adm_Codigo_Admin
   AND p.Conc_Data_Transacao = i.Conc_Data_Transacao AND p.CParc_Numero_Parcela = i.CParc_Numero_Parcela
  JOIN cnc_concil_transacao t
    ON t.conc_nsu_admin = p.conc_nsu_admin AND t.Adm_Codigo_Admin = p.Adm_Codigo_Admin
   AND t.Conc_Data_Transacao = p.Conc_Data_Transacao
  JOIN cnc_administradora a ON a.Adm_Codigo_Admin = t.Adm_Codigo_Admin
  JOIN cnc_loja l ON l.Loj_Numero_Loja = t.Loj_Numero_Loja
  LEFT JOIN cnc_justificativa j ON j.just_codigo = m.just_codigo;

CREATE OR REPLACE VIEW VW_CONS_CONCIL_MANUAL_AJ AS
SELECT m.cman_id_conciliacao, a.Adm_Nome_Administradora, l.Loj_Nome_Loja, m.data_hora_incl,
       aj.Aj_Numero_RV, aj.Aj_Data_Ajuste, aj.PRec_Data_Pag, aj.Aj_Identificador, aj.Aj_Valor_Ajuste,
       m.TCon_Tipo_Conciliacao, m.CMan_Status_Conciliacao, m.cman_status_dv, m.Usuario_Incl, j.just_desc,
       aj.Adm_Codigo_Admin, aj.Loj_Numero_Loja,
       aj.Aj_Data_Ajuste AS data_movimento, m.just_codigo, aj.Prod_Codigo,
       NULL::bigint AS conc_nsu_admin
  FROM cnc_concil_manual m
  JOIN cnc_concil_manual_ajustes i ON i.cman_id_conciliacao = m.cman_id_conciliacao
  JOIN cnc_ajustes aj
    ON aj.Adm_Codigo_Admin = i.Adm_Codigo_Admin AND aj.Aj_Numero_RV = i.Aj_Numero_RV
   AND aj.Aj_Data_Ajuste = i.Aj_Data_Ajuste AND aj.PRec_Data_Pag = i.PRec_Data_Pag
   AND aj.Loj_Numero_Loja = i.Loj_Numero_Loja AND aj.Aj_Identificador = i.Aj_Identificador
  JOIN cnc_administradora a ON a.Adm_Codigo_Admin = aj.Adm_Codigo_Admin
  JOIN cnc_loja l ON l.Loj_Numero_Loja = aj.Loj_Numero_Loja
  LEFT JOIN cnc_justificativa j ON j.just_codigo = m.just_codigo;

-- A receipt item names no bank: the receipt of the lowest bank on that day stands for it.
CREATE OR REPLACE VIEW VW_CONS_CONCIL_MANUAL_REC AS
SELECT m.cman_id_conciliacao, a.Adm_Nome_Administradora, l.Loj_Nome_Loja, m.data_hora_incl,
       i.Rec_Data_Pag, r.Rec_Valor_Credito,
       m.TCon_Tipo_Conciliacao, m.CMan_Status_Conciliacao, m.cman_status_dv, m.Usuario_Incl, j.just_desc,
       i.Adm_Codigo_Admin, i.Loj_Numero_Loja, r.Rec_Banco,
       i.Rec_Data_Pag AS data_movimento, m.just_codigo, NULL::varchar(2) AS Prod_Codigo,
       NULL::bigint AS conc_nsu_admin
  FROM cnc_concil_manual m
  JOIN cnc_concil_manual_rec i ON i.cman_id_conciliacao = m.cman_id_conciliacao
  JOIN LATERAL (SELECT x.Rec_Valor_Credito, x.Rec_Banco FROM cnc_recebimento x
                 WHERE x.Adm_Codigo_Admin = i.Adm_Codigo_Admin AND x.Loj_Numero_Loja = i.Loj_Numero_Loja
                   AND x.Rec_Data_Pag = i.Rec_Data_Pag
                 ORDER BY x.Rec_Banco LIMIT 1) r ON true
  JOIN cnc_administradora a ON a.Adm_Codigo_Admin = i.Adm_Codigo_Admin
  JOIN cnc_loja l ON l.Loj_Numero_Loja = i.Loj_Numero_Loja
  LEFT JOIN cnc_justificativa j ON j.just_codigo = m.just_codigo;

CREATE OR REPLACE VIEW VW_CONS_CONCIL_MANUAL_PR AS
SELECT m.cman_id_conciliacao, a.Adm_Nome_Administradora, l.Loj_Nome_Loja, m.data_hora_incl,
       p.PRec_Data_Pag, p.PRec_Valor_Credito,
       m.TCon_Tipo_Conciliacao, m.CMan_Status_Conciliacao, m.cman_status_dv, m.Usuario_Incl, j.just_desc,
       p.Adm_Codigo_Admin, p.Loj_Numero_Loja, p.PRec_Banco, p.PRec_Data_RO, p.PRec_Numero_RO,
       p.PRec_Data_RO AS data_movimento, m.just_codigo, p.Prod_Codigo, NULL::bigint AS conc_nsu_admin
  FROM cnc_concil_manual m
  JOIN cnc_concil_manual_prec i ON i.cman_id_conciliacao = m.cman_id_conciliacao
  JOIN cnc_previsao_recebimento p
    ON p.Adm_Codigo_Admin = i.Adm_Codigo_Admin AND p.Loj_Numero_Loja = i.Loj_Numero_Loja
   AND p.PRec_Numero_RO = i.PRec_Numero_RO AND p.PRec_Data_RO = i.PRec_Data_RO AND p.PRec_Data_Pag = i.PRec_Data_Pag
  JOIN cnc_administradora a ON a.Adm_Codigo_Admin = p.Adm_Codigo_Admin
  JOIN cnc_loja l ON l.Loj_Numero_Loja = p.Loj_Numero_Loja
  LEFT JOIN cnc_justificativa j ON j.just_codigo = m.just_codigo;

-- The statistics: every transaction and instalment reconciled by hand, with its justification.
-- CMan_Status_Conciliacao (the search's name) and Status_Conciliacao (the report's) are both
-- the status the reconciliation gave.
CREATE OR REPLACE VIEW VW_CONCIL_AGRUPADA AS
SELECT v.cman_id_conciliacao, v.just_codigo, v.just_desc, v.Adm_Codigo_Admin, v.Loj_Numero_Loja, v.Usuario_Incl,
       v.Conc_Data_Transacao, v.CMan_Status_Conciliacao, v.CMan_Status_Conciliacao AS Status_Conciliacao,
       v.TCon_Tipo_Conciliacao, v.valor_valido AS ValorValido
  FROM VW_CONS_CONCIL_MANUAL_TRANS v
UNION ALL
SELECT v.cman_id_conciliacao, v.just_codigo, v.just_desc, v.Adm_Codigo_Admin, v.Loj_Numero_Loja, v.Usuario_Incl,
       v.Conc_Data_Transacao, v.CMan_Status_Conciliacao, v.CMan_Status_Conciliacao,
       v.TCon_Tipo_Conciliacao, v.valor_valido
  FROM VW_CONS_CONCIL_MANUAL_PARC v;

-- The users who recorded manual reconciliations.
CREATE OR REPLACE FUNCTION CNC_CONS_USU_TRANS()
RETURNS TABLE (Usuario_Incl varchar)
LANGUAGE sql STABLE AS $$
    SELECT DISTINCT m.Usuario_Incl FROM cnc_concil_manual m ORDER BY 1
$$;

-- One manual reconciliation with its justification's text.
CREATE OR REPLACE FUNCTION CNC_CONS_CONCIL_MANUAL(p_id bigint)
RETURNS TABLE (cman_id_conciliacao integer, TCon_Tipo_Conciliacao char(2), CMan_Descricao varchar,
               just_codigo integer, just_desc varchar, CMan_Status_Conciliacao char(2), Usuario_Incl varchar,
               data_hora_incl timestamp(0), cman_status_dv char(2))
LANGUAGE sql STABLE AS $$
    SELECT m.cman_id_conciliacao, m.TCon_Tipo_Conciliacao, m.CMan_Descricao, m.just_codigo, j.just_desc,
           m.CMan_Status_Conciliacao, m.Usuario_Incl, m.data_hora_incl, m.cman_status_dv
      FROM cnc_concil_manual m
      LEFT JOIN cnc_justificativa j ON j.just_codigo = m.just_codigo
     WHERE m.cman_id_conciliacao = p_id
$$;

-- The history of one item: every manual reconciliation of it, the latest first. The grid shows
-- the columns as they come, so they are named for the reader.
CREATE OR REPLACE FUNCTION zel_hist_concil_manual(p_ids integer[])
RETURNS TABLE ("Data" timestamp(0), "Tipo" char(2), "Status" char(2), "Div." char(2), "Usuário" varchar,
               "Justificativa" varchar, "Descrição" varchar, "Id" integer)
LANGUAGE sql STABLE AS $$
    SELECT m.data_hora_incl, m.TCon_Tipo_Conciliacao, m.CMan_Status_Conciliacao, m.cman_status_dv, m.Usuario_Incl,
           j.just_desc, m.CMan_Descricao, m.cman_id_conciliacao
      FROM cnc_concil_manual m
      LEFT JOIN cnc_justificativa j ON j.just_codigo = m.just_codigo
     WHERE m.cman_id_conciliacao = ANY (p_ids)
     ORDER BY m.data_hora_incl DESC, m.cman_id_conciliacao DESC
$$;

CREATE OR REPLACE FUNCTION CNC_HIST_CONCIL_MANUAL_TRANS(p_nsu bigint, p_admin text, p_data timestamp)
RETURNS TABLE ("Data" timestamp(0), "Tipo" char(2), "Status" char(2), "Div." char(2), "Usuário" varchar,
               "Justificativa" varchar, "Descrição" varchar, "Id" integer)
LANGUAGE sql STABLE AS $$
    SELECT * FROM zel_hist_concil_manual(ARRAY(
        SELECT i.cman_id_conciliacao FROM cnc_concil_manual_trans i
         WHERE i.conc_nsu_admin = p_nsu AND i.Adm_Codigo_Admin = p_admin AND i.Conc_Data_Transacao = p_data))
$$;

CREATE OR REPLACE FUNCTION CNC_HIST_CONCIL_MANUAL_PARC(p_nsu bigint, p_admin text, p_data timestamp, p_parcela integer)
RETURNS TABLE ("Data" timestamp(0), "Tipo" char(2), "Status" char(2), "Div." char(2), "Usuário" varchar,
               "Justificativa" varchar, "Descrição" varchar, "Id" integer)
LANGUAGE sql STABLE AS $$
    SELECT * FROM zel_hist_concil_manual(ARRAY(
        SELECT i.cman_id_conciliacao FROM cnc_concil_manual_parc i
         WHERE i.conc_nsu_admin = p_nsu AND i.Adm_Codigo_Admin = p_admin AND i.Conc_Data_Transacao = p_data
           AND i.CParc_Numero_Parcela = p_parcela))
$$;

CREATE OR REPLACE FUNCTION CNC_HIST_CONCIL_MANUAL_AJ(p_admin text, p_rv text, p_data_ajuste date, p_data_pag date,
        p_loja integer, p_identificador text)
RETURNS TABLE ("Data" timestamp(0), "Tipo" char(2), "Status" char(2), "Div." char(2), "Usuário" varchar,
               "Justificativa" varchar, "Descrição" varchar, "Id" integer)
LANGUAGE sql STABLE AS $$
    SELECT * FROM zel_hist_concil_manual(ARRAY(
        SELECT i.cman_id_conciliacao FROM cnc_concil_manual_ajustes i
         WHERE i.Adm_Codigo_Admin = p_admin AND i.Aj_Numero_RV = p_rv AND i.Aj_Data_Ajuste = p_data_ajuste
           AND i.PRec_Data_Pag = p_data_pag AND i.Loj_Numero_Loja = p_loja AND i.Aj_Identificador = p_identificador))
$$;

CREATE OR REPLACE FUNCTION CNC_HIST_CONCIL_MANUAL_REC(p_admin text, p_data_pag date, p_loja integer)
RETURNS TABLE ("Data" timestamp(0), "Tipo" char(2), "Status" char(2), "Div." char(2), "Usuário" varchar,
               "Justificativa" varchar, "Descrição" varchar, "Id" integer)
LANGUAGE sql STABLE AS $$
    SELECT * FROM zel_hist_concil_manual(ARRAY(
        SELECT i.cman_id_conciliacao FROM cnc_concil_manual_rec i
         WHERE i.Adm_Codigo_Admin = p_admin AND i.Rec_Data_Pag = p_data_pag AND i.Loj_Numero_Loja = p_loja))
$$;

CREATE OR REPLACE FUNCTION CNC_HIST_CONCIL_MANUAL_PR(p_admin text, p_ro text, p_data_ro date, p_data_pag date,
        p_loja integer)
RETURNS TABLE ("Data" timestamp(0), "Tipo" char(2), "Status" char(2), "Div." char(2), "Usuário" varchar,
               "Justificativa" varchar, "Descrição" varchar, "Id" integer)
LANGUAGE sql STABLE AS $$
    SELECT * FROM zel_hist_concil_manual(ARRAY(
        SELECT i.cman_id_conciliacao FROM cnc_concil_manual_prec i
         WHERE i.Adm_Codigo_Admin = p_admin AND i.PRec_Numero_RO = p_ro AND i.PRec_Data_RO = p_data_ro
           AND i.PRec_Data_Pag = p_data_pag AND i.Loj_Numero_Loja = p_loja))
$$;

-- The reports of the reconciliation inquiry read every transaction with its reconciliation.
CREATE OR REPLACE VIEW VW_Concil_Sintetica_DET AS
SELECT g.*, p.Prod_Nome_Produto
  FROM VW_Concil_Sintetica_GRID g
  LEFT JOIN cnc_produto p ON p.Prod_Codigo = g.Prod_Codigo;
