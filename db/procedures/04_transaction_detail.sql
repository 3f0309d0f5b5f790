-- The transaction detail and the instalment detail: the transaction row, its complementary data,
-- exports, manual reconciliations, modalities and instalments, and the code tables they show.
-- The key everywhere: the NSU (negative = internal id), the administrator and the date-time.

-- The value that counts: the administrator's when it reported the sale, else the TEF's, else the store's.
CREATE OR REPLACE FUNCTION fn_ValorValido(p_tef numeric, p_admin numeric, p_loja numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT coalesce(p_admin, p_tef, p_loja) $$;

-- One transaction as the detail and the manual reconciliation read it: every column of the row
-- with the names of its administrator, store, capture type and order type.
CREATE OR REPLACE VIEW vw_concil_transacao_det AS
SELECT t.*, a.Adm_Nome_Administradora, l.Loj_Nome_Loja, tc.tc_descricao AS TC_Descricao, tt.desc_tipo_trans,
       fn_ValorValido(t.CSint_Valor_Tef, t.CSint_Valor_Admin, t.CSint_Valor_Loja) AS Valor_Valido
  FROM cnc_concil_transacao t
  JOIN cnc_administradora a ON a.Adm_Codigo_Admin = t.Adm_Codigo_Admin
  JOIN cnc_loja l ON l.Loj_Numero_Loja = t.Loj_Numero_Loja
  LEFT JOIN cnc_tipo_captura tc ON tc.tc_codigo = t.CSint_Tipo_Captura
  LEFT JOIN cnc_tipo_transacao tt ON tt.tipo_trans = t.Conc_Tipo_Transacao;

CREATE OR REPLACE FUNCTION CNC_CONS_CSINT_DET(p_nsu bigint, p_admin text, p_data timestamp)
RETURNS SETOF vw_concil_transacao_det
LANGUAGE sql STABLE AS $$
    SELECT * FROM vw_concil_transacao_det
     WHERE conc_nsu_admin = p_nsu AND Adm_Codigo_Admin = p_admin AND Conc_Data_Transacao = p_data
$$;

-- The complementary data, found by the day of the transaction (the callers send no time).
CREATE OR REPLACE FUNCTION CNC_CONS_CDET(p_nsu bigint, p_admin text, p_dia date)
RETURNS SETOF vw_concil_transacao_det
LANGUAGE sql STABLE AS $$
    SELECT * FROM vw_concil_transacao_det
     WHERE conc_nsu_admin = p_nsu AND Adm_Codigo_Admin = p_admin
       AND Conc_Data_Transacao >= p_dia AND Conc_Data_Transacao < p_dia + 1
     ORDER BY Conc_Data_Transacao
$$;

-- The reconciliation statuses.
CREATE OR REPLACE FUNCTION CNC_CONS_SC()
RETURNS TABLE (SC_Codigo char(2), SC_Descricao varchar)
LANGUAGE sql STABLE AS $$
    SELECT s.SC_Codigo, s.SC_Descricao FROM cnc_status_conciliacao s ORDER BY s.SC_Descricao
$$;

CREATE OR REPLACE FUNCTION CNC_CONS_CR(p_codigo text)
RETURNS TABLE (CR_Codigo varchar, CR_Descricao varchar)
LANGUAGE sql STABLE AS $$
    SELECT c.CR_Codigo, c.CR_Descricao FROM cnc_codigo_resposta c WHERE c.CR_Codigo = rtrim(p_codigo)
$$;

CREATE OR REPLACE FUNCTION CNC_CONS_APROC_POR_ID(p_id bigint)
RETURNS SETOF cnc_arquivos_processados
LANGUAGE sql STABLE AS $$
    SELECT * FROM cnc_arquivos_processados WHERE AProc_Identidade = p_id
$$;

-- Files the transaction went out in.
CREATE OR REPLACE FUNCTION CNC_CONS_ARQUIVOS_EXP(p_nsu bigint, p_admin text, p_data timestamp)
RETURNS TABLE (ArqS_Nome_Exportacao varchar, AExp_Sequencial integer, AExp_Data_Exportacao timestamp(0),
               Int_Numero_Lote_Ext varchar, AExp_Nome_Arquivo varchar)
LANGUAGE sql STABLE AS $$
    SELECT e.ArqS_Nome_Exportacao, e.AExp_Sequencial, x.AExp_Data_Exportacao, t.INT_Numero_Lote_Ext,
           x.AExp_Nome_Arquivo
      FROM cnc_arquivos_exportados_trans e
      JOIN cnc_arquivos_exportados x USING (ArqS_Nome_Exportacao, AExp_Sequencial)
      JOIN cnc_concil_transacao t USING (conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao)
     WHERE e.conc_nsu_admin = p_nsu AND e.Adm_Codigo_Admin = p_admin AND e.Conc_Data_Transacao = p_data
     ORDER BY x.AExp_Data_Exportacao, e.ArqS_Nome_Exportacao, e.AExp_Sequencial
$$;

-- Files any instalment of the transaction went out in, with the instalment.
CREATE OR REPLACE FUNCTION CNC_CONS_ARQUIVOS_EXP_PARC(p_nsu bigint, p_admin text, p_data timestamp)
RETURNS TABLE (ArqS_Nome_Exportacao varchar, AExp_Sequencial integer, AExp_Data_Exportacao timestamp(0),
               Int_Numero_Lote_Ext varchar, AExp_Nome_Arquivo varchar, CParc_Numero_Parcela smallint)
LANGUAGE sql STABLE AS $$
    SELECT e.ArqS_Nome_Exportacao, e.AExp_Sequencial, x.AExp_Data_Exportacao, t.INT_Numero_Lote_Ext,
           x.AExp_Nome_Arquivo, e.CParc_Numero_Parcela
      FROM cnc_arquivos_exportados_parc e
      JOIN cnc_arquivos_exportados x USING (ArqS_Nome_Exportacao, AExp_Sequencial)
      JOIN cnc_concil_transacao t USING (conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao)
     WHERE e.conc_nsu_admin = p_nsu AND e.Adm_Codigo_Admin = p_admin AND e.Conc_Data_Transacao = p_data
     ORDER BY e.CParc_Numero_Parcela, x.AExp_Data_Exportacao, e.ArqS_Nome_Exportacao
$$;

-- Manual reconciliations of the whole transaction, oldest first; the user is named Usuario_Altr here.
CREATE OR REPLACE FUNCTION CNC_CONS_CONCILIACOES(p_nsu bigint, p_admin text, p_data timestamp)
RETURNS TABLE (cman_id_conciliacao integer, TCon_Tipo_Conciliacao char(2), CMan_Descricao varchar,
               just_codigo integer, just_desc varchar, CMan_Status_Conciliacao char(2), Usuario_Altr varchar,
               data_hora_incl timestamp(0), CMan_Data_Lote date, CMan_Tipo_Captura varchar)
LANGUAGE sql STABLE AS $$
    SELECT m.cman_id_conciliacao, m.TCon_Tipo_Conciliacao, m.CMan_Descricao, m.just_codigo, j.just_desc,
           m.CMan_Status_Conciliacao, m.Usuario_Incl, m.data_hora_incl, m.CMan_Data_Lote, m.CMan_Tipo_Captura
      FROM cnc_concil_manual_trans i
      JOIN cnc_concil_manual m USING (cman_id_conciliacao)
      LEFT JOIN cnc_justificativa j ON j.just_codigo = m.just_codigo
     WHERE i.conc_nsu_admin = p_nsu AND i.Adm_Codigo_Admin = p_admin AND i.Conc_Data_Transacao = p_data
     ORDER BY m.data_hora_incl, m.cman_id_conciliacao
$$;

-- Manual reconciliations of one instalment, oldest first.
CREATE OR REPLACE FUNCTION CNC_CONS_CMAN_PARC(p_nsu bigint, p_admin text, p_data timestamp, p_parcela integer)
RETURNS TABLE (cman_id_conciliacao integer, TCon_Tipo_Conciliacao char(2), CMan_Descricao varchar,
               just_codigo integer, just_desc varchar, CMan_Status_Conciliacao char(2), Usuario_Incl varchar,
               data_hora_incl timestamp(0))
LANGUAGE sql STABLE AS $$
    SELECT m.cman_id_conciliacao, m.TCon_Tipo_Conciliacao, m.CMan_Descricao, m.just_codigo, j.just_desc,
           m.CMan_Status_Conciliacao, m.Usuario_Incl, m.data_hora_incl
      FROM cnc_concil_manual_parc i
      JOIN cnc_concil_manual m USING (cman_id_conciliacao)
      LEFT JOIN cnc_justificativa j ON j.just_codigo = m.just_codigo
     WHERE i.conc_nsu_admin = p_nsu AND i.Adm_Codigo_Admin = p_admin AND i.Conc_Data_Transacao = p_data
       AND i.CParc_Numero_Parcela = p_parcela
     ORDER BY m.data_hora_incl, m.cman_id_conciliacao
$$;

-- NULL: every payment modality; one code: that one.
CREATE OR REPLACE FUNCTION CNC_CONS_MOD(p_codigo text)
RETURNS TABLE (Mod_Codigo varchar, Mod_Descricao varchar)
LANGUAGE sql STABLE AS $$
    SELECT m.Mod_Codigo, m.Mod_Descricao FROM cnc_modalidade m
     WHERE p_codigo IS NULL OR m.Mod_Codigo = rtrim(p_codigo)
     ORDER BY m.Mod_Descricao
$$;

-- The modalities of a split payment, as the detail's grid shows them: description, then value.
CREATE OR REPLACE FUNCTION CNC_CONSULTA_MODALIDADES(p_nsu bigint, p_admin text, p_dia date)
RETURNS TABLE (Mod_Descricao varchar, CMod_Valor_Loja numeric)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(m.Mod_Descricao, c.Mod_Codigo), c.CMod_Valor_Loja
      FROM cnc_concil_modalidade c
      LEFT JOIN cnc_modalidade m ON m.Mod_Codigo = c.Mod_Codigo
     WHERE c.conc_nsu_admin = p_nsu AND c.Adm_Codigo_Admin = p_admin
       AND c.Conc_Data_Transacao >= p_dia AND c.Conc_Data_Transacao < p_dia + 1
     ORDER BY c.Mod_Codigo
$$;

CREATE OR REPLACE FUNCTION CNC_CONS_IF(p_codigo bigint)
RETURNS TABLE (IF_Codigo integer, IF_Nome varchar)
LANGUAGE sql STABLE AS $$
    SELECT f.IF_Codigo, f.IF_Nome FROM cnc_aux_inst_financeira f WHERE f.IF_Codigo = p_codigo
$$;

-- The instalments of a transaction; the list-shaped names of the two statuses beside the row's own.
CREATE OR REPLACE FUNCTION CNC_CONS_CPARC_GRID(p_nsu bigint, p_admin text, p_data timestamp)
RETURNS TABLE (CParc_Numero_Parcela smallint, CParc_Data_Contabil date, CParc_Valor_Parcela numeric,
               valor_liquido numeric, Conc_Admin_Mov_Financ char(2), Conc_Admin_Mov_Banco char(2),
               Adm_Codigo_Admin varchar, conc_nsu_admin bigint, Conc_Data_Transacao timestamp(0),
               CParc_Data_RV date, CParc_Flag_Exportado bigint, CParc_AProc_Origem_Financ integer,
               CParc_AProc_Origem_Banco integer, CParc_Conc_Admin_Mov_Financ char(2),
               CParc_Conc_Admin_Mov_Banco char(2), CParc_Status_DV_Pag char(1), CParc_Data_Prev_Pag date,
               CParc_Data_Pag_Real date, cparc_numero_rv varchar)
LANGUAGE sql STABLE AS $$
    SELECT p.CParc_Numero_Parcela, p.CParc_Data_Contabil, p.CParc_Valor_Parcela, p.valor_liquido,
           p.CParc_Conc_Admin_Mov_Financ, p.CParc_Conc_Admin_Mov_Banco, p.Adm_Codigo_Admin, p.conc_nsu_admin,
           p.Conc_Data_Transacao, p.CParc_Data_RV, p.CParc_Flag_Exportado, p.CParc_AProc_Origem_Financ,
           p.CParc_AProc_Origem_Banco, p.CParc_Conc_Admin_Mov_Financ, p.CParc_Conc_Admin_Mov_Banco,
           p.CParc_Status_DV_Pag, p.CParc_Data_Prev_Pag, p.CParc_Data_Pag_Real, p.cparc_numero_rv
      FROM cnc_concil_parcelas p
     WHERE p.conc_nsu_admin = p_nsu AND p.Adm_Codigo_Admin = p_admin AND p.Conc_Data_Transacao = p_data
     ORDER BY p.CParc_Numero_Parcela
$$;
