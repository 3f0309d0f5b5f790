-- The reconciliation inquiry's views, alias grid in the client's statement: one row per
-- transaction (all, by PBM, by payment modality) or per instalment, each with an _EXP twin
-- holding only exported rows. Statuses carry the list's names; the origin columns hold "*"
-- when that side reported the sale; the export columns are those of the latest export.
CREATE OR REPLACE VIEW vw_concil_grid_base AS
SELECT t.*, a.Adm_Nome_Administradora, l.Loj_Nome_Loja,
       CASE WHEN t.conc_nsu_admin >= 0 THEN t.conc_nsu_admin END AS NSU_Admin,
       t.CSint_Conc_Admin_Mov_Vendas AS Conc_Admin_Mov_Vendas,
       t.CSint_Conc_Admin_Mov_Financ AS Conc_Admin_Mov_Financ,
       t.CSint_Conc_Admin_Mov_Banco AS Conc_Admin_Mov_Banco,
       t.CSint_Conc_Admin_Evt_Fut AS Conc_Admin_Evt_Fut,
       (CASE WHEN t.CSint_AProc_Origem_Vendas IS NOT NULL THEN '*' END)::char(1) AS Origem_Admin,
       (CASE WHEN t.CSint_AProc_Origem_Loja IS NOT NULL THEN '*' END)::char(1) AS Origem_Loja,
       (CASE WHEN t.CSint_AProc_Origem_Tef IS NOT NULL THEN '*' END)::char(1) AS Origem_Tef,
       x.ArqS_Nome_Exportacao, x.AExp_Sequencial, x.AExp_Data_Exportacao, x.AExp_Flag_Resposta
  FROM cnc_concil_transacao t
  JOIN cnc_administradora a ON a.Adm_Codigo_Admin = t.Adm_Codigo_Admin
  JOIN cnc_loja l ON l.Loj_Numero_Loja = t.Loj_Numero_Loja
  LEFT JOIN LATERAL (
      SELECT e.ArqS_Nome_Exportacao, e.AExp_Sequencial, e.AExp_Data_Exportacao, e.AExp_Flag_Resposta
        FROM cnc_arquivos_exportados_trans et
        JOIN cnc_arquivos_exportados e
          ON e.ArqS_Nome_Exportacao = et.ArqS_Nome_Exportacao AND e.AExp_Sequencial = et.AExp_Sequencial
       WHERE et.conc_nsu_admin = t.conc_nsu_admin AND et.Adm_Codigo_Admin = t.Adm_Codigo_Admin
         AND et.Conc_Data_Transacao = t.Conc_Data_Transacao
       ORDER BY e.AExp_Data_Exportacao DESC
       LIMIT 1) x ON true;

CREATE OR REPLACE VIEW VW_Concil_Sintetica_GRID AS
SELECT b.*, fn_ValorValido(b.CSint_Valor_Tef, b.CSint_Valor_Admin, b.CSint_Valor_Loja) AS Valor_Valido,
       NULL::varchar(50) AS Mod_Descricao
  FROM vw_concil_grid_base b;

CREATE OR REPLACE VIEW VW_Concil_Sintetica_GRID_EXP AS
SELECT * FROM VW_Concil_Sintetica_GRID WHERE CSint_Flag_Exportado IS NOT NULL;

-- One row per payment modality of a transaction, valued by the modality's part.
CREATE OR REPLACE VIEW VW_Concil_Modalidade_GRID AS
SELECT b.*, m.CMod_Valor_Loja AS Valor_Valido, md.Mod_Descricao
  FROM vw_concil_grid_base b
  JOIN cnc_concil_modalidade m
    ON m.conc_nsu_admin = b.conc_nsu_admin AND m.Adm_Codigo_Admin = b.Adm_Codigo_Admin
   AND m.Conc_Data_Transacao = b.Conc_Data_Transacao
  JOIN cnc_modalidade md ON md.Mod_Codigo = m.Mod_Codigo;

CREATE OR REPLACE VIEW VW_Concil_Modalidade_GRID_EXP AS
SELECT * FROM VW_Concil_Modalidade_GRID WHERE CSint_Flag_Exportado IS NOT NULL;

-- PBM sales: what the store was paid and what is left to receive; the payment dates under the
-- instalment names too, as the search filters them.
CREATE OR REPLACE VIEW VW_Concil_Sintetica_PBM_GRID AS
SELECT g.*, g.CSint_Valor_Loja AS Valor_Pago_Loja,
       g.Valor_Valido - coalesce(g.CDet_Valor_Desconto, 0) AS Valor_A_Receber,
       g.CSint_Data_Prev_Pag AS CParc_Data_Prev_Pag, g.Csint_Data_Pag_Real AS CParc_Data_Pag_Real
  FROM VW_Concil_Sintetica_GRID g
 WHERE g.Prod_Codigo = 'PB';

CREATE OR REPLACE VIEW VW_Concil_Sintetica_PBM_GRID_EXP AS
SELECT * FROM VW_Concil_Sintetica_PBM_GRID WHERE CSint_Flag_Exportado IS NOT NULL;

-- One row per instalment, valued by the instalment; Numero_Parcelas is the text "n/N" (instalment
-- n of N, each of at least two digits: "02/10"). An instalment has statuses of its own for the
-- financial and the bank movement: the list shows and filters MF and MB under the transaction's
-- names, so here those names carry the instalment's (a reconciled instalment shows as such and
-- its status filter finds it). The base's column list is read at load time, so a column added
-- to the base reaches this view too.
DO $$
DECLARE
    base text;
BEGIN
    SELECT string_agg('b.' || quote_ident(c.column_name), ', ' ORDER BY c.ordinal_position) INTO base
      FROM information_schema.columns c
     WHERE c.table_schema = current_schema() AND c.table_name = 'vw_concil_grid_base'
       AND c.column_name NOT IN ('conc_admin_mov_financ', 'conc_admin_mov_banco');
    EXECUTE format($f$
CREATE OR REPLACE VIEW VW_Concil_GRID AS
SELECT %s,
       p.CParc_Conc_Admin_Mov_Financ AS Conc_Admin_Mov_Financ, p.CParc_Conc_Admin_Mov_Banco AS Conc_Admin_Mov_Banco,
       p.CParc_Valor_Parcela AS Valor_Valido, NULL::varchar(50) AS Mod_Descricao,
       (lpad(p.CParc_Numero_Parcela::text, greatest(2, length(p.CParc_Numero_Parcela::text)), '0') || '/' ||
        lpad(b.CSint_Numero_Parcelas::text, greatest(2, length(b.CSint_Numero_Parcelas::text)), '0'))::varchar(11)
           AS Numero_Parcelas,
       p.CParc_Numero_Parcela, p.CParc_Valor_Parcela,
       p.CParc_Data_Contabil, p.CParc_Data_Prev_Pag, p.CParc_Data_Pag_Real, p.CParc_Conc_Admin_Mov_Financ,
       p.CParc_Conc_Admin_Mov_Banco, p.CParc_Flag_Exportado
  FROM vw_concil_grid_base b
  JOIN cnc_concil_parcelas p
    ON p.conc_nsu_admin = b.conc_nsu_admin AND p.Adm_Codigo_Admin = b.Adm_Codigo_Admin
   AND p.Conc_Data_Transacao = b.Conc_Data_Transacao
$f$, base);
END $$;

CREATE OR REPLACE VIEW VW_Concil_GRID_EXP AS
SELECT * FROM VW_Concil_GRID WHERE CSint_Flag_Exportado IS NOT NULL OR CParc_Flag_Exportado IS NOT NULL;

-- The lists of the inquiry's filters: TEF statuses, capture types and response codes.
CREATE OR REPLACE FUNCTION CNC_CONS_ST()
RETURNS TABLE (st_Codigo char(1), st_Status varchar)
LANGUAGE sql STABLE AS $$ SELECT s.st_Codigo, s.st_Status FROM cnc_status_tef s ORDER BY s.st_Status $$;

CREATE OR REPLACE FUNCTION CNC_CONS_TC()
RETURNS TABLE (tc_codigo varchar, tc_descricao varchar)
LANGUAGE sql STABLE AS $$ SELECT t.tc_codigo, t.tc_descricao FROM cnc_tipo_captura t ORDER BY t.tc_descricao $$;

CREATE OR REPLACE FUNCTION CNC_CONS_LISTA_CRESP()
RETURNS TABLE (CR_Codigo varchar, Descricao varchar)
LANGUAGE sql STABLE AS $$ SELECT c.CR_Codigo, c.CR_Descricao FROM cnc_codigo_resposta c ORDER BY c.CR_Codigo $$;

-- SQL Server converts a number compared with LIKE to text ("Conc_NSU_Admin LIKE '12%'");
-- the stand-in does the same for the NSU's bigint.
CREATE OR REPLACE FUNCTION fn_bigint_like(bigint, text) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT $1::text LIKE $2 $$;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_operator WHERE oprname = '~~' AND oprleft = 'bigint'::regtype
                                                AND oprright = 'text'::regtype) THEN
        CREATE OPERATOR ~~ (LEFTARG = bigint, RIGHTARG = text, FUNCTION = fn_bigint_like);
    END IF;
END $$;
