-- Forecasts of receipt by administrator: the inquiry's view, the anticipation charge, one
-- forecast by its key, the adjustments of an RV and the transactions related to an RV.

-- One row per summary (RO) and instalment, with the names the lists show.
CREATE OR REPLACE VIEW VW_Previsao_Recebimento_GRID AS
SELECT p.Adm_Codigo_Admin, a.Adm_Nome_Administradora, p.Loj_Numero_Loja, l.Loj_Nome_Loja,
       p.prod_codigo, pr.Prod_Nome_Produto,
       p.PRec_Numero_RO, p.PREC_NUMERO_RO_EXT, p.PRec_Data_RO, p.PRec_Data_Pag, p.PRec_Data_Pag_Real,
       p.PRec_Data_Envio_Banco, p.PRec_Banco, p.PRec_Agencia, p.PRec_Conta_Corrente,
       p.PRec_Numero_Parcela, p.PRec_Numero_Parcelas,
       (p.PRec_Numero_Parcela || '/' || p.PRec_Numero_Parcelas)::varchar(11) AS Parcela_De_A,
       p.PRec_Conc_Admin_Mov_Financ, p.PRec_Concil_Bancaria,
       p.PRec_Qtd_CV_Aceito, p.PRec_Qtd_CV_Rejeitado,
       p.PRec_Valor_Bruto, p.PRec_Valor_Ajustado, p.PRec_Valor_Credito, p.PRec_Valor_Depositado,
       p.PRec_Valor_Liquido, p.PRec_Valor_Previsto, p.PRec_Valor_Retido, p.PRec_Valor_Comissao,
       p.PRec_Valor_Encargos, p.PRec_Valor_Encargos_Prev, p.PRec_Valor_Isento, p.PRec_Valor_Rejeitado,
       p.Valor_Bruto_PBM,
       -- The plan type the forecast reports select by: cash ('01') or in instalments ('03').
       (CASE WHEN p.PRec_Numero_Parcela = 0 THEN '01' ELSE '03' END)::char(2) AS PRec_Tipo_Plano
  FROM cnc_previsao_recebimento p
  JOIN cnc_administradora a ON a.Adm_Codigo_Admin = p.Adm_Codigo_Admin
  JOIN cnc_loja l ON l.Loj_Numero_Loja = p.Loj_Numero_Loja
  LEFT JOIN cnc_produto pr ON pr.Prod_Codigo = p.prod_codigo;

-- The charge of anticipating a forecast to a date: the adjusted value x rate / 100 x the days
-- from the anticipation date to the payment date / 30, in cents; nothing when the payment is
-- not later than the anticipation. Dates arrive as 'DD/MM/YYYY' texts.
CREATE OR REPLACE FUNCTION fn_ValorTarifaAntecipacao(p_admin text, p_valor numeric, p_taxa numeric,
    p_data_pag text, p_data_antecipacao text)
RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN d.dias > 0 THEN round(coalesce(p_valor, 0) * coalesce(p_taxa, 0) / 100 * d.dias / 30, 2)
                ELSE 0 END
      FROM (SELECT to_date(trim(p_data_pag), 'DD/MM/YYYY') - to_date(trim(p_data_antecipacao), 'DD/MM/YYYY') AS dias) d
$$;

-- One forecast by its five-part key: administrator, store, RO, RO date, payment date. A key
-- without a date (a line whose RV has no forecast) finds nothing, as on SQL Server, where the
-- empty text reads as a date no forecast has.
CREATE OR REPLACE FUNCTION CNC_CONS_PREC_GRID(p_admin text, p_loja integer, p_ro text, p_data_ro text,
    p_data_pag text)
RETURNS SETOF VW_Previsao_Recebimento_GRID
LANGUAGE sql STABLE AS $$
    SELECT g.* FROM VW_Previsao_Recebimento_GRID g
     WHERE g.Adm_Codigo_Admin = p_admin AND g.Loj_Numero_Loja = p_loja AND g.PRec_Numero_RO = p_ro
       AND g.PRec_Data_RO = zel_data(p_data_ro)::date AND g.PRec_Data_Pag = zel_data(p_data_pag)::date
$$;

-- The adjustments of one RV in the shape of the adjustment list. The RO arrives padded to
-- 12 characters and matches without its trailing blanks; the identifier NULL means all.
-- 'p_pagamento' is the payment date the rows show (the real one when it is known).
CREATE TYPE zel_ajuste_do_rv AS (
    Adm_Codigo_Admin varchar, Adm_Nome_Administradora varchar, Aj_Numero_RV varchar, AJ_RV_Original varchar,
    Aj_Data_Ajuste date, PRec_Data_Pag date, Data_Pagamento date, Loj_Numero_Loja integer, Loj_Nome_Loja varchar,
    LOJ_NOME_LOJA_ORIGINAL varchar, Aj_Identificador varchar, Aj_Valor_Ajuste numeric, Aj_Valor_Cred numeric,
    Aj_Valor_Deb numeric, Aj_Conc_Admin_Mov_Financ char(2), Mot_Descricao varchar, TA_DESCRICAO varchar,
    AJ_DATA_ESTORNO date, AJ_NUMERO_CUPOM varchar, Conc_Data_Transacao timestamp(0), Conc_NSU_Admin bigint,
    conc_nsu_admin_alt varchar, Conc_Numero_Pedido numeric, AJ_Rv_Unico_Venda varchar,
    AJ_Rv_Unico_Origem_Ajuste varchar);

CREATE FUNCTION zel_ajustes_do_rv(p_admin text, p_ro text, p_data_ro date, p_data_pag date,
    p_loja integer, p_identificador text, p_pagamento date)
RETURNS SETOF zel_ajuste_do_rv
LANGUAGE sql STABLE AS $$
    SELECT aj.Adm_Codigo_Admin, a.Adm_Nome_Administradora, aj.Aj_Numero_RV, aj.Aj_RV_Original,
           aj.Aj_Data_Ajuste, aj.PRec_Data_Pag, coalesce(p_pagamento, aj.PRec_Data_Pag),
           aj.Loj_Numero_Loja, l.Loj_Nome_Loja, lo.Loj_Nome_Loja,
           aj.Aj_Identificador, aj.Aj_Valor_Ajuste, aj.Aj_Valor_Cred, aj.Aj_Valor_Deb,
           aj.Aj_Conc_Admin_Mov_Financ, m.Mot_Descricao, ta.TA_Descricao,
           aj.AJ_DATA_ESTORNO, aj.Aj_Numero_Cupom, aj.Conc_Data_Transacao,
           aj.conc_nsu_admin, t.Conc_NSU_Admin_Alt, t.Conc_Numero_Pedido,
           aj.AJ_Rv_Unico_Venda, aj.AJ_Rv_Unico_Origem_Ajuste
      FROM cnc_ajustes aj
      JOIN cnc_administradora a ON a.Adm_Codigo_Admin = aj.Adm_Codigo_Admin
      JOIN cnc_loja l ON l.Loj_Numero_Loja = aj.Loj_Numero_Loja
      LEFT JOIN cnc_loja lo ON lo.Loj_Numero_Loja = aj.Aj_Loja_Original
      LEFT JOIN cnc_motivos_ajuste m ON m.Adm_Codigo_Admin = aj.Adm_Codigo_Admin AND m.Mot_Codigo = aj.Mot_Codigo
      LEFT JOIN cnc_tipo_ajuste ta ON ta.TA_Codigo = aj.TA_Codigo
      LEFT JOIN cnc_concil_transacao t ON t.conc_nsu_admin = aj.conc_nsu_admin
            AND t.Adm_Codigo_Admin = aj.Adm_Codigo_Admin AND t.Conc_Data_Transacao = aj.Conc_Data_Transacao
     WHERE aj.Adm_Codigo_Admin = p_admin AND aj.Aj_Numero_RV = rtrim(p_ro) AND aj.Aj_Data_Ajuste = p_data_ro
       AND aj.PRec_Data_Pag = p_data_pag AND aj.Loj_Numero_Loja = p_loja
       AND (p_identificador IS NULL OR aj.Aj_Identificador = p_identificador)
     ORDER BY aj.Aj_Identificador
$$;

CREATE FUNCTION CNC_CONS_AJ_GRID(p_admin text, p_ro text, p_data_ro date, p_data_pag date,
    p_loja integer, p_identificador text)
RETURNS SETOF zel_ajuste_do_rv
LANGUAGE sql STABLE AS $$
    SELECT * FROM zel_ajustes_do_rv(p_admin, p_ro, p_data_ro, p_data_pag, p_loja, p_identificador, NULL)
$$;

-- The same, for a forecast already paid: its rows show the real payment date.
CREATE FUNCTION CNC_CONS_AJ_GRID_PAG_FIXA(p_data_pag_real date, p_admin text, p_ro text, p_data_ro date,
    p_data_pag date, p_loja integer, p_identificador text)
RETURNS SETOF zel_ajuste_do_rv
LANGUAGE sql STABLE AS $$
    SELECT * FROM zel_ajustes_do_rv(p_admin, p_ro, p_data_ro, p_data_pag, p_loja, p_identificador, p_data_pag_real)
$$;

-- The transactions, and the instalments of the store-financed ones, with the RV each belongs to
-- (an instalment's own RV date and payment date), in the shape of the shared transaction list:
-- every column of the list's base view (its statuses, origins and export columns, and what the
-- list's export reads), with the instalment's own value, statuses and dates in place of the
-- transaction's where the row is an instalment. The base's column list is read at load time, so
-- a column added to the list's base reaches this view too.
DO $$
DECLARE
    proprias text[] := ARRAY['csint_conc_admin_mov_financ', 'csint_conc_admin_mov_banco', 'conc_admin_mov_financ',
                             'conc_admin_mov_banco', 'csint_data_prev_pag', 'csint_data_pag_real', 'cdet_data_rv',
                             'cdet_data_pag_rv'];
    base text;
BEGIN
    SELECT string_agg('b.' || quote_ident(c.column_name), ', ' ORDER BY c.ordinal_position) INTO base
      FROM information_schema.columns c
     WHERE c.table_schema = current_schema() AND c.table_name = 'vw_concil_grid_base'
       AND c.column_name <> ALL (proprias);
    EXECUTE format($f$
CREATE OR REPLACE VIEW VW_CONCIL_GRID_PREC AS
SELECT %s,
       coalesce(pa.CParc_Valor_Parcela, b.CSint_Valor_Admin, b.CSint_Valor_Loja, b.CSint_Valor_Tef) AS Valor_Valido,
       NULL::varchar(50) AS Mod_Descricao,
       CASE WHEN b.CSint_Tipo_Plano = '03' THEN b.CSint_Numero_Parcelas END AS Numero_Parcelas,
       pa.CParc_Numero_Parcela, pa.CParc_Valor_Parcela,
       coalesce(pa.CParc_Conc_Admin_Mov_Financ, b.CSint_Conc_Admin_Mov_Financ) AS CSint_Conc_Admin_Mov_Financ,
       coalesce(pa.CParc_Conc_Admin_Mov_Banco, b.CSint_Conc_Admin_Mov_Banco) AS CSint_Conc_Admin_Mov_Banco,
       coalesce(pa.CParc_Conc_Admin_Mov_Financ, b.CSint_Conc_Admin_Mov_Financ) AS Conc_Admin_Mov_Financ,
       coalesce(pa.CParc_Conc_Admin_Mov_Banco, b.CSint_Conc_Admin_Mov_Banco) AS Conc_Admin_Mov_Banco,
       coalesce(pa.CParc_Data_Prev_Pag, b.CSint_Data_Prev_Pag) AS CSint_Data_Prev_Pag,
       coalesce(pa.CParc_Data_Pag_Real, b.Csint_Data_Pag_Real) AS Csint_Data_Pag_Real,
       pa.cparc_numero_rv,
       coalesce(pa.CParc_Data_RV, b.CDet_Data_RV) AS cdet_data_rv,
       coalesce(pa.CParc_Data_Prev_Pag, b.CDet_Data_Pag_RV) AS cdet_data_pag_rv
  FROM vw_concil_grid_base b
  LEFT JOIN cnc_concil_parcelas pa ON pa.conc_nsu_admin = b.conc_nsu_admin
        AND pa.Adm_Codigo_Admin = b.Adm_Codigo_Admin AND pa.Conc_Data_Transacao = b.Conc_Data_Transacao
$f$, base);
END $$;
